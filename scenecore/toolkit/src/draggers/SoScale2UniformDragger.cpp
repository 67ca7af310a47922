/*
 * Scales x and y by one common factor, taken from how far the pointer moves toward or away from
 * the z axis. dragStart stores the axis point level with the pick in radialCenter and lays the
 * projection line from there through the pick. drag needs both, compares signed lengths from that
 * centre and rewrites the motion matrix, whose change is then copied to scaleFactor.
 */
#include <scenecore/SoScale2UniformDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbLine.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

SO_KIT_SOURCE(SoScale2UniformDragger, SoDragger)

void SoScale2UniformDragger::initClass() {
    SO_KIT_INIT_CLASS(SoScale2UniformDragger, SoDragger, "Scale2UniformDragger");
}

SoScale2UniformDragger::SoScale2UniformDragger() {
    SO_KIT_CONSTRUCTOR(SoScale2UniformDragger);
    SO_KIT_ADD_CATALOG_ENTRY(scalerSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scaler, SoSeparator, TRUE, scalerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scalerActive, SoSeparator, TRUE, scalerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(feedback, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackActive, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    // Only the first instance loads the geometry; later ones find the named default nodes already
    // there.
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("scale2UniformDragger.ot", &size);
        readDefaultParts("scale2UniformDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    simpledragger::setDefaultParts(this, "scaler", "scale2Uniform");

    lineProjector = new SbLineProjector;
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addValueChangedCallback(valueChangedCB);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    fieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoScale2UniformDragger::~SoScale2UniformDragger() {
    delete lineProjector;
    // Deleting the sensor also detaches it from scaleFactor.
    delete fieldSensor;
}

SbBool SoScale2UniformDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    return setUpFieldConnections(onOff, doItAlways, fieldSensor, &scaleFactor);
}

void SoScale2UniformDragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoScale2UniformDragger*>(dragger)->dragStart();
}

void SoScale2UniformDragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoScale2UniformDragger*>(dragger)->drag();
}

void SoScale2UniformDragger::finishCB(void*, SoDragger* dragger) {
    static_cast<SoScale2UniformDragger*>(dragger)->dragFinish();
}

void SoScale2UniformDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoScale2UniformDragger*>(dragger);
    simpledragger::copyMotionToField(d, d->fieldSensor, d->scaleFactor,
                                     simpledragger::Component::SCALE_FACTOR);
}

void SoScale2UniformDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoScale2UniformDragger::dragStart() {
    simpledragger::setSwitches(this, "scaler", 1);
    SbVec3f startHit = getLocalStartingPoint();
    // The nearest point on the z axis keeps the height of the pick: (3, 4, 2) gives (0, 0, 2), so
    // the drag line lies flat in x and y.
    radialCenter =
        SbLine(SbVec3f(0.0f, 0.0f, 0.0f), SbVec3f(0.0f, 0.0f, 1.0f)).getClosestPoint(startHit);
    lineProjector->setLine(SbLine(radialCenter, startHit));
}

void SoScale2UniformDragger::drag() {
    SbVec3f newHit = projectLocater(lineProjector);
    SbVec3f d0 = getLocalStartingPoint() - radialCenter;
    SbVec3f d1 = newHit - radialCenter;
    // length() has no sign, so the dot product supplies one: negative once the pointer has passed
    // to the far side of the axis.
    float newLength = d0.dot(d1) < 0.0f ? -d1.length() : d1.length();
    // From (3, 4, 2) to (6, 8, 2) the lengths are 5 and 10, so the factor is 2. On the far side,
    // -10 / 5 = -2 is raised to the minimum scale, so the shape does not mirror.
    float factor = simpledragger::scaleRatio(newLength, d0.length());
    // z stays at 1, which keeps the scaling within the x-y plane.
    setMotionMatrix(appendScale(getStartMotionMatrix(), SbVec3f(factor, factor, 1.0f),
                                SbVec3f(0.0f, 0.0f, 0.0f)));
}

void SoScale2UniformDragger::dragFinish() { simpledragger::setSwitches(this, "scaler", 0); }
