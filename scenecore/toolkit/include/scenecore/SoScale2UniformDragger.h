/*
 * Turns a drag along a line into a single factor shared by x and y. One degree of freedom is
 * enough, hence a line projector and not a plane. The static callbacks reach the object through
 * `data`, and their non-static counterparts work on its members.
 */
#pragma once
// A simple dragger that scales its local x and y axes by one factor;
// `scaleFactor` follows the motion.

#include <scenecore/SbLineProjector.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoScale2UniformDragger : public SoDragger {
    SO_KIT_HEADER(SoScale2UniformDragger)

public:
    SoSFNode scalerSwitch;
    SoSFNode scaler;
    SoSFNode scalerActive;
    SoSFNode feedbackSwitch;
    SoSFNode feedback;
    SoSFNode feedbackActive;
    SoSFVec3f scaleFactor;

    SoScale2UniformDragger();
    static void initClass();

protected:
    ~SoScale2UniformDragger() override;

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
    // Kept as a member so that it outlasts one callback; it starts at the origin.
    SbVec3f radialCenter{0.0f, 0.0f, 0.0f};
    SbLineProjector* lineProjector;
    SoFieldSensor* fieldSensor;
};
