#pragma once
// Sensor that calls back once at a given time. Setting the time of a
// scheduled alarm does not move it; scheduling it again does.

#include <scenecore/SoTimerQueueSensor.h>

class SoAlarmSensor : public SoTimerQueueSensor {
public:
    SoAlarmSensor() = default;
    SoAlarmSensor(SoSensorCB* function, void* data) : SoTimerQueueSensor(function, data) {}
    ~SoAlarmSensor() override = default;

    void setTime(const SbTime& time) {
        time_ = time;
        timeSet_ = true;
    }
    void setTimeFromNow(const SbTime& delay) { setTime(SbTime::getTimeOfDay() + delay); }
    const SbTime& getTime() const { return time_; }

    void schedule() override;

private:
    SbTime time_ = SbTime::zero();
    bool timeSet_ = false;
};
