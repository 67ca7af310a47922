/*
 * Holds the scheduling common to delay-queue and timer-queue sensors. The scheduled_ flag keeps a
 * sensor from being queued twice; the manager unlinks a sensor before calling trigger, which
 * clears the flag ahead of the callback so that the callback can schedule it again.
 */
#include <scenecore/SoDelayQueueSensor.h>
#include <scenecore/SoSensor.h>
#include <scenecore/SoTimerQueueSensor.h>

#include <scenecore/SoDB.h>
#include <scenecore/SoSensorManager.h>

void SoSensor::trigger() {
    if (func_ != nullptr) func_(funcData_, this);
}

SoDelayQueueSensor::~SoDelayQueueSensor() {
    if (scheduled_) SoDB::getSensorManager()->takeFromDelayQueue(this);
}

void SoDelayQueueSensor::setPriority(uint32_t priority) {
    priority_ = priority;
    if (scheduled_) {
        unschedule();
        schedule();
    }
}

void SoDelayQueueSensor::schedule() {
    // Without a callback there is nothing to run, so the sensor is not queued.
    if (func_ == nullptr || scheduled_) return;
    SoDB::getSensorManager()->addToDelayQueue(this);
    scheduled_ = true;
}

void SoDelayQueueSensor::unschedule() {
    if (!scheduled_) return;
    SoDB::getSensorManager()->takeFromDelayQueue(this);
    scheduled_ = false;
}

void SoDelayQueueSensor::trigger() {
    scheduled_ = false;
    SoSensor::trigger();
}

bool SoDelayQueueSensor::isBefore(const SoSensor* other) const {
    // Equal priorities count as before, so a new sensor of priority 5 goes ahead of a queued 5 but
    // behind a queued 0.
    return static_cast<const SoDelayQueueSensor*>(other)->priority_ >= priority_;
}

SoTimerQueueSensor::~SoTimerQueueSensor() {
    if (scheduled_) SoDB::getSensorManager()->takeFromTimerQueue(this);
}

void SoTimerQueueSensor::schedule() {
    if (func_ == nullptr || scheduled_) return;
    SoDB::getSensorManager()->addToTimerQueue(this);
    scheduled_ = true;
}

void SoTimerQueueSensor::unschedule() {
    if (!scheduled_) return;
    SoDB::getSensorManager()->takeFromTimerQueue(this);
    scheduled_ = false;
}

void SoTimerQueueSensor::trigger() {
    scheduled_ = false;
    SoSensor::trigger();
}

bool SoTimerQueueSensor::isBefore(const SoSensor* other) const {
    return trigTime_ <= static_cast<const SoTimerQueueSensor*>(other)->trigTime_;
}

void SoTimerQueueSensor::setTriggerTime(const SbTime& time) {
    trigTime_ = time;
    if (scheduled_) {
        // Moved by hand to its new place, because the schedule of a derived timer works out a
        // trigger time of its own and calls back into this method.
        SoSensorManager* manager = SoDB::getSensorManager();
        manager->takeFromTimerQueue(this);
        manager->addToTimerQueue(this);
    }
}
