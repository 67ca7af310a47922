#pragma once
// A ball that turns an object about a movable centre: dragging the ball
// turns freely, a stripe turns about one axis, and the arrow pairs on the
// stripes move the centre across one axis. `rotation` and `center` follow
// the drags, and setting them moves the dragger.

#include <scenecore/SoDragger.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoCenterballDragger : public SoDragger {
    SO_KIT_HEADER(SoCenterballDragger)

public:
    SoSFNode translateToCenter;
    SoSFNode surroundScale;
    SoSFNode antiSquish;
    SoSFNode lightModel;
    SoSFNode XAxisSwitch;
    SoSFNode XAxis;
    SoSFNode YAxisSwitch;
    SoSFNode YAxis;
    SoSFNode ZAxisSwitch;
    SoSFNode ZAxis;
    SoSFNode rotator;
    SoSFNode YRotator;
    SoSFNode ZCenterChanger;
    SoSFNode rotX90;
    SoSFNode ZRotator;
    SoSFNode YCenterChanger;
    SoSFNode rotY90;
    SoSFNode XCenterChanger;
    SoSFNode rot2X90;
    SoSFNode XRotator;

    SoSFRotation rotation;
    SoSFVec3f center;

    SoCenterballDragger();
    static void initClass();

    void saveStartParameters() override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;

protected:
    ~SoCenterballDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

    // Lights the parts that go with the child being dragged (null: none).
    void setSwitches(SoDragger* activeChild);
    void transferCenterDraggerMotion(SoDragger* childDragger);

    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);
    static void kidStartCB(void* data, SoDragger* child);
    static void kidFinishCB(void* data, SoDragger* child);

private:
    bool isCenterChanger(const SoDragger* child) const;
    // The translateToCenter part's matrix, making the part when missing.
    const SbMatrix& centerMatrix();
    void setCenterMatrix(const SbMatrix& m);

    SbMatrix savedTransToCenter = SbMatrix::identity();
    SoFieldSensor* rotFieldSensor = nullptr;
    SoFieldSensor* centerFieldSensor = nullptr;
};
