/*
 * Moves geometry in the local xy plane under the pointer, or along x or y alone while shift is
 * held. A drag start fixes the plane and samples shift; each motion then projects the pointer,
 * picks an axis if one is needed, and sets the motion matrix from the one held at the start. A
 * shift change during the drag restarts it from the last projected point, which is why that point
 * is stored on each motion. The translation field follows the matrix through a callback and drives
 * it through a sensor.
 */
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoTranslate2Dragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbPlane.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include <cmath>

SO_KIT_SOURCE(SoTranslate2Dragger, SoDragger)

void SoTranslate2Dragger::initClass() {
    SO_KIT_INIT_CLASS(SoTranslate2Dragger, SoDragger, "Translate2Dragger");
}

SoTranslate2Dragger::SoTranslate2Dragger() {
    SO_KIT_CONSTRUCTOR(SoTranslate2Dragger);
    SO_KIT_ADD_CATALOG_ENTRY(translatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translator, SoSeparator, TRUE, translatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(translatorActive, SoSeparator, TRUE, translatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(feedback, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(feedbackActive, SoSeparator, TRUE, feedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisFeedback, SoSeparator, TRUE, axisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisFeedback, SoSeparator, TRUE, axisFeedbackSwitch, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("translate2Dragger.ot", &size);
        readDefaultParts("translate2Dragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_INIT_INSTANCE();

    simpledragger::setDefaultParts(this, "translator", "translate2");
    setPartAsDefault("xAxisFeedback", "translate2XAxisFeedback");
    setPartAsDefault("yAxisFeedback", "translate2YAxisFeedback");
    // -1 shows no child, so the axis lines stay hidden until a drag starts.
    setSwitchValue(axisFeedbackSwitch.getValue(), -1);

    // FALSE keeps the plane as dragStart sets it, without turning it toward the eye.
    planeProjector = new SbPlaneProjector(FALSE);
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addOtherEventCallback(metaKeyChangeCB);
    addValueChangedCallback(valueChangedCB);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    fieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoTranslate2Dragger::~SoTranslate2Dragger() {
    delete planeProjector;
    delete fieldSensor;
}

SbBool SoTranslate2Dragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    return setUpFieldConnections(onOff, doItAlways, fieldSensor, &translation);
}

void SoTranslate2Dragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoTranslate2Dragger*>(dragger)->dragStart();
}

void SoTranslate2Dragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoTranslate2Dragger*>(dragger)->drag();
}

void SoTranslate2Dragger::finishCB(void*, SoDragger* dragger) {
    static_cast<SoTranslate2Dragger*>(dragger)->dragFinish();
}

void SoTranslate2Dragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoTranslate2Dragger*>(dragger);
    simpledragger::copyMotionToField(d, d->fieldSensor, d->translation,
                                     simpledragger::Component::TRANSLATION);
}

void SoTranslate2Dragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoTranslate2Dragger::dragStart() {
    simpledragger::setSwitches(this, "translator", 1);
    setSwitchValue(axisFeedbackSwitch.getValue(), -3);  // both axis lines
    // -1 means no axis is chosen yet; 0 stands for x and 1 for y.
    constrainedAxis = -1;
    const SoEvent* event = getEvent();
    // With no event, shift counts as up. drag() reads this stored value and not the live key, so
    // the mode holds until the drag is restarted.
    shiftWasDown = event != nullptr && event->wasShiftDown();
    // Gives a key change that arrives before the first motion a valid point to restart from.
    restartWorldPoint = getWorldStartingPoint();
    // The normal is z, so hits differ from the starting point in x and y only.
    planeProjector->setPlane(SbPlane(SbVec3f(0.0f, 0.0f, 1.0f), getLocalStartingPoint()));
}

void SoTranslate2Dragger::drag() {
    SbVec3f newHit = projectLocater(planeProjector);
    // Stored before the constraint and the early return below, so a restart begins where the
    // pointer is and not where the constrained geometry stopped.
    getLocalToWorldMatrix().multVecMatrix(newHit, restartWorldPoint);
    SbVec3f motion = newHit - getLocalStartingPoint();
    if (!shiftWasDown) {
        constrainedAxis = -1;
    } else {
        // The axis is chosen once and then kept, so a later swerve of the pointer can't switch it.
        if (constrainedAxis == -1) {
            // Wait until the pointer has moved far enough to tell the axis.
            if (!isAdequateConstraintMotion()) return;
            // A motion of (0.3, -0.8, 0) picks 1, the y axis; a tie also picks y, because the
            // comparison is strict.
            constrainedAxis = std::fabs(motion[0]) > std::fabs(motion[1]) ? 0 : 1;
            // The axis number doubles as the child index, which relies on xAxisFeedback being
            // added to the catalog before yAxisFeedback.
            setSwitchValue(axisFeedbackSwitch.getValue(), constrainedAxis);
        }
        // With axis 1, (0.3, -0.8, 0) becomes (0, -0.8, 0).
        for (int i = 0; i < 3; ++i)
            if (i != constrainedAxis) motion[i] = 0.0f;
    }
    setMotionMatrix(appendTranslation(getStartMotionMatrix(), motion));
}

void SoTranslate2Dragger::dragFinish() {
    simpledragger::setSwitches(this, "translator", 0);
    setSwitchValue(axisFeedbackSwitch.getValue(), -1);
}

void SoTranslate2Dragger::metaKeyChangeCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoTranslate2Dragger*>(dragger);
    if (!simpledragger::isShiftKey(simpledragger::grabbedKeyChange(d))) return;
    // Starting over from the last point measures further motion from there under the new shift
    // state.
    simpledragger::restartDrag(d, d->restartWorldPoint);
}
