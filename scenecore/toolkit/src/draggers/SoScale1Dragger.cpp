/*
 * Scales along the local x axis by sliding the pointer on a line parallel to it through the picked
 * point. The ratio of the new x distance to the starting one is applied to the motion matrix held
 * at the start of the drag. The value change then copies the scale into scaleFactor, while
 * fieldSensor carries field edits back into the matrix.
 */
#include <scenecore/SoScale1Dragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbLine.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

SO_KIT_SOURCE(SoScale1Dragger, SoDragger)

void SoScale1Dragger::initClass() {
    SO_KIT_INIT_CLASS(SoScale1Dragger, SoDragger, "Scale1Dragger");
}

SoScale1Dragger::SoScale1Dragger() {
    SO_KIT_CONSTRUCTOR(SoScale1Dragger);
    SO_KIT_ADD_CATALOG_ENTRY(scalerSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scaler, SoSeparator, TRUE, scalerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scalerActive, SoSeparator, TRUE, scalerSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(feedback, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackActive, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("scale1Dragger.ot", &size);
        readDefaultParts("scale1Dragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    // Resolves to the nodes scale1Scaler, scale1ScalerActive, scale1Feedback and
    // scale1FeedbackActive.
    simpledragger::setDefaultParts(this, "scaler", "scale1");

    lineProjector = new SbLineProjector;
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addValueChangedCallback(valueChangedCB);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes the sensor fire at once instead of waiting in the delay queue.
    fieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoScale1Dragger::~SoScale1Dragger() {
    delete lineProjector;
    delete fieldSensor;
}

SbBool SoScale1Dragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    return setUpFieldConnections(onOff, doItAlways, fieldSensor, &scaleFactor);
}

void SoScale1Dragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoScale1Dragger*>(dragger)->dragStart();
}

void SoScale1Dragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoScale1Dragger*>(dragger)->drag();
}

void SoScale1Dragger::finishCB(void*, SoDragger* dragger) {
    static_cast<SoScale1Dragger*>(dragger)->dragFinish();
}

void SoScale1Dragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoScale1Dragger*>(dragger);
    simpledragger::copyMotionToField(d, d->fieldSensor, d->scaleFactor,
                                     simpledragger::Component::SCALE_FACTOR);
}

void SoScale1Dragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoScale1Dragger::dragStart() {
    simpledragger::setSwitches(this, "scaler", 1);
    SbVec3f startHit = getLocalStartingPoint();
    // SbLine takes two points, so the second is the pick moved one unit along x, not a bare
    // direction.
    lineProjector->setLine(SbLine(startHit, startHit + SbVec3f(1.0f, 0.0f, 0.0f)));
}

void SoScale1Dragger::drag() {
    SbVec3f newHit = projectLocater(lineProjector);
    SbVec3f startHit = getLocalStartingPoint();
    // The point of the line nearest the origin has x = 0, so distances are measured from the
    // centre of scaling.
    SbVec3f linePoint = lineProjector->getLine().getClosestPoint(SbVec3f(0.0f, 0.0f, 0.0f));
    // A pick at x = 2 dragged to x = 3 gives 1.5; a pick at x = -2 dragged to -3 gives 1.5 too, as
    // the signs cancel.
    float factor = simpledragger::scaleRatio((newHit - linePoint)[0], (startHit - linePoint)[0]);
    // Built on the start matrix, not the current one, so each event replaces the previous factor
    // instead of multiplying it.
    setMotionMatrix(appendScale(getStartMotionMatrix(), SbVec3f(factor, 1.0f, 1.0f),
                                SbVec3f(0.0f, 0.0f, 0.0f)));
}

void SoScale1Dragger::dragFinish() { simpledragger::setSwitches(this, "scaler", 0); }
