/*
 * Turns a drag into a rotation within a plane. The projector is private, with no setter or getter,
 * so callers can influence the result only through the public fields and the base class. Callbacks
 * receive the dragger or the sensor that fired, plus an untyped pointer, because a static function
 * has no `this`.
 */
#pragma once
// A simple dragger that turns about its local z axis, dragged in a plane;
// `rotation` follows the motion.

#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFRotation.h>

class SoFieldSensor;
class SoSensor;

class SoRotateDiscDragger : public SoDragger {
    SO_KIT_HEADER(SoRotateDiscDragger)

public:
    SoSFNode rotatorSwitch;
    SoSFNode rotator;
    SoSFNode rotatorActive;
    SoSFNode feedbackSwitch;
    SoSFNode feedback;
    SoSFNode feedbackActive;
    SoSFRotation rotation;

    SoRotateDiscDragger();
    static void initClass();

protected:
    ~SoRotateDiscDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;

    void dragStart();
    void drag();
    void dragFinish();

    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void doneCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    // Neither pointer has an initial value here, so the constructor must set both.
    SbPlaneProjector* planeProjector;
    SoFieldSensor* fieldSensor;
};
