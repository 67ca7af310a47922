#pragma once
// Sensor that calls back once when the program is idle (never in a
// delay-queue timeout pass).

#include <scenecore/SoDelayQueueSensor.h>

class SoIdleSensor : public SoDelayQueueSensor {
public:
    SoIdleSensor() = default;
    SoIdleSensor(SoSensorCB* function, void* data) : SoDelayQueueSensor(function, data) {}
    ~SoIdleSensor() override = default;

    bool isIdleOnly() const override { return true; }
};
