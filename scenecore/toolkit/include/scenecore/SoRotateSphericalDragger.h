/*
 * Turns a drag into a free rotation through a replaceable sphere projector. Unlike a dragger that
 * keeps only its projector and sensor, it also stores a matrix and a world-space point as members,
 * so these outlive a single call. Code that changes the order of start, motion and finish must
 * keep that state consistent.
 */
#pragma once
// A simple dragger that turns freely about its local origin, dragged on a
// sphere; `rotation` follows the motion.

#include <scenecore/SbSphereProjector.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFRotation.h>

class SoFieldSensor;
class SoSensor;

class SoRotateSphericalDragger : public SoDragger {
    SO_KIT_HEADER(SoRotateSphericalDragger)

public:
    SoSFNode rotatorSwitch;
    SoSFNode rotator;
    SoSFNode rotatorActive;
    SoSFNode feedbackSwitch;
    SoSFNode feedback;
    SoSFNode feedbackActive;
    SoSFRotation rotation;

    SoRotateSphericalDragger();
    static void initClass();

    // Takes ownership; null restores a default projector.
    void setProjector(SbSphereProjector* p);
    const SbSphereProjector* getProjector() const { return sphereProjector; }

protected:
    ~SoRotateSphericalDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    // The projector is an owned plain pointer, not a field; a copy needs one of its own, since
    // sharing it would leave two owners.
    void copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) override;

    void dragStart();
    void drag();
    void dragFinish();

    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void doneCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    // Identity here and the origin below give both members defined values before any drag.
    SbMatrix lastMotionMatrix = SbMatrix::identity();
    SbVec3f lastWorldHitPoint{0.0f, 0.0f, 0.0f};
    SbSphereProjector* sphereProjector;
    SoFieldSensor* fieldSensor;
};
