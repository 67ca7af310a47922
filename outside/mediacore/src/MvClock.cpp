/*
 * Provides media time and timed callbacks, driven either by the steady system clock or by explicit
 * advance() calls. Both clocks keep their registrations in a ClockCore, whose mutex guards them
 * and whose condition variable announces changes. A callback fires once and stays registered but
 * disarmed until setInterval() arms it again. SystemClock runs callbacks on its own thread, while
 * MvManualClock runs them on the thread that calls advance(). In both cases the mutex is released
 * during the callback, so it may re-arm or cancel registrations.
 */
#include <mediacore/MvClock.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

MvTime::MvTime(double s) {
    // The negated comparison is true for NaN as well, which a plain "less than" would let through
    // to the integer casts.
    if (!(s > -2147483648.0)) s = -2147483648.0;  // also NaN
    if (s > 2147483647.0) s = 2147483647.0;
    // Rounding down keeps the microseconds non-negative: -0.25 becomes -1 second and 750000
    // microseconds.
    double whole = std::floor(s);
    double micros = std::floor((s - whole) * 1e6 + 0.5);
    // Rounding can reach a full second, which is carried over: 1.9999996 first gives 1 second and
    // 1000000 microseconds, then 2 seconds and 0.
    if (micros >= 1e6) {
        micros -= 1e6;
        whole += 1;
    }
    seconds = static_cast<int32_t>(whole < 2147483647.0 ? whole : 2147483647.0);
    microseconds = static_cast<int32_t>(micros);
}

MvClock::~MvClock() = default;

// Not in an anonymous namespace: MvManualClock::Impl derives from ManualCore.
namespace mvclock {

using Callback = MvClock::Callback;

struct Registration {
    Callback callback;
    void* data;
    double due;
    // Set while a call is pending; call() clears it and rearm() sets it again.
    bool armed;
    // This flag and firedAt are used by MvManualClock::advance() to stop a callback from firing
    // endlessly at one instant.
    bool firedThisAdvance = false;
    double firedAt = 0;
};

// What both clocks share: the registrations, the rate, and the hand-over of
// calls so that cancel() can wait for a call in progress.
struct ClockCore {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::map<uint32_t, Registration> registrations;
    uint32_t nextHandle = 1;
    bool stopped = false;
    double rate = 1.0;
    uint32_t calling = 0;  // handle whose callback runs now, 0 for none
    std::thread::id callingThread;

    // Media time in seconds; called with the mutex held.
    virtual double now() const = 0;
    // Called by setRate() with the mutex held and the old rate still in place, so a clock can
    // settle the time that has passed at that rate.
    virtual void rateChanging() {}
    virtual ~ClockCore() = default;

    // Negative intervals count as zero, which makes the callback due immediately.
    static double interval(const MvTime& t) {
        double s = t.toSeconds();
        return s > 0 ? s : 0;
    }

    int add(Callback callback, const MvTime& after, uint32_t* handle, void* data) {
        std::lock_guard<std::mutex> lock(mutex);
        // A stopped clock takes no registrations, and the handle is left unwritten when the call
        // is refused.
        if (stopped || !callback || !handle) return 0;
        uint32_t h = nextHandle++;
        // Handle 0 means "no callback running" in calling, so the counter skips it when it wraps.
        if (nextHandle == 0) nextHandle = 1;
        registrations[h] = Registration{callback, data, now() + interval(after), true};
        *handle = h;
        changed.notify_all();
        return 1;
    }

    int rearm(uint32_t handle, const MvTime& after) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = registrations.find(handle);
        if (stopped || it == registrations.end()) return 0;
        // The new due time counts from now, not from the previous due time. The registration may
        // be armed already; the later call wins.
        it->second.due = now() + interval(after);
        it->second.armed = true;
        changed.notify_all();
        return 1;
    }

    void remove(uint32_t handle) {
        std::unique_lock<std::mutex> lock(mutex);
        registrations.erase(handle);
        changed.notify_all();
        // Waits until the callback for this handle has returned, so the caller may then free its
        // data. A callback that cancels itself is let through, as it would otherwise wait for its
        // own end.
        changed.wait(
            lock, [&] { return calling != handle || callingThread == std::this_thread::get_id(); });
    }

    void setRate(double r) {
        std::lock_guard<std::mutex> lock(mutex);
        // Must run before the new rate is stored, or the time already elapsed would be counted at
        // the new rate.
        rateChanging();
        // Zero, negative and NaN rates all pause the clock.
        rate = r > 0 ? r : 0;
        changed.notify_all();
    }

    // The armed registration due first (ties: lowest handle), or end().
    std::map<uint32_t, Registration>::iterator firstDue() {
        auto best = registrations.end();
        for (auto it = registrations.begin(); it != registrations.end(); ++it) {
            // The map runs in handle order and the comparison is strict, so the lowest handle wins
            // a tie.
            if (it->second.armed &&
                (best == registrations.end() || it->second.due < best->second.due))
                best = it;
        }
        return best;
    }

    // Disarms and calls one registration with the mutex released.
    void call(std::unique_lock<std::mutex>& lock, std::map<uint32_t, Registration>::iterator it) {
        // Disarming before the call lets the callback arm itself again through setInterval()
        // without that being undone afterwards.
        it->second.armed = false;
        const uint32_t h = it->first;
        // Copied while the lock is held: the callback may cancel its own registration, after which
        // the iterator is invalid.
        Callback callback = it->second.callback;
        void* data = it->second.data;
        calling = h;
        callingThread = std::this_thread::get_id();
        lock.unlock();
        callback(h, data);
        lock.lock();
        calling = 0;
        callingThread = std::thread::id();
        // Wakes a remove() that waits for this callback to end.
        changed.notify_all();
    }
};

// ---- system clock

struct SystemCore : ClockCore {
    using Steady = std::chrono::steady_clock;
    Steady::time_point baseWall = Steady::now();
    double baseMedia = 0;

    double now() const override {
        std::chrono::duration<double> elapsed = Steady::now() - baseWall;
        return baseMedia + rate * elapsed.count();
    }
    void rateChanging() override {
        // Folds the elapsed time into the base so that media time doesn't jump. At rate 2, 3 real
        // seconds give a base of 6; after a change to 0.5, 2 more seconds lead to 7. now() reads
        // baseWall, so that is moved second.
        baseMedia = now();
        baseWall = Steady::now();
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopped) {
            // Looked up afresh on each pass, because registrations may have been added, erased or
            // re-armed while the mutex was released.
            auto it = firstDue();
            if (it == registrations.end()) {
                changed.wait(lock);
                continue;
            }
            const double ahead = it->second.due - now();
            if (ahead > 0) {
                // A paused clock holds what lies ahead; what is due now still runs.
                if (rate <= 0) {
                    changed.wait(lock);
                } else {
                    // Converts media time to real time: 3 seconds ahead at rate 2 is a wait of 1.5
                    // seconds. A change to the registrations or the rate ends the wait early.
                    changed.wait_for(lock, std::chrono::duration<double>(ahead / rate));
                }
                continue;
            }
            call(lock, it);
        }
    }
};

class SystemClock : public MvClock {
public:
    SystemClock() : core_(std::make_shared<SystemCore>()) {
        // The thread holds its own reference to the core, so the core can outlive this object.
        thread_ = std::thread([core = core_] { core->run(); });
    }
    ~SystemClock() override { stop(); }

    void getTime(MvTime* out) const override {
        std::lock_guard<std::mutex> lock(core_->mutex);
        *out = MvTime(core_->now());
    }
    int registerCallback(Callback callback, const MvTime& interval, uint32_t* handle,
                         void* data) override {
        return core_->add(callback, interval, handle, data);
    }
    int setInterval(uint32_t handle, const MvTime& interval) override {
        return core_->rearm(handle, interval);
    }
    void cancel(uint32_t handle) override { core_->remove(handle); }
    void setRate(double rate) override { core_->setRate(rate); }
    double getRate() const override {
        std::lock_guard<std::mutex> lock(core_->mutex);
        return core_->rate;
    }
    void stop() override {
        {
            std::lock_guard<std::mutex> lock(core_->mutex);
            core_->stopped = true;
            core_->changed.notify_all();
        }
        // Makes a repeated stop() harmless once the thread has been joined or detached, as from
        // the destructor.
        if (!thread_.joinable()) return;
        // A callback that stops its own clock cannot wait for itself; the
        // thread keeps the shared state alive until it has left.
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();
        } else {
            thread_.join();
        }
    }

private:
    std::shared_ptr<SystemCore> core_;
    std::thread thread_;
};

// ---- manual clock

struct ManualCore : ClockCore {
    double time = 0;
    double now() const override { return time; }
};

}  // namespace mvclock

using mvclock::Registration;

struct MvManualClock::Impl : mvclock::ManualCore {
    StepHook hook = nullptr;
    void* hookData = nullptr;

    // Time only moves forward. The hook gets the length of the step before time changes and runs
    // with the mutex held, so it must not call back into this clock.
    void moveTo(double t) {
        if (t <= time) return;
        if (hook) hook(t - time, hookData);
        time = t;
    }
};

MvManualClock::MvManualClock() : impl_(new Impl) {}
MvManualClock::~MvManualClock() = default;

void MvManualClock::getTime(MvTime* out) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    *out = MvTime(impl_->time);
}

int MvManualClock::registerCallback(Callback callback, const MvTime& interval, uint32_t* handle,
                                    void* data) {
    return impl_->add(callback, interval, handle, data);
}

int MvManualClock::setInterval(uint32_t handle, const MvTime& interval) {
    return impl_->rearm(handle, interval);
}

void MvManualClock::cancel(uint32_t handle) { impl_->remove(handle); }
void MvManualClock::setRate(double rate) { impl_->setRate(rate); }

double MvManualClock::getRate() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->rate;
}

void MvManualClock::stop() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stopped = true;
}

void MvManualClock::advance(double seconds) {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    // The target is fixed with the rate at the start: advance(1.5) at rate 2 moves media time by 3
    // seconds. A callback that changes the rate affects later calls only.
    const double target = impl_->time + (seconds > 0 ? seconds * impl_->rate : 0);
    for (auto& entry : impl_->registrations) entry.second.firedThisAdvance = false;
    while (!impl_->stopped) {
        // Searched again after each callback, which may have changed the registrations. One due at
        // 1.0 that re-arms itself with 0.5 fires at 1.0, 1.5 and 2.0 when time goes from 0 to 2.
        auto best = impl_->registrations.end();
        for (auto it = impl_->registrations.begin(); it != impl_->registrations.end(); ++it) {
            const Registration& r = it->second;
            if (!r.armed || r.due > target) continue;
            // Fired at 1.0 and re-armed with zero, it is due at 1.0 again; without this test the
            // loop would not end. It fires at the next advance().
            if (r.firedThisAdvance && r.due <= r.firedAt) continue;  // re-armed with no interval
            if (best == impl_->registrations.end() || r.due < best->second.due) best = it;
        }
        if (best == impl_->registrations.end()) break;
        // Time is moved to the due time first, so the callback reads that time and intervals it
        // sets count from it.
        impl_->moveTo(best->second.due);
        best->second.firedThisAdvance = true;
        best->second.firedAt = impl_->time;
        impl_->call(lock, best);
    }
    // Covers what remains after the last callback.
    impl_->moveTo(target);
}

void MvManualClock::setStepHook(StepHook hook, void* data) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->hook = hook;
    impl_->hookData = data;
}

std::unique_ptr<MvClock> MvCreateSystemClock() { return std::make_unique<mvclock::SystemClock>(); }
