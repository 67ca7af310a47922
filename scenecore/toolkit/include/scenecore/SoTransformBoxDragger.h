#pragma once
// A box of child draggers that move, turn and scale it as a whole: six face
// translators (each moves in its face's plane), three edge rotators (about
// x, y and z) and a uniform scaler at the corners. Each child's motion is
// folded into the box's motion matrix; `rotation`, `translation` and
// `scaleFactor` follow it both ways.

#include <scenecore/SoDragger.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoTransformBoxDragger : public SoDragger {
    SO_KIT_HEADER(SoTransformBoxDragger)

public:
    SoSFNode surroundScale;
    SoSFNode antiSquish;
    SoSFNode scaler;
    SoSFNode rotator1Sep, rotator1Rot, rotator1;
    SoSFNode rotator2Sep, rotator2Rot, rotator2;
    SoSFNode rotator3Sep, rotator3Rot, rotator3;
    SoSFNode translator1Sep, translator1Rot, translator1;
    SoSFNode translator2Sep, translator2Rot, translator2;
    SoSFNode translator3Sep, translator3Rot, translator3;
    SoSFNode translator4Sep, translator4Rot, translator4;
    SoSFNode translator5Sep, translator5Rot, translator5;
    SoSFNode translator6Sep, translator6Rot, translator6;

    SoSFRotation rotation;
    SoSFVec3f translation;
    SoSFVec3f scaleFactor;

    SoTransformBoxDragger();
    static void initClass();

protected:
    ~SoTransformBoxDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

    static void valueChangedCB(void* data, SoDragger* dragger);
    // Runs at the start and the finish of a child's drag, so that the box
    // keeps its size under the pointer.
    static void invalidateSurroundScaleCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    SoFieldSensor* rotFieldSensor;
    SoFieldSensor* translFieldSensor;
    SoFieldSensor* scaleFieldSensor;
};
