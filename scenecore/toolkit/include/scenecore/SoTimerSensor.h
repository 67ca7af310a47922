#pragma once
// Sensor that calls back repeatedly at an interval. With a base time it keeps
// to the grid base + k * interval, skipping points it missed; without one it
// runs one interval after each timer pass.

#include <scenecore/SoTimerQueueSensor.h>

class SoTimerSensor : public SoTimerQueueSensor {
public:
    SoTimerSensor() = default;
    SoTimerSensor(SoSensorCB* function, void* data) : SoTimerQueueSensor(function, data) {}
    ~SoTimerSensor() override;

    void setBaseTime(const SbTime& base) {
        baseTime_ = base;
        baseTimeSet_ = true;
    }
    const SbTime& getBaseTime() const { return baseTime_; }
    // Takes effect at the next scheduling.
    void setInterval(const SbTime& interval) { interval_ = interval; }
    const SbTime& getInterval() const { return interval_; }

    void schedule() override;
    void unschedule() override;
    void trigger() override;
    // Computes the next trigger time after a timer pass (the manager calls it).
    void reschedule(const SbTime& now);

private:
    SbTime nextGridTime(const SbTime& now) const;

    SbTime baseTime_ = SbTime::zero();
    SbTime interval_ = SbTime(1.0 / 30.0);
    bool baseTimeSet_ = false;
    bool triggering_ = false;
};
