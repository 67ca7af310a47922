/*
 * Turns a drag along a line into one factor for x, y and z, so proportions are kept. Scaling is
 * about the dragger's own origin, which is why no separate centre is stored beside the projector.
 * The callbacks are static and get their object through `data`.
 */
#pragma once
// A simple dragger that scales all three axes by one factor about its origin;
// `scaleFactor` follows the motion.

#include <scenecore/SbLineProjector.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoScaleUniformDragger : public SoDragger {
    SO_KIT_HEADER(SoScaleUniformDragger)

public:
    SoSFNode scalerSwitch;
    SoSFNode scaler;
    SoSFNode scalerActive;
    SoSFNode feedbackSwitch;
    SoSFNode feedback;
    SoSFNode feedbackActive;
    SoSFVec3f scaleFactor;

    SoScaleUniformDragger();
    static void initClass();

protected:
    ~SoScaleUniformDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;

    void dragStart();
    void drag();
    void dragFinish();

    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void finishCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    // No default is given for either pointer, so the constructor has to assign both before they
    // are read.
    SbLineProjector* lineProjector;
    SoFieldSensor* fieldSensor;
};
