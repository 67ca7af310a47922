#pragma once
// Aims a directional light: a spherical rotator turns `rotation` (the
// light shines along -z turned by it) and a drag-point dragger moves
// `translation`, which only places the dragger. The translator sits under
// the inverse rotation so that its axes stay those of the parent space.

#include <scenecore/SoDragger.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoDirectionalLightDragger : public SoDragger {
    SO_KIT_HEADER(SoDirectionalLightDragger)

public:
    SoSFNode material;
    SoSFNode translatorSep;
    SoSFNode translatorRotInv;
    SoSFNode translator;
    SoSFNode rotator;

    SoSFVec3f translation;
    SoSFRotation rotation;

    SoDirectionalLightDragger();
    static void initClass();

protected:
    ~SoDirectionalLightDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    SoFieldSensor* translFieldSensor = nullptr;
    SoFieldSensor* rotFieldSensor = nullptr;
};
