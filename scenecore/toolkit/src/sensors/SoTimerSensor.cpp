/*
 * Works out when repeating timers and alarms are due, then leaves the queueing to
 * SoTimerQueueSensor. A repeating timer sits in the reschedule queue while its callback runs, and
 * reschedule gives it its next time from there.
 */
#include <scenecore/SoAlarmSensor.h>
#include <scenecore/SoTimerSensor.h>

#include <scenecore/SoDB.h>
#include <scenecore/SoError.h>
#include <scenecore/SoSensorManager.h>

#include <cmath>

SoTimerSensor::~SoTimerSensor() { unschedule(); }

// The first grid point base + k * interval strictly after now.
SbTime SoTimerSensor::nextGridTime(const SbTime& now) const {
    double interval = interval_.getValue();
    if (!(interval > 0.0)) return now;  // no interval: due at every timer pass
    double elapsed = (now - baseTime_).getValue();
    // With base 10 and interval 2, now = 13 gives ceil(1.5) = 2 and time 14. At now = 14 the small
    // addition lifts 2 to 3, giving 16 instead of 14 again.
    return baseTime_ + interval_ * std::ceil(elapsed / interval + 1e-7);
}

void SoTimerSensor::schedule() {
    SbTime now = SbTime::getTimeOfDay();
    if (!baseTimeSet_) baseTime_ = now;
    if (triggering_) {
        if (!scheduled_) SoDB::getSensorManager()->addToRescheduleQueue(this);
        return;
    }
    setTriggerTime(now > baseTime_ ? nextGridTime(now) : baseTime_);
    SoTimerQueueSensor::schedule();
}

void SoTimerSensor::unschedule() {
    if (triggering_) {
        SoDB::getSensorManager()->takeFromRescheduleQueue(this);
        scheduled_ = false;
        triggering_ = false;
        return;
    }
    SoTimerQueueSensor::unschedule();
}

void SoTimerSensor::trigger() {
    // The flag sends an unschedule made by the callback to the reschedule queue, which is how a
    // timer can stop itself.
    triggering_ = true;
    SoDB::getSensorManager()->addToRescheduleQueue(this);
    SoSensor::trigger();
}

void SoTimerSensor::reschedule(const SbTime& now) {
    scheduled_ = false;
    triggering_ = false;
    if (baseTimeSet_) {
        setTriggerTime(nextGridTime(now));
    } else {
        // Without a set base time the next run is counted from this pass, so delays add up instead
        // of being caught up on a grid.
        baseTime_ = now;
        setTriggerTime(now + interval_ + SbTime(1e-7));
    }
    SoTimerQueueSensor::schedule();
}

void SoAlarmSensor::schedule() {
    if (!timeSet_) {
        SoDebugError::post("SoAlarmSensor::schedule", "Alarm time was never set");
        return;
    }
    setTriggerTime(time_);
    SoTimerQueueSensor::schedule();
}
