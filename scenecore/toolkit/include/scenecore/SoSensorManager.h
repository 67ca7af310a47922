#pragma once
// Keeps the delay queue (by priority) and the timer queue (by time) and runs
// them from the thread that pumps the program's events, through the waiting
// done in doWaitMessage(). One per process, reached through SoDB.

#include <cstdint>

#include <scenecore/SbTime.h>

class SoAlarmSensor;
class SoDelayQueueSensor;
class SoSensor;
class SoTimerQueueSensor;
class SoTimerSensor;

class SoSensorManager {
public:
    // Event id whose arrival ends a round of waiting (sent from outside).
    static constexpr uint32_t kEndWaitMessage = 0x1401;

    SoSensorManager();
    ~SoSensorManager();
    SoSensorManager(const SoSensorManager&) = delete;
    SoSensorManager& operator=(const SoSensorManager&) = delete;

    void addToDelayQueue(SoDelayQueueSensor* sensor);
    void takeFromDelayQueue(SoDelayQueueSensor* sensor);
    void addToTimerQueue(SoTimerQueueSensor* sensor);
    void takeFromTimerQueue(SoTimerQueueSensor* sensor);
    void addToRescheduleQueue(SoTimerSensor* sensor);
    void takeFromRescheduleQueue(SoTimerSensor* sensor);

    // 0 disables the timeout: delay sensors then run only when idle.
    void setDelayQueueTimeout(const SbTime& timeout);
    const SbTime& getDelayQueueTimeout() const { return timeout_; }

    // Runs the priority-0 sensors (at the end of the outermost notification).
    void runImmediateSensors();
    // One pass over the delay queue; a timeout pass skips idle-only sensors.
    void runDelayQueue(bool isIdle);
    void runTimerQueue();
    bool getNextTimerTime(SbTime& time) const;
    bool isDelaySensorPending() const { return delayQueue_ != nullptr; }

    // Runs due sensors until an event is waiting (true) or the timeout has
    // passed (false); a null timeout waits without limit.
    bool doWaitMessage(const SbTime* timeout);

    // One turn of that waiting: what runs once the wait for an event is
    // over, and how long that wait may be (no limit unless `limited`).
    enum class WaitAction { None, DelayPass, TimerPass, Deadline };
    struct WaitChoice {
        WaitAction action = WaitAction::None;
        bool limited = false;
        SbTime wait = SbTime::zero();
    };
    // Decided from the time only: pending delay sensors run at once, a due
    // or next timer bounds the wait, and the caller's deadline (null: none)
    // ends it when it comes first.
    static WaitChoice chooseWait(const SbTime& now, bool delayPending, const SbTime* nextTimer,
                                 const SbTime* deadline);

private:
    static void insert(SoSensor*& queue, SoSensor* sensor);
    static void take(SoSensor*& queue, SoSensor* sensor);
    static SoSensor* takeHead(SoSensor*& queue);
    static void timeoutCallback(void* data, SoSensor* sensor);
    void armTimeoutAlarm();

    SoSensor* delayQueue_ = nullptr;
    SoSensor* timerQueue_ = nullptr;
    SoSensor* rescheduleQueue_ = nullptr;
    SbTime timeout_ = SbTime::zero();
    SoAlarmSensor* timeoutAlarm_;
    uint32_t passCounter_ = 0;
    bool processingImmediate_ = false;
    // Source clock time when this round of waiting began.
    bool waitStarted_ = false;
    double waitStart_ = 0.0;
};
