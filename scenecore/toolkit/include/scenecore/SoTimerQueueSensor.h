#pragma once
// Sensor of the timer queue, ordered by trigger time.

#include <scenecore/SbTime.h>
#include <scenecore/SoSensor.h>

class SoTimerQueueSensor : public SoSensor {
public:
    SoTimerQueueSensor() = default;
    SoTimerQueueSensor(SoSensorCB* function, void* data) : SoSensor(function, data) {}
    ~SoTimerQueueSensor() override;

    const SbTime& getTriggerTime() const { return trigTime_; }

    void schedule() override;
    void unschedule() override;
    bool isScheduled() const override { return scheduled_; }
    // Clears scheduled, then calls the callback.
    void trigger() override;
    bool isBefore(const SoSensor* other) const override;

protected:
    // Moves a scheduled sensor to its new place in the queue.
    void setTriggerTime(const SbTime& time);

    bool scheduled_ = false;

private:
    SbTime trigTime_ = SbTime::zero();
};
