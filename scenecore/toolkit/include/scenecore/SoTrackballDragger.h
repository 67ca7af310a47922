#pragma once
// A ball the user turns: freely on the ball, about X, Y or Z on three
// bands, about a user axis (aimed with Shift) on a fourth band, and scaled
// uniformly with Control. Released while turning, it spins on until the
// next click. `rotation` and `scaleFactor` follow its motion matrix.

#include <scenecore/SbRotation.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>

class SbCylinderPlaneProjector;
class SbSphereSectionProjector;
class SoFieldSensor;
class SoSensor;
class SoTimerSensor;

class SoTrackballDragger : public SoDragger {
    SO_KIT_HEADER(SoTrackballDragger)

public:
    SoSFNode surroundScale;
    SoSFNode antiSquish;
    SoSFNode rotatorSwitch;
    SoSFNode rotator;
    SoSFNode rotatorActive;
    SoSFNode XRotatorSwitch;
    SoSFNode XRotator;
    SoSFNode XRotatorActive;
    SoSFNode YRotatorSwitch;
    SoSFNode YRotator;
    SoSFNode YRotatorActive;
    SoSFNode ZRotatorSwitch;
    SoSFNode ZRotator;
    SoSFNode ZRotatorActive;
    SoSFNode userAxisRotation;
    SoSFNode userAxisSwitch;
    SoSFNode userAxis;
    SoSFNode userAxisActive;
    SoSFNode userRotatorSwitch;
    SoSFNode userRotator;
    SoSFNode userRotatorActive;

    SoSFRotation rotation;
    SoSFVec3f scaleFactor;

    enum State {
        IDLE = 0,
        FREE_ROTATING = 1,
        X_ROTATING = 2,
        Y_ROTATING = 3,
        Z_ROTATING = 4,
        SCALING = 5,
        AIMING_USER_AXIS = 6,
        USER_AXIS_ROTATING = 7,
        SPINNING = 8
    };

    SoTrackballDragger();
    static void initClass();

    SbBool isAnimationEnabled() const { return animationEnabled; }
    // FALSE also stops a spin.
    void setAnimationEnabled(SbBool newValue);

protected:
    ~SoTrackballDragger() override;

    // For derived classes: the drag state and the user axis.
    State getState() const { return state; }
    const SbVec3f& getUserAxis() const { return userAxisVec; }

    void dragStart();
    void drag();
    void dragFinish();
    void setAllPartsActive(SbBool onOff);

    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void finishCB(void* data, SoDragger* dragger);
    static void metaKeyChangeCB(void* data, SoDragger* dragger);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

private:
    static constexpr int kRingSize = 5;

    void setHighlights();
    SbBool rotateDrag();
    SbBool scaleDrag();
    SbBool userStripeDrag();
    void resetSpinStuff();
    void spinAnimate();
    static void spinSensorCB(void* data, SoSensor* sensor);

    // The work space is the antiSquish part's, where the ball is a unit sphere.
    void makeWorkSpace();
    // Both user switches by the visibility rule of the user axis.
    void showUserAxisIfOffAxis();
    void setUserSwitches(int value);
    // Whether the pick or the surrogate picked names this band.
    bool pickedBand(const SoSFNode& bandSwitch, const char* surrogateName) const;
    // The spin's axis and speed from the recorded steps; FALSE when none.
    bool averageSpin();

    State state = IDLE;
    SbVec3f rotAxis{0.0f, 1.0f, 0.0f};
    SbVec3f userAxisVec{0.0f, 1.0f, 0.0f};
    SbSphereSectionProjector* sphereProj = nullptr;
    SbCylinderPlaneProjector* stripeProj = nullptr;
    SbBool ctrlDown = FALSE;
    SbBool shiftDown = FALSE;
    SbVec3f prevWorldHitPt{0.0f, 0.0f, 0.0f};
    SbMatrix prevMotionMatrix = SbMatrix::identity();

    SbBool animationEnabled = TRUE;
    SbTime lastMotionTime;
    SbTime lastSpinTime;
    SbTime spinInterval;
    SoTimerSensor* spinSensor = nullptr;
    SbRotation* rotBuffer = nullptr;
    SbTime* timeBuffer = nullptr;
    int firstIndex = 0;
    int lastIndex = -1;
    SbVec3f spinAxis{0.0f, 1.0f, 0.0f};
    float spinSpeed = 0.0f;
    SbBool computeAverage = FALSE;
    SbBool wasSpinningAtStart = FALSE;

    // Work space matrices of the current step.
    SbMatrix workToWorld = SbMatrix::identity();
    SbMatrix worldToWork = SbMatrix::identity();
    SbMatrix partToLocal = SbMatrix::identity();

    SoFieldSensor* rotFieldSensor = nullptr;
    SoFieldSensor* scaleFieldSensor = nullptr;
};
