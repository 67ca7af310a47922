#pragma once
// The VRML97 VisibilitySensor, as authored data: the box sensor's fields.

#include <scenecore/ZvBBoxSensor.h>

class ZvVisibilitySensor : public ZvBBoxSensor {
    SO_NODE_HEADER(ZvVisibilitySensor);

public:
    static void initClass();
    ZvVisibilitySensor();

protected:
    ~ZvVisibilitySensor() override;
};
