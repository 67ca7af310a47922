/*
 * Scales x and y independently by moving the pointer in a plane of constant z through the picked
 * point. dragStart fixes that plane, and drag compares the new and starting offsets from the z
 * axis, one ratio per coordinate, leaving z alone. The result goes into the motion matrix, from
 * which the value callback fills scaleFactor; fieldSensor handles changes made to the field
 * itself.
 */
#include <scenecore/SoScale2Dragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbLine.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

SO_KIT_SOURCE(SoScale2Dragger, SoDragger)

void SoScale2Dragger::initClass() {
    SO_KIT_INIT_CLASS(SoScale2Dragger, SoDragger, "Scale2Dragger");
}

SoScale2Dragger::SoScale2Dragger() {
    SO_KIT_CONSTRUCTOR(SoScale2Dragger);
    // Two separate switches hold the scaler and feedback pairs; setSwitches moves both together,
    // so their children must keep the same inactive, active order.
    SO_KIT_ADD_CATALOG_ENTRY(scalerSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scaler, SoSeparator, TRUE, scalerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scalerActive, SoSeparator, TRUE, scalerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(feedback, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackActive, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("scale2Dragger.ot", &size);
        readDefaultParts("scale2Dragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    simpledragger::setDefaultParts(this, "scaler", "scale2");

    // FALSE keeps the plane as dragStart sets it instead of turning it toward the eye.
    planeProjector = new SbPlaneProjector(FALSE);
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addValueChangedCallback(valueChangedCB);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    fieldSensor->setPriority(0);
    // Comes last because it hands fieldSensor on, which must exist by then; the second TRUE forces
    // the set-up whatever the recorded state.
    setUpConnections(TRUE, TRUE);
}

SoScale2Dragger::~SoScale2Dragger() {
    delete planeProjector;
    delete fieldSensor;
}

SbBool SoScale2Dragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    return setUpFieldConnections(onOff, doItAlways, fieldSensor, &scaleFactor);
}

void SoScale2Dragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoScale2Dragger*>(dragger)->dragStart();
}

void SoScale2Dragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoScale2Dragger*>(dragger)->drag();
}

void SoScale2Dragger::finishCB(void*, SoDragger* dragger) {
    static_cast<SoScale2Dragger*>(dragger)->dragFinish();
}

void SoScale2Dragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoScale2Dragger*>(dragger);
    simpledragger::copyMotionToField(d, d->fieldSensor, d->scaleFactor,
                                     simpledragger::Component::SCALE_FACTOR);
}

void SoScale2Dragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoScale2Dragger::dragStart() {
    simpledragger::setSwitches(this, "scaler", 1);
    planeProjector->setPlane(SbPlane(SbVec3f(0.0f, 0.0f, 1.0f), getLocalStartingPoint()));
}

void SoScale2Dragger::drag() {
    SbVec3f newHit = projectLocater(planeProjector);
    SbVec3f startHit = getLocalStartingPoint();
    const SbPlane& plane = planeProjector->getPlane();
    SbVec3f planePoint(0.0f, 0.0f, 0.0f);
    // The line from the origin along the normal meets the plane at (0, 0, z), the centre for both
    // ratios. It cannot be parallel to the plane, so an intersection exists.
    plane.intersect(SbLine(SbVec3f(0.0f, 0.0f, 0.0f), plane.getNormal()), planePoint);
    SbVec3f d0 = startHit - planePoint;
    SbVec3f d1 = newHit - planePoint;
    // With a pick at (2, 4, 1) dragged to (3, 2, 1), x gives 3/2 = 1.5 and y gives 2/4 = 0.5. A
    // pick with x almost 0 leaves the x scale at 1 while y still follows the pointer.
    SbVec3f scale(simpledragger::scaleRatio(d1[0], d0[0]), simpledragger::scaleRatio(d1[1], d0[1]),
                  1.0f);
    setMotionMatrix(appendScale(getStartMotionMatrix(), scale, SbVec3f(0.0f, 0.0f, 0.0f)));
}

void SoScale2Dragger::dragFinish() { simpledragger::setSwitches(this, "scaler", 0); }
