/*
 * Turns a drag into a rotation about one axis through a cylinder projector that callers may
 * replace. The start, motion and done callbacks each have a plain method as counterpart; being
 * static, they have no object of their own and take one through `data`. The dragger owns its
 * projector, so setting, copying and destroying all have to respect that single ownership.
 */
#pragma once
// A simple dragger that turns about its local y axis, dragged on a cylinder;
// `rotation` follows the motion.

#include <scenecore/SbCylinderProjector.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFRotation.h>

class SoFieldSensor;
class SoSensor;

class SoRotateCylindricalDragger : public SoDragger {
    SO_KIT_HEADER(SoRotateCylindricalDragger)

public:
    SoSFNode rotatorSwitch;
    SoSFNode rotator;
    SoSFNode rotatorActive;
    SoSFNode feedbackSwitch;
    SoSFNode feedback;
    SoSFNode feedbackActive;
    SoSFRotation rotation;

    SoRotateCylindricalDragger();
    static void initClass();

    // Takes ownership; null restores a default projector.
    void setProjector(SbCylinderProjector* p);
    // Lends the projector without giving it up: callers must not delete it, nor keep the pointer
    // past a later setProjector().
    const SbCylinderProjector* getProjector() const { return cylinderProjector; }

protected:
    ~SoRotateCylindricalDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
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
    SbCylinderProjector* cylinderProjector;
    SoFieldSensor* fieldSensor;
};
