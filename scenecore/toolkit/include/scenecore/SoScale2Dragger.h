/*
 * Turns a drag in a plane into two separate scale factors. A plane projector gives the two degrees
 * of freedom this needs, where a line would give only one. The result is published in a
 * three-component field, although only x and y are dragged.
 */
#pragma once
// A simple dragger that scales along its local x and y axes independently;
// `scaleFactor` follows the motion.

#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoScale2Dragger : public SoDragger {
    SO_KIT_HEADER(SoScale2Dragger)

public:
    SoSFNode scalerSwitch;
    SoSFNode scaler;
    SoSFNode scalerActive;
    SoSFNode feedbackSwitch;
    SoSFNode feedback;
    SoSFNode feedbackActive;
    SoSFVec3f scaleFactor;

    SoScale2Dragger();
    static void initClass();

protected:
    ~SoScale2Dragger() override;

    // Default arguments follow the static type of the call, so keep this one equal to the base
    // class's.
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
    SbPlaneProjector* planeProjector;
    SoFieldSensor* fieldSensor;
};
