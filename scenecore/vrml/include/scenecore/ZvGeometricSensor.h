#pragma once
// Base of the sensors that react to pointing at their sibling geometry
// (cylinder, plane, sphere and touch sensors).

#include <scenecore/ZvSensor.h>

class ZvGeometricSensor : public ZvSensor {
    SO_NODE_ABSTRACT_HEADER(ZvGeometricSensor);

public:
    static void initClass();

protected:
    ZvGeometricSensor();
    ~ZvGeometricSensor() override;
};
