/*
 * Turns a drag into a rotation about the local Z axis, like turning a disc. dragStart lays a plane
 * through the hit point, drag compares the start and current directions from the centre within it,
 * and dragFinish restores the idle look. The rotation field and the motion matrix are kept in step
 * by valueChangedCB one way and the field sensor the other.
 */
#include <scenecore/SoRotateDiscDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbPlane.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

SO_KIT_SOURCE(SoRotateDiscDragger, SoDragger)

void SoRotateDiscDragger::initClass() {
    SO_KIT_INIT_CLASS(SoRotateDiscDragger, SoDragger, "RotateDiscDragger");
}

SoRotateDiscDragger::SoRotateDiscDragger() {
    SO_KIT_CONSTRUCTOR(SoRotateDiscDragger);
    // In both switches the idle part is child 0 and the active part child 1, so these entries must
    // keep their order to match the values given to setSwitches.
    SO_KIT_ADD_CATALOG_ENTRY(rotatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotator, SoSeparator, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorActive, SoSeparator, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(feedback, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackActive, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("rotateDiscDragger.ot", &size);
        readDefaultParts("rotateDiscDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    simpledragger::setDefaultParts(this, "rotator", "rotateDisc");

    planeProjector = new SbPlaneProjector(FALSE);
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(doneCB);
    addValueChangedCallback(valueChangedCB);
    // The sensor has to exist before setUpConnections, which passes it on together with the
    // rotation field.
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    fieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoRotateDiscDragger::~SoRotateDiscDragger() {
    delete planeProjector;
    delete fieldSensor;
}

SbBool SoRotateDiscDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    return setUpFieldConnections(onOff, doItAlways, fieldSensor, &rotation);
}

void SoRotateDiscDragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoRotateDiscDragger*>(dragger)->dragStart();
}

void SoRotateDiscDragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoRotateDiscDragger*>(dragger)->drag();
}

void SoRotateDiscDragger::doneCB(void*, SoDragger* dragger) {
    static_cast<SoRotateDiscDragger*>(dragger)->dragFinish();
}

void SoRotateDiscDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoRotateDiscDragger*>(dragger);
    simpledragger::copyMotionToField(d, d->fieldSensor, d->rotation);
}

void SoRotateDiscDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoRotateDiscDragger::dragStart() {
    simpledragger::setSwitches(this, "rotator", 1);
    SbVec3f startHit = getLocalStartingPoint();
    // The plane faces +Z at the height of the hit: a hit at (2, 0, 0.5) gives the plane z = 0.5.
    // The start point therefore already lies on it and needs no new projection.
    planeProjector->setPlane(SbPlane(SbVec3f(0.0f, 0.0f, 1.0f), SbVec3f(0.0f, 0.0f, startHit[2])));
}

void SoRotateDiscDragger::drag() {
    SbVec3f newHit = projectLocater(planeProjector);
    SbVec3f fromDir = getLocalStartingPoint();
    SbVec3f toDir = newHit;
    // Dropping Z leaves two directions in the XY plane, so the rotation between them is about Z;
    // with Z kept, the axis would tilt. From (2, 0, 0.5) to (0, 3, 0.5) the directions are +X and
    // +Y, a turn of 90 degrees, and the different distances from the centre do not matter.
    fromDir[2] = 0.0f;
    toDir[2] = 0.0f;
    // Built on the matrix from the start of the drag, because the angle is measured from the start
    // point each time and would otherwise be counted repeatedly.
    setMotionMatrix(appendRotation(getStartMotionMatrix(), SbRotation(fromDir, toDir),
                                   SbVec3f(0.0f, 0.0f, 0.0f)));
}

// Only the look changes here; the last drag() has already set the final motion matrix.
void SoRotateDiscDragger::dragFinish() { simpledragger::setSwitches(this, "rotator", 0); }
