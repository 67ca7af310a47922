#pragma once
// Sensor that calls back once at the next delay-queue pass.

#include <scenecore/SoDelayQueueSensor.h>

class SoOneShotSensor : public SoDelayQueueSensor {
public:
    SoOneShotSensor() = default;
    SoOneShotSensor(SoSensorCB* function, void* data) : SoDelayQueueSensor(function, data) {}
    ~SoOneShotSensor() override = default;
};
