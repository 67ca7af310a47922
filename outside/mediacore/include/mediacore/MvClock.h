#pragma once
// The media clock of one media manager: a time that runs at a settable rate
// and callbacks armed for an interval of media time. A callback is called once
// per arming with (handle, data); setInterval arms it again. The real clock
// calls from its own thread; the manual clock, for tests, calls from advance().

#include <mediacore/MvTime.h>

#include <cstdint>
#include <memory>

class MvClock {
public:
    using Callback = void (*)(uint32_t handle, void* data);

    virtual ~MvClock();

    virtual void getTime(MvTime* out) const = 0;
    // Arms a new callback `interval` from now (a negative interval counts as
    // 0). 1 when accepted, with the handle in *handle; 0 once stopped.
    virtual int registerCallback(Callback callback, const MvTime& interval, uint32_t* handle,
                                 void* data) = 0;
    // Arms the callback once more, `interval` from now; 1 when accepted.
    virtual int setInterval(uint32_t handle, const MvTime& interval) = 0;
    // Forgets the callback. When it is being called on another thread, waits
    // until that call has returned, so its data may be freed afterwards.
    virtual void cancel(uint32_t handle) = 0;
    // 0 pauses, 1.0 is normal speed; negative rates count as 0.
    virtual void setRate(double rate) = 0;
    virtual double getRate() const = 0;
    // Ends the clock: no more calls; later registrations are refused.
    virtual void stop() = 0;
};

// A clock whose time moves only through advance(), for tests.
class MvManualClock : public MvClock {
public:
    MvManualClock();
    ~MvManualClock() override;

    void getTime(MvTime* out) const override;
    int registerCallback(Callback callback, const MvTime& interval, uint32_t* handle,
                         void* data) override;
    int setInterval(uint32_t handle, const MvTime& interval) override;
    void cancel(uint32_t handle) override;
    void setRate(double rate) override;
    double getRate() const override;
    void stop() override;

    // Moves media time on by seconds × rate, calling every callback that
    // falls due on the way, in due order, with the time set to its due time.
    // A callback re-armed with no interval waits for the next advance.
    void advance(double seconds);
    // Called with each stretch of media time as advance() moves through it,
    // before the callbacks due at its end: a loopback sound device renders
    // the stretch's samples.
    using StepHook = void (*)(double seconds, void* data);
    void setStepHook(StepHook hook, void* data);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The clock on the steady system clock, with its own callback thread.
std::unique_ptr<MvClock> MvCreateSystemClock();
