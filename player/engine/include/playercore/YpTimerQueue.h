#pragma once
// The scene clock: turns the media clock's ticks into time steps on the
// Transaction Manager thread and wakes the time-dependent nodes (TimeSensor
// and the media nodes) in time order. While a frame is pending the ticks are
// suspended and the end of the frame advances the clock.

#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionSource.h>

#include <playerbase/YpTime.h>

#include <atomic>
#include <cstdint>
#include <vector>

class KqrMutex;
class KqrThreadManager;
class MvManager;
class YpExecutionContext;
class YpNode;

// What the scene clock asks of a time-dependent node.
class YpTimeDependent {
public:
    virtual ~YpTimeDependent();
    virtual YpTime getDueTime() = 0;
    // Evaluates the node at t; a node that has finished unschedules itself.
    virtual void updateToTime(const YpTime& t) = 0;
    // Evaluates the node once at the event time, after it joined a scene.
    virtual void evaluateOnce() = 0;
};

class YpTimerQueue : public YpTransactionSource {
public:
    // Creates the scene's media manager; the clock ticks once startClock() ran.
    explicit YpTimerQueue(YpExecutionContext* sceneManager,
                          KqrThreadManager* threadManager = nullptr);
    ~YpTimerQueue() override;

    // Registers the tick with the media clock; true when accepted.
    bool startClock();
    // No more steps: empties both lists and cancels the tick.
    void stop();

    void schedule(YpTimeDependent* node);
    void unschedule(YpTimeDependent* node);
    // Advances to t (manager thread): wakes the nodes due by then and re-arms
    // the tick for the next due time.
    void advanceTo(const YpTime& t);
    // The media clock's time now.
    void getCurrentTime(YpTime* out);
    MvManager* getMediaManager() { return mediaManager_; }
    // The event time never goes backwards: an earlier time is ignored.
    void setEventTime(const YpTime& t);

    YpTime eventTime() const;
    YpTime currentTime() const;  // the time advanced to
    YpTime nextDueTime() const;
    bool isScheduled(YpTimeDependent* node) const;

    int handleCall(uint32_t argument) override;

    // The tick period: 1/12 second.
    static double periodSeconds() { return 1.0 / 12; }

private:
    static void clockCallback(uint32_t handle, void* data);
    void rearm();
    void recomputeNextDue();

    bool stopped_ = false;
    MvManager* mediaManager_;
    std::vector<YpTimeDependent*> due_;
    std::vector<YpTimeDependent*> waiting_;  // sorted by due time, newest first among equals
    uint32_t callback_ = 0;
    bool callbackRegistered_ = false;
    YpExecutionContext* owner_;
    std::atomic<uint64_t> eventTime_;
    YpTime current_;
    YpTime nextDue_ = YpTime::never();
    KqrMutex* mutex_;
};

// Makes a time-dependent node evaluate once on the manager thread; the
// TimeSensor submits one at level 14 when it joins a scene.
class YpNodeTransaction : public YpTransaction {
public:
    explicit YpNodeTransaction(YpNode* node);  // node must be a YpTimeDependent
    ~YpNodeTransaction() override;
    YpResult execute() override;

private:
    YpNode* node_;
};
