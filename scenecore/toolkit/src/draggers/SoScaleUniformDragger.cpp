/*
 * Scales all three axes equally as the pointer slides along the line from the local origin through
 * the picked point. drag turns the position on that line into a signed distance, divides it by the
 * starting distance and applies the factor to the start matrix. As with other field-backed
 * draggers, a value callback writes scaleFactor and a sensor brings field edits back.
 */
#include <scenecore/SoScaleUniformDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbLine.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

SO_KIT_SOURCE(SoScaleUniformDragger, SoDragger)

void SoScaleUniformDragger::initClass() {
    SO_KIT_INIT_CLASS(SoScaleUniformDragger, SoDragger, "ScaleUniformDragger");
}

SoScaleUniformDragger::SoScaleUniformDragger() {
    SO_KIT_CONSTRUCTOR(SoScaleUniformDragger);
    SO_KIT_ADD_CATALOG_ENTRY(scalerSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scaler, SoSeparator, TRUE, scalerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scalerActive, SoSeparator, TRUE, scalerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(feedback, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackActive, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("scaleUniformDragger.ot", &size);
        readDefaultParts("scaleUniformDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    simpledragger::setDefaultParts(this, "scaler", "scaleUniform");

    lineProjector = new SbLineProjector;
    // These static functions receive the base type, so each casts back to this class; they are
    // registered only on this object, which makes the cast valid.
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addValueChangedCallback(valueChangedCB);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    fieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoScaleUniformDragger::~SoScaleUniformDragger() {
    delete lineProjector;
    delete fieldSensor;
}

SbBool SoScaleUniformDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    // Ties the sensor to scaleFactor; copyMotionToField later looks at whether it is attached to
    // decide if it should be attached again.
    return setUpFieldConnections(onOff, doItAlways, fieldSensor, &scaleFactor);
}

void SoScaleUniformDragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoScaleUniformDragger*>(dragger)->dragStart();
}

void SoScaleUniformDragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoScaleUniformDragger*>(dragger)->drag();
}

void SoScaleUniformDragger::finishCB(void*, SoDragger* dragger) {
    static_cast<SoScaleUniformDragger*>(dragger)->dragFinish();
}

void SoScaleUniformDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoScaleUniformDragger*>(dragger);
    simpledragger::copyMotionToField(d, d->fieldSensor, d->scaleFactor,
                                     simpledragger::Component::SCALE_FACTOR);
}

void SoScaleUniformDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoScaleUniformDragger::dragStart() {
    simpledragger::setSwitches(this, "scaler", 1);
    // The line runs through the centre of scaling, so distance along it is the size being
    // compared.
    lineProjector->setLine(SbLine(SbVec3f(0.0f, 0.0f, 0.0f), getLocalStartingPoint()));
}

void SoScaleUniformDragger::drag() {
    SbVec3f newHit = projectLocater(lineProjector);
    SbVec3f startHit = getLocalStartingPoint();
    // Passing the origin turns the dot product negative, which marks the length as lying on the
    // other side.
    float newLength = startHit.dot(newHit) < 0.0f ? -newHit.length() : newHit.length();
    // A pick at (0, 3, 4) dragged to (0, 1.5, 2) gives 2.5 / 5 = 0.5. A pick within 0.0001 of the
    // origin gives 1, as there is no usable distance to divide by.
    float factor = simpledragger::scaleRatio(newLength, startHit.length());
    // The scaling is centred on the origin, the same point the lengths are measured from.
    setMotionMatrix(appendScale(getStartMotionMatrix(), SbVec3f(factor, factor, factor),
                                SbVec3f(0.0f, 0.0f, 0.0f)));
}

void SoScaleUniformDragger::dragFinish() { simpledragger::setSwitches(this, "scaler", 0); }
