/*
 * Generates time events for a run that lasts from a start time to a computed end, optionally in
 * repeated cycles. Incoming changes are collected as bits in changed_ and handled together after
 * the cascade: applyChanges accepts or refuses the new times, works out the end and enters the
 * sensor in the timer queue. updateToTime then produces the outputs through emit. start_, stop_
 * and interval_ hold the accepted values, which can differ from the fields until a change has been
 * judged. Nothing is applied until evaluateOnce has run.
 */
#include <playercore/YpTimeSensor.h>

#include "NodeFieldValues.h"
#include "PostCascade.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpTransactionManager.h>

#include <cmath>

namespace {

// Marks a time that has not been taken yet. It is recognised by equality, so it must not be used
// as a real time.
const YpTime kUnset = YpTime::fromSeconds(-1234569);

double secondsBetween(const YpTime& from, const YpTime& to) {
    YpTime d;
    YpTime::subtract(d, to, from);
    return d.getSeconds();
}

YpTime plus(const YpTime& a, const YpTime& b) {
    YpTime r;
    YpTime::add(r, a, b);
    return r;
}

YpTime minus(const YpTime& a, const YpTime& b) {
    YpTime r;
    YpTime::subtract(r, a, b);
    return r;
}

}  // namespace

const YpNodeClass& YpTimeSensor::nodeClass() {
    static const YpNodeClass c("YpTimeSensor", ypNodeClassGuid(0x5A), nullptr,
                               {
                                   {"cycleInterval", kYpSFTime, kYpKindExposedField, "1"},
                                   {"enabled", kYpSFBool, kYpKindExposedField, "TRUE"},
                                   {"loop", kYpSFBool, kYpKindExposedField, "FALSE"},
                                   {"startTime", kYpSFTime, kYpKindExposedField, "0"},
                                   {"stopTime", kYpSFTime, kYpKindExposedField, "0"},
                                   {"cycleTime", kYpSFTime, kYpKindEventOut, "0"},
                                   {"fraction_changed", kYpSFFloat, kYpKindEventOut, "0"},
                                   {"isActive", kYpSFBool, kYpKindEventOut, "FALSE"},
                                   {"time", kYpSFTime, kYpKindEventOut, "0"},
                               });
    return c;
}

YpNode* YpTimeSensor::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpTimeSensor>(block, type, scene);
}

YpNode* createYpTimeSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpTimeSensor::create(block, type, scene);
}

YpTimeSensor::YpTimeSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene),
      start_(kUnset),
      stop_(kUnset),
      interval_(kUnset),
      newStart_(kUnset),
      newStop_(kUnset),
      newInterval_(kUnset),
      endTime_(kUnset),
      cycleMark_(kUnset),
      lastTime_(kUnset),
      lastCycleTime_(kUnset),
      postCascade_(this, &YpTimeSensor::afterCascade) {}

YpTimeSensor::~YpTimeSensor() { unschedule(); }

const YpGuid& YpTimeSensor::getTypeGuid() const { return nodeClass().getGuid(); }

YpTime YpTimeSensor::timeField(int k) {
    return static_cast<YpSFTime*>(currentClassField(k))->value;
}

void YpTimeSensor::setTime(int k, const YpTime& t, bool send) {
    static_cast<YpSFTime*>(classField(k))->value = t;
    // Writes the field directly, without passing through eventInChanged; a refused value can thus
    // be put back silently.
    if (send) YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(k));
}

YpTime YpTimeSensor::sceneNow() {
    YpExecutionContext* scene = getScene();
    return scene ? scene->getCurrentTime() : YpTime();
}

void YpTimeSensor::initialize(YpExecutionContext* scene) {
    if (!scene) return;
    clockScene_ = scene;
    YpTransactionManager* manager = scene->getTransactionManager();
    if (!manager) return;
    // The first application of the file's values runs as its own
    // transaction, after the world has been set up.
    auto* t = new YpNodeTransaction(this);
    // The local reference spans submit, so the transaction stays alive for the whole call whatever
    // the manager does with its own reference.
    t->ref();
    manager->submit(t, 0, 14);
    t->unref();
}

void YpTimeSensor::evaluateOnce() {
    if (initialised_) return;
    // Marks the three times as changed so that applyChanges copies them from the fields, even if
    // no event has arrived. Bits recorded earlier are kept.
    changed_ |= kStartBit | kStopBit | kIntervalBit;
    initialised_ = true;
    applyPendingChanges();
    scheduled_ = false;
}

void YpTimeSensor::eventInPending(int fieldIndex) {
    // The accepted copies are kept by applyChanges; the field's present
    // value need not be taken here (it may already hold the new one).
    if (fieldIndex == classFieldIndex(kStartTime))
        newStart_ = kUnset;
    else if (fieldIndex == classFieldIndex(kStopTime))
        newStop_ = kUnset;
    else if (fieldIndex == classFieldIndex(kCycleInterval))
        newInterval_ = kUnset;
}

int YpTimeSensor::eventInChanged(int fieldIndex) {
    struct Row {
        int field;
        YpTime* received;
        uint32_t bit;
    } const rows[] = {{kStartTime, &newStart_, kStartBit},
                      {kCycleInterval, &newInterval_, kIntervalBit},
                      {kStopTime, &newStop_, kStopBit}};
    for (const Row& r : rows) {
        if (fieldIndex != classFieldIndex(r.field)) continue;
        *r.received = timeField(r.field);
        // The new value is just noted here. Start and stop times that arrive in one cascade are
        // judged as a pair, whichever comes first.
        changed_ |= r.bit;
        requestProcessing();
        return 0;  // the _changed event goes out once the value is accepted
    }
    if (fieldIndex == classFieldIndex(kEnabled) || fieldIndex == classFieldIndex(kLoop)) {
        changed_ |= fieldIndex == classFieldIndex(kEnabled) ? kEnabledBit : kLoopBit;
        requestProcessing();
        return 1;
    }
    return 0;
}

void YpTimeSensor::requestProcessing() {
    // One pass serves all changes made while it is waiting. Before the first evaluation the bits
    // simply gather in changed_.
    if (scheduled_ || !initialised_) return;
    if (!schedulePostCascade(postCascade_, getScene())) {
        // With no cascade to wait for, the change is applied at once.
        applyPendingChanges();
        return;
    }
    scheduled_ = true;
}

YpResult YpTimeSensor::afterCascade() {
    applyPendingChanges();
    scheduled_ = false;
    return kYpSuccess;
}

void YpTimeSensor::applyPendingChanges() {
    if (changed_ == 0) return;
    const YpTime now = sceneNow();
    const uint32_t mask = changed_;
    // Cleared before any event is sent, so that changes caused by those events are recorded anew
    // and not lost.
    changed_ = 0;
    const bool enabled = boolField(this, kEnabled);
    const bool loop = boolField(this, kLoop);
    // Must happen here, since applyChanges returns early for a disabled sensor and would leave it
    // active.
    if ((mask & kEnabledBit) && active_ && !enabled) emit(now, kDeactivate);
    const bool loopOff = (mask & kLoopBit) && !loop && active_;
    applyChanges(loopOff, mask);
}

YpTime YpTimeSensor::computeEnd(const YpTime& now, bool loopOff) {
    // A stop time at or before the start doesn't count, so a looping sensor then has no end.
    if (boolField(this, kLoop)) return stop_ > start_ ? stop_ : YpTime::never();
    YpTime end = plus(start_, interval_);
    // Switching loop off lets the current cycle finish.
    if (loopOff) end = cycleMark_ >= now ? cycleMark_ : plus(cycleMark_, interval_);
    // The stop time matters if it falls strictly inside the run: for start 0 and end 10, a stop of
    // 4 ends it at 4, while 0 or 12 leaves 10.
    return start_ < stop_ && stop_ < end ? stop_ : end;
}

bool YpTimeSensor::isPastEnd(bool loopOff) {
    // Reads the clock itself rather than the scene's current time, so a run whose end has passed
    // between two updates is recognised as over.
    YpTime reading;
    if (YpTimerQueue* clock = queue())
        clock->getCurrentTime(&reading);
    else
        reading = getScene() ? getScene()->getClockTime() : YpTime();
    return !(computeEnd(reading, loopOff) > reading);
}

void YpTimeSensor::applyChanges(bool loopOff, uint32_t mask) {
    // Leaves the queue first; the branches below enter it again through scheduleFrom if there is a
    // run to follow.
    unschedule();
    const bool active = boolField(this, kIsActive);
    const bool pastEnd =
        active && (mask & (kStartBit | kStopBit | kIntervalBit)) && isPastEnd(loopOff);
    const YpTime now = sceneNow();
    const bool free = !active || pastEnd;

    bool acceptStart = false, acceptStop = false, acceptInterval = false;
    if (free) {
        // An idle or finished sensor takes any new time. During a run the interval is refused, a
        // stop time must lie after the start, and a start time needs a matching stop.
        acceptStart = acceptStop = acceptInterval = true;
    } else {
        const bool both = (mask & kStartBit) && (mask & kStopBit);
        acceptStop = newStop_ > start_;
        // Stopping now and starting a new run later: both are taken.
        acceptStart = both && newStop_ <= now && newStop_ > start_ && newStart_ >= now;
    }

    struct Decision {
        uint32_t bit;
        bool accepted;
        int field;
        YpTime* copy;
        YpTime* received;
    } const decisions[] = {
        {kStartBit, acceptStart, kStartTime, &start_, &newStart_},
        {kStopBit, acceptStop, kStopTime, &stop_, &newStop_},
        {kIntervalBit, acceptInterval, kCycleInterval, &interval_, &newInterval_},
    };
    for (const Decision& d : decisions) {
        if (!(mask & d.bit)) continue;
        if (d.accepted && *d.copy == kUnset) {
            *d.copy = timeField(d.field);  // the first application: nothing to send
        } else if (d.accepted) {
            const YpTime received = *d.received == kUnset ? timeField(d.field) : *d.received;
            *d.copy = received;
            // A stop time in the past ends the run now, not earlier: with start 10, now 20 and a
            // received stop of 15, stop_ becomes 20 while the field and its event carry 15.
            if (d.field == kStopTime && active && received < now) *d.copy = now;
            setTime(d.field, received, true);
        } else {
            // Refused: the field gets the accepted value back, and no event is sent.
            setTime(d.field, *d.copy, false);
        }
    }
    newStart_ = newStop_ = newInterval_ = kUnset;

    // The times are accepted even while disabled, so they are up to date when the sensor is
    // enabled again.
    if (!boolField(this, kEnabled)) return;
    endTime_ = computeEnd(now, loopOff);
    // A run without length gives one set of outputs and doesn't become active.
    if (start_ == endTime_ && endTime_ == now) {
        cycleMark_ = now;
        emit(now, kDeactivate);
        return;
    }
    if (start_ <= now && now <= endTime_) {
        // Needed before emit even if the run ends at once, because it sets the cycleMark_ that
        // computeOutputs compares with.
        scheduleFrom(now);
        if (now == endTime_) {
            unschedule();
            emit(now, kDeactivate);
        } else {
            emit(now, kActivate);
        }
        return;
    }
    if (now < start_ && endTime_ >= start_) {
        // A run stopped now for one that starts later ends here.
        if (active_) emit(now, kDeactivate);
        scheduleFrom(now);
        return;
    }
    if (active_) {
        // The last outputs carry the end of the run if that has passed, not the later time at
        // which it was noticed.
        emit(endTime_ < now ? endTime_ : now, kDeactivate);
        unschedule();
    }
}

void YpTimeSensor::scheduleFrom(const YpTime& now) {
    const double interval = interval_.getSeconds();
    if (interval > 0) {
        if (now < start_) {
            cycleMark_ = start_;
        } else {
            // Finds the start of the current cycle: with start 5, interval 10 and now 28, 3
            // seconds have gone and the mark is 25. The next output then reports that cycle.
            const double into = std::fmod(secondsBetween(start_, now), interval);
            cycleMark_ = minus(now, YpTime::fromSeconds(into));
        }
    }
    if (YpTimerQueue* clock = queue()) clock->schedule(this);
}

void YpTimeSensor::unschedule() {
    // The destructor also comes through here, so the queue is told to drop the sensor before it
    // goes away.
    if (YpTimerQueue* clock = queue()) clock->unschedule(this);
}

YpTimerQueue* YpTimeSensor::queue() const {
    return clockScene_ ? clockScene_->getTimerQueue() : nullptr;
}

YpTime YpTimeSensor::getDueTime() { return timeField(kStartTime); }

void YpTimeSensor::updateToTime(const YpTime& now) {
    if (now < start_ || !boolField(this, kEnabled)) return;
    // A late update is cut back to the end: with an end of 10 and an update at 10.3, the outputs
    // are those for 10.
    const YpTime t = now > endTime_ ? endTime_ : now;
    emit(t, boolField(this, kIsActive) ? kPlain : kActivate);
    if (t == endTime_) {
        unschedule();
        // The time was just sent, so computeOutputs suppresses the fraction and time here, and
        // isActive FALSE follows.
        emit(endTime_, kDeactivate);
    }
}

void YpTimeSensor::emit(const YpTime& t, Emit kind) {
    YpNodeFields* block = getFieldBlock();
    // isActive TRUE goes out before the outputs and FALSE after them, so receivers see the outputs
    // within the active period. active_ prevents repeats of either.
    if (kind == kActivate && !active_) {
        active_ = true;
        static_cast<YpSFBool*>(classField(kIsActive))->value = 1;
        YpNodeFields::sendEventOut(block, classFieldIndex(kIsActive));
    }
    computeOutputs(t);
    if (kind == kDeactivate && active_) {
        active_ = false;
        static_cast<YpSFBool*>(classField(kIsActive))->value = 0;
        YpNodeFields::sendEventOut(block, classFieldIndex(kIsActive));
    }
}

void YpTimeSensor::computeOutputs(const YpTime& t) {
    const bool sameTime = t == lastTime_;
    const double interval = interval_.getSeconds();
    if (interval > 0) {
        const double elapsed = secondsBetween(start_, t);
        const double f = std::fmod(elapsed, interval);
        // A full cycle reads as 1, not 0: with interval 4, 8 seconds give 1, 9 give 0.25, and the
        // very start gives 0.
        const float fraction = elapsed > 0 && f == 0 ? 1.0f : float(f / interval);
        if (t >= cycleMark_) {
            const YpTime cycleStart = minus(t, YpTime::fromSeconds(f));
            if (cycleStart != lastCycleTime_) {
                lastCycleTime_ = cycleStart;
                setTime(kCycleTime, cycleStart, true);
            }
            // Derived from t, so skipped cycles are not made up for: with start 0 and interval 4,
            // a jump from 3 to 13 sends cycleTime 12 and sets the mark to 16.
            cycleMark_ = plus(cycleStart, interval_);
        }
        if (sameTime) return;
        // fractionSent_ lets the first fraction out even if it equals the initial lastFraction_.
        if (!fractionSent_ || fraction != lastFraction_) {
            fractionSent_ = true;
            lastFraction_ = fraction;
            static_cast<YpSFFloat*>(classField(kFractionChanged))->value = fraction;
            YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(kFractionChanged));
        }
    }
    if (sameTime) return;
    lastTime_ = t;
    setTime(kTime, t, true);
}
