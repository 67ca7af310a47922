#pragma once
// The VRML97 TimeSensor. The scene clock wakes it while it runs; changes of
// its exposedFields are collected during a cascade and applied once after
// it, which decides which are accepted (a startTime while running is not),
// when the run ends and whether it starts, goes on or stops.

#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>
#include <playercore/YpTimerQueue.h>

class YpNodeClass;

class YpTimeSensor : public YpNode, public YpTimeDependent {
public:
    enum {
        kCycleInterval,
        kEnabled,
        kLoop,
        kStartTime,
        kStopTime,
        kCycleTime,
        kFractionChanged,
        kIsActive,
        kTime,
    };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpTimeSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpTimeSensor() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    void eventInPending(int fieldIndex) override;
    int eventInChanged(int fieldIndex) override;

    // The scene clock: the startTime field, and a step to now.
    YpTime getDueTime() override;
    void updateToTime(const YpTime& now) override;
    // The first application of the fields, run once after the sensor joined
    // its scene.
    void evaluateOnce() override;

    bool isRunning() const { return active_; }
    const YpTime& getEndTime() const { return endTime_; }

private:
    enum Changed : uint32_t {
        kIntervalBit = 1,
        kEnabledBit = 2,
        kLoopBit = 4,
        kStartBit = 8,
        kStopBit = 16,
    };
    enum Emit { kPlain, kActivate, kDeactivate };

    YpResult afterCascade();
    void requestProcessing();
    void applyPendingChanges();
    void applyChanges(bool loopOff, uint32_t mask);
    YpTime computeEnd(const YpTime& now, bool loopOff);
    bool isPastEnd(bool loopOff);
    void scheduleFrom(const YpTime& now);
    void unschedule();
    void emit(const YpTime& t, Emit kind);
    void computeOutputs(const YpTime& t);
    YpTime sceneNow();
    // Sets a time field without sending; sends it when send is set.
    void setTime(int k, const YpTime& t, bool send);
    YpTime timeField(int k);

    YpTime start_, stop_, interval_;
    YpTime newStart_, newStop_, newInterval_;
    YpTime endTime_, cycleMark_;
    YpTime lastTime_, lastCycleTime_;
    float lastFraction_ = 0;
    bool fractionSent_ = false;
    uint32_t changed_ = 31;
    bool active_ = false;
    bool scheduled_ = false;
    bool initialised_ = false;
    // The scene whose clock wakes the sensor; its queue is looked up on each
    // use, since a client may hold the sensor after the world shut down.
    YpExecutionContext* clockScene_ = nullptr;
    YpTimerQueue* queue() const;
    YpPostCascadeMember<YpTimeSensor> postCascade_;
};

extern "C" YpNode* createYpTimeSensor(YpNodeFields* block, YpNodeType* type,
                                      YpExecutionContext* scene);
