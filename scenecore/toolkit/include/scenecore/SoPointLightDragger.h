#pragma once
// Moves a point light: a drag-point dragger carries the motion, and
// `translation` (the light's location) follows it. The point-light manip
// keeps `translation` equal to its light's location.

#include <scenecore/SoDragger.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;

class SoPointLightDragger : public SoDragger {
    SO_KIT_HEADER(SoPointLightDragger)

public:
    SoSFNode material;
    SoSFNode translator;

    SoSFVec3f translation;

    SoPointLightDragger();
    static void initClass();

protected:
    ~SoPointLightDragger() override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;

    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    SoFieldSensor* fieldSensor = nullptr;
};
