/*
 * Declares a draggable kit whose interaction runs through static callbacks and the per-instance
 * start, motion and finish methods. The part fields hold the geometry and its switches, while the
 * line projector serves the one-dimensional motion.
 */
#pragma once
// A simple dragger that moves along its local x axis; `translation` follows the motion.

#include <scenecore/SbLineProjector.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoTranslate1Dragger : public SoDragger {
    SO_KIT_HEADER(SoTranslate1Dragger)

public:
    SoSFNode translatorSwitch;
    SoSFNode translator;
    SoSFNode translatorActive;
    SoSFNode feedbackSwitch;
    SoSFNode feedback;
    SoSFNode feedbackActive;
    SoSFVec3f translation;

    SoTranslate1Dragger();
    static void initClass();

protected:
    ~SoTranslate1Dragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;

    void dragStart();
    void drag();
    void dragFinish();

    // These are static because a plain function pointer carries no object; the instance has to
    // come back through `data`, so the pointer registered there must be this dragger.
    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void finishCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    SbLineProjector* lineProjector;
    SoFieldSensor* fieldSensor;
};
