#pragma once
// Base of the sensors that watch a box of space (proximity, visibility).

#include <scenecore/SoSFTime.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvSensor.h>

class ZvBBoxSensor : public ZvSensor {
    SO_NODE_ABSTRACT_HEADER(ZvBBoxSensor);

public:
    static void initClass();

    SoSFVec3f center;
    SoSFVec3f size;
    SoSFTime enterTime;
    SoSFTime exitTime;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ZvBBoxSensor();
    ~ZvBBoxSensor() override;
};
