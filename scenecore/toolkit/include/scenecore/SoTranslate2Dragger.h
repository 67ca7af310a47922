/*
 * Declares a draggable kit for motion in a plane, with a second mode that limits the motion to one
 * axis. Callbacks for start, motion, finish and modifier key changes are static, and the mode is
 * kept in members between them because one drag can switch modes part way.
 */
#pragma once
// A simple dragger that moves in its local x-y plane, or along one axis while
// Shift is held; `translation` follows the motion.

#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoTranslate2Dragger : public SoDragger {
    SO_KIT_HEADER(SoTranslate2Dragger)

public:
    SoSFNode translatorSwitch;
    SoSFNode translator;
    SoSFNode translatorActive;
    SoSFNode feedbackSwitch;
    SoSFNode feedback;
    SoSFNode feedbackActive;
    SoSFNode axisFeedbackSwitch;
    SoSFNode xAxisFeedback;
    SoSFNode yAxisFeedback;
    SoSFVec3f translation;

    SoTranslate2Dragger();
    static void initClass();

protected:
    ~SoTranslate2Dragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;

    void dragStart();
    void drag();
    void dragFinish();

    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void finishCB(void* data, SoDragger* dragger);
    static void metaKeyChangeCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    SbVec3f restartWorldPoint;
    // -1 stands for no axis, since it can never be a valid component index of a vector.
    int constrainedAxis = -1;
    SbBool shiftWasDown = FALSE;
    // Neither pointer has an initializer here, unlike the two members above, so the constructor
    // must set both before anything reads them.
    SbPlaneProjector* planeProjector;
    SoFieldSensor* fieldSensor;
};
