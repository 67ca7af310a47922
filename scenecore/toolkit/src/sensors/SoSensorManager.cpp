/*
 * Keeps the delay, timer and reschedule queues and runs them while the application waits for
 * events. Each queue is a sorted list linked through nextInQueue_, so a sensor can be in just one
 * of them at a time. doWaitMessage asks chooseWait how long to wait and which queue to run next,
 * and returns once an event is ready or the time is up. For applications that seldom idle, an
 * alarm in the timer queue forces a delay pass after timeout_. Repeating timers go through the
 * reschedule queue before they return to the timer queue.
 */
#include <scenecore/SoSensorManager.h>

#include <scenecore/SoAlarmSensor.h>
#include <scenecore/SoDelayQueueSensor.h>
#include <scenecore/SoError.h>
#include <scenecore/SoTimerSensor.h>

#include <platform/EventSource.h>

SoSensorManager::SoSensorManager() : timeoutAlarm_(new SoAlarmSensor(timeoutCallback, this)) {}

SoSensorManager::~SoSensorManager() { delete timeoutAlarm_; }

void SoSensorManager::insert(SoSensor*& queue, SoSensor* sensor) {
    // Walking the links rather than the sensors lets the head be replaced like any other place.
    SoSensor** link = &queue;
    while (*link != nullptr && !sensor->isBefore(*link)) link = &(*link)->nextInQueue_;
    sensor->nextInQueue_ = *link;
    *link = sensor;
}

// A sensor that is not in the queue leaves it unchanged.
void SoSensorManager::take(SoSensor*& queue, SoSensor* sensor) {
    for (SoSensor** link = &queue; *link != nullptr; link = &(*link)->nextInQueue_) {
        if (*link == sensor) {
            *link = sensor->nextInQueue_;
            sensor->nextInQueue_ = nullptr;
            return;
        }
    }
}

SoSensor* SoSensorManager::takeHead(SoSensor*& queue) {
    // The queue must not be empty. Given a link inside a list, as runDelayQueue does, this unlinks
    // the sensor at that point and keeps those before it.
    SoSensor* head = queue;
    queue = head->nextInQueue_;
    head->nextInQueue_ = nullptr;
    return head;
}

void SoSensorManager::timeoutCallback(void* data, SoSensor*) {
    // Not an idle pass, so idle-only sensors stay queued.
    static_cast<SoSensorManager*>(data)->runDelayQueue(false);
}

void SoSensorManager::armTimeoutAlarm() {
    timeoutAlarm_->unschedule();
    timeoutAlarm_->setTime(SbTime::getTimeOfDay() + timeout_);
    timeoutAlarm_->schedule();
}

void SoSensorManager::addToDelayQueue(SoDelayQueueSensor* sensor) {
    // Priority 0 is left to runImmediateSensors and needs no alarm. An alarm already running is
    // not moved, so a steady flow of new sensors cannot put the pass off.
    if (sensor->getPriority() != 0 && !timeoutAlarm_->isScheduled() && timeout_ != SbTime::zero())
        armTimeoutAlarm();
    insert(delayQueue_, sensor);
}

void SoSensorManager::takeFromDelayQueue(SoDelayQueueSensor* sensor) { take(delayQueue_, sensor); }

void SoSensorManager::addToTimerQueue(SoTimerQueueSensor* sensor) { insert(timerQueue_, sensor); }

void SoSensorManager::takeFromTimerQueue(SoTimerQueueSensor* sensor) { take(timerQueue_, sensor); }

void SoSensorManager::addToRescheduleQueue(SoTimerSensor* sensor) {
    insert(rescheduleQueue_, sensor);
}

void SoSensorManager::takeFromRescheduleQueue(SoTimerSensor* sensor) {
    take(rescheduleQueue_, sensor);
}

void SoSensorManager::setDelayQueueTimeout(const SbTime& timeout) {
    timeout_ = timeout;
    if (timeout_ == SbTime::zero())
        timeoutAlarm_->unschedule();
    else if (delayQueue_ != nullptr)
        armTimeoutAlarm();
}

void SoSensorManager::runImmediateSensors() {
    // The flag stops a callback from starting a nested run; priority 0 sensors it adds are still
    // picked up by the loop below, which looks at the head each time.
    if (delayQueue_ == nullptr || processingImmediate_) return;
    processingImmediate_ = true;
    while (delayQueue_ != nullptr &&
           static_cast<SoDelayQueueSensor*>(delayQueue_)->getPriority() == 0)
        takeHead(delayQueue_)->trigger();
    processingImmediate_ = false;
}

void SoSensorManager::runDelayQueue(bool isIdle) {
    if (delayQueue_ == nullptr) return;
    // Each sensor is stamped with the number of the pass that runs it. One that queues itself
    // again during pass 7 still carries 7 and is skipped until pass 8, so the loop ends.
    uint32_t pass = ++passCounter_;
    for (;;) {
        // Start from the head each time: callbacks may change the queue.
        SoSensor** link = &delayQueue_;
        while (*link != nullptr) {
            auto* sensor = static_cast<SoDelayQueueSensor*>(*link);
            if (sensor->getCounter() != pass && (isIdle || !sensor->isIdleOnly())) break;
            link = &(*link)->nextInQueue_;
        }
        if (*link == nullptr) break;
        auto* sensor = static_cast<SoDelayQueueSensor*>(takeHead(*link));
        // Stamped before the callback, since the callback may queue the sensor again.
        sensor->setCounter(pass);
        sensor->trigger();
    }
    if (delayQueue_ != nullptr && timeout_ != SbTime::zero()) armTimeoutAlarm();
}

void SoSensorManager::runTimerQueue() {
    while (timerQueue_ != nullptr) {
        // Read anew for each sensor, so timers that fall due during a callback run in this pass
        // too.
        SbTime now = SbTime::getTimeOfDay();
        if (static_cast<SoTimerQueueSensor*>(timerQueue_)->getTriggerTime() > now) break;
        takeHead(timerQueue_)->trigger();
    }
    // Repeating timers go back just now; put back at once, one whose callback takes longer than
    // its interval would keep the loop above busy for good.
    if (rescheduleQueue_ != nullptr) {
        SbTime now = SbTime::getTimeOfDay();
        while (rescheduleQueue_ != nullptr)
            static_cast<SoTimerSensor*>(takeHead(rescheduleQueue_))->reschedule(now);
    }
}

bool SoSensorManager::getNextTimerTime(SbTime& time) const {
    if (timerQueue_ == nullptr) return false;
    time = static_cast<SoTimerQueueSensor*>(timerQueue_)->getTriggerTime();
    return true;
}

SoSensorManager::WaitChoice SoSensorManager::chooseWait(const SbTime& now, bool delayPending,
                                                        const SbTime* nextTimer,
                                                        const SbTime* deadline) {
    WaitChoice choice;
    if (delayPending) {
        choice.limited = true;
        choice.action = WaitAction::DelayPass;
    }
    if (nextTimer != nullptr) {
        // A timer due exactly now is not overdue: pending delay sensors go before it, otherwise it
        // gets a wait of zero.
        if (*nextTimer < now) {
            // Overdue: it runs after no wait at all, even before delay sensors.
            choice.wait = SbTime::zero();
            choice.limited = true;
            choice.action = WaitAction::TimerPass;
        } else if (choice.action != WaitAction::DelayPass) {
            choice.wait = *nextTimer - now;
            choice.limited = true;
            choice.action = WaitAction::TimerPass;
        }
    }
    if (deadline != nullptr) {
        // A deadline that has passed wins over everything, even an overdue timer. One still ahead
        // wins if it is nearer: with now 10, timer 12 and deadline 11 the wait is 1 and ends in
        // Deadline.
        if (*deadline <= now) {
            choice.wait = SbTime::zero();
            choice.limited = true;
            choice.action = WaitAction::Deadline;
        } else if (!choice.limited || *deadline - now < choice.wait) {
            choice.wait = *deadline - now;
            choice.limited = true;
            choice.action = WaitAction::Deadline;
        }
    }
    return choice;
}

bool SoSensorManager::doWaitMessage(const SbTime* timeout) {
    plat::EventSource& source = plat::EventSource::current();
    // The start time outlives the call, so events that piled up before it are returned one after
    // another without a sensor pass in between.
    if (!waitStarted_) {
        waitStarted_ = true;
        waitStart_ = source.now();
    }
    bool countMessages = true;
    plat::Event event;
    if (source.peek(&event, false)) {
        if (event.time <= waitStart_) {
            // Queued before this round of waiting began: hand it over at once.
            if (event.id == kEndWaitMessage) waitStarted_ = false;
            return true;
        }
        // A new event: sensors get one turn before it is handled.
        waitStarted_ = false;
        countMessages = false;
    }

    SbTime now = SbTime::getTimeOfDay();
    // Fixed once, so time spent in sensors counts against the timeout.
    const SbTime deadline = timeout != nullptr ? now + *timeout : SbTime::zero();
    bool hasEvent = false;
    for (;;) {
        SbTime next;
        const bool hasTimer = getNextTimerTime(next);
        const WaitChoice choice =
            chooseWait(now, delayQueue_ != nullptr, hasTimer ? &next : nullptr,
                       timeout != nullptr ? &deadline : nullptr);

        hasEvent = source.peek(&event, false);
        if (!hasEvent) {
            if (source.wait(choice.limited ? choice.wait.getValue() : -1.0)) {
                hasEvent = source.peek(&event, false);
                if (!hasEvent)
                    SoDebugError::postWarning(
                        "SoSensorManager::doWaitMessage",
                        "MsgWaitForMultipleObjects says there's a message, but "
                        "PeekMessage doesn't! (ok to ignore)");
            } else if (!choice.limited) {
                break;  // an unbounded wait came back empty: nothing will arrive
            }
        }
        // An event ends the loop before any sensor runs, except on the first turn after
        // countMessages was cleared; that turn runs one queue, and the next one returns the event.
        if (hasEvent && countMessages) break;
        countMessages = true;
        if (choice.action == WaitAction::Deadline) break;
        if (choice.action == WaitAction::TimerPass)
            runTimerQueue();
        else if (choice.action == WaitAction::DelayPass)
            runDelayQueue(true);
        now = SbTime::getTimeOfDay();
    }
    // The end marker closes the round, so the next call takes a new start time.
    if (hasEvent && event.id == kEndWaitMessage) waitStarted_ = false;
    return hasEvent;
}
