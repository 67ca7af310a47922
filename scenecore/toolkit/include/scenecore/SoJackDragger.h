#pragma once
// Moves, turns and scales uniformly through three child draggers sharing
// one origin: a scaler of six small cubes, a spherical rotator of three
// lines and a drag-point translator. All their motion lands in the jack's
// motion matrix, mirrored into `rotation`, `translation` and `scaleFactor`.

#include <scenecore/SoDragger.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoJackDragger : public SoDragger {
    SO_KIT_HEADER(SoJackDragger)

public:
    SoSFNode surroundScale;
    SoSFNode antiSquish;
    SoSFNode scaler;
    SoSFNode rotator;
    SoSFNode translator;

    SoSFRotation rotation;
    SoSFVec3f translation;
    SoSFVec3f scaleFactor;

    SoJackDragger();
    static void initClass();

protected:
    ~SoJackDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

    static void valueChangedCB(void* data, SoDragger* dragger);
    static void invalidateSurroundScaleCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    SoDragger* childPart(const char* name);
    // The translator's feedback in the jack's look, where still default.
    void setTranslatorFeedback(SoDragger* child);

    SoFieldSensor* rotFieldSensor = nullptr;
    SoFieldSensor* translFieldSensor = nullptr;
    SoFieldSensor* scaleFieldSensor = nullptr;
};
