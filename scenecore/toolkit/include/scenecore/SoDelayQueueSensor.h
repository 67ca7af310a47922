#pragma once
// Sensor of the delay queue, ordered by priority: priority 0 runs as soon as
// the outermost notification ends, others when the program is idle or at the
// latest after the delay-queue timeout.

#include <cstdint>

#include <scenecore/SoSensor.h>

class SoDelayQueueSensor : public SoSensor {
public:
    SoDelayQueueSensor() = default;
    SoDelayQueueSensor(SoSensorCB* function, void* data) : SoSensor(function, data) {}
    ~SoDelayQueueSensor() override;

    // Moves a scheduled sensor to its new place.
    void setPriority(uint32_t priority);
    uint32_t getPriority() const { return priority_; }
    static uint32_t getDefaultPriority() { return 100; }

    void schedule() override;
    void unschedule() override;
    bool isScheduled() const override { return scheduled_; }
    // Clears scheduled first, so the callback may schedule again.
    void trigger() override;
    bool isBefore(const SoSensor* other) const override;
    // Idle-only sensors run only when the program is idle.
    virtual bool isIdleOnly() const { return false; }

    // Number of the delay-queue pass in which the sensor last ran.
    void setCounter(uint32_t counter) { counter_ = counter; }
    uint32_t getCounter() const { return counter_; }

protected:
    bool scheduled_ = false;

private:
    uint32_t priority_ = 100;
    uint32_t counter_ = 0;
};
