#pragma once
// The VRML97 TimeSensor, as authored data; its check refuses a cycle
// interval that is not positive.

#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvSensor.h>

class ZvTimeSensor : public ZvSensor {
    SO_NODE_HEADER(ZvTimeSensor);

public:
    static void initClass();
    ZvTimeSensor();

    SoSFTime startTime;
    SoSFTime stopTime;
    SoSFTime cycleInterval;
    SoSFBool loop;
    SoSFTime time;
    SoSFTime cycleTime;
    SoSFFloat fraction_changed;
    FieldAccess getFieldAccess(const SoField* field) const override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;

protected:
    ~ZvTimeSensor() override;
};
