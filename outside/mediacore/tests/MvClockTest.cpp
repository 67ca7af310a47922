/*
 * Tests the clocks that drive timed callbacks. The manual clock moves only when advance is called,
 * so Recorder can check exact call times on the test's own thread. The system clock calls from a
 * thread of its own, so Signal guards its count with a mutex and the tests wait for it with a
 * limit. Both clocks call once per arming, and setInterval on the same handle arms again.
 */
#include <mediacore/MvClock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Records (handle, time of call) and optionally re-arms.
struct Recorder {
    MvClock* clock = nullptr;
    // Zero does re-arm, which is why the value for off is negative.
    double rearm = -1;  // < 0: do not re-arm
    std::vector<std::pair<uint32_t, double>> calls;

    // Reads the time and re-arms from inside the call, so the clock must allow both there. The
    // clock pointer has to be set before the callback can fire.
    static void callback(uint32_t handle, void* data) {
        auto* self = static_cast<Recorder*>(data);
        MvTime now;
        self->clock->getTime(&now);
        self->calls.push_back({handle, now.toSeconds()});
        if (self->rearm >= 0) self->clock->setInterval(handle, MvTime(self->rearm));
    }
};

TEST(MvManualClockTest, CallsDueCallbacksInOrderAtTheirTimes) {
    MvManualClock clock;
    Recorder late, early;
    late.clock = early.clock = &clock;
    uint32_t lateHandle = 0, earlyHandle = 0;
    // Registered in reverse of the due order, so registration order cannot pass for time order.
    ASSERT_EQ(clock.registerCallback(Recorder::callback, MvTime(0.5), &lateHandle, &late), 1);
    ASSERT_EQ(clock.registerCallback(Recorder::callback, MvTime(0.2), &earlyHandle, &early), 1);
    EXPECT_NE(lateHandle, earlyHandle);
    clock.advance(0.1);
    EXPECT_TRUE(late.calls.empty() && early.calls.empty());
    // One step from 0.1 to 1.0 passes both due times, yet each callback must see its own time, 0.2
    // or 0.5, and not the end of the step.
    clock.advance(0.9);
    ASSERT_EQ(early.calls.size(), 1u);
    ASSERT_EQ(late.calls.size(), 1u);
    EXPECT_NEAR(early.calls[0].second, 0.2, 1e-6);
    EXPECT_NEAR(late.calls[0].second, 0.5, 1e-6);
    clock.advance(5);
    EXPECT_EQ(late.calls.size(), 1u) << "one call per arming";
    MvTime now;
    clock.getTime(&now);
    // 0.1 + 0.9 + 5 makes 6.0.
    EXPECT_NEAR(now.toSeconds(), 6.0, 1e-6);
}

TEST(MvManualClockTest, PeriodicRearmingFiresEveryPeriod) {
    MvManualClock clock;
    Recorder r;
    r.clock = &clock;
    r.rearm = 1.0 / 12;
    uint32_t handle;
    clock.registerCallback(Recorder::callback, MvTime(1.0 / 12), &handle, &r);
    // Twelve periods of 1/12 add up to one second; the extra 1e-7 keeps rounding from pushing the
    // twelfth call past the end.
    clock.advance(1.0 + 1e-7);
    EXPECT_EQ(r.calls.size(), 12u);

    Recorder zero;
    zero.clock = &clock;
    zero.rearm = 0;
    clock.registerCallback(Recorder::callback, MvTime(0), &handle, &zero);
    // A callback that re-arms with zero is due again at once; serving it within the same advance
    // would never end.
    clock.advance(0);
    EXPECT_EQ(zero.calls.size(), 1u) << "re-armed without interval: next advance";
    clock.advance(0);
    EXPECT_EQ(zero.calls.size(), 2u);
}

TEST(MvManualClockTest, RateScalesTimeAndZeroPauses) {
    MvManualClock clock;
    Recorder r;
    r.clock = &clock;
    uint32_t handle;
    clock.registerCallback(Recorder::callback, MvTime(1), &handle, &r);
    clock.setRate(0);
    // At rate 0 these ten seconds add nothing to the clock's time, so the callback due at 1 stays
    // pending.
    clock.advance(10);
    EXPECT_TRUE(r.calls.empty());
    clock.setRate(-3);
    EXPECT_EQ(clock.getRate(), 0);
    clock.setRate(2);
    // 0.6 at rate 2 moves the clock by 1.2, past the due time of 1.
    clock.advance(0.6);
    ASSERT_EQ(r.calls.size(), 1u);
    MvTime now;
    clock.getTime(&now);
    EXPECT_NEAR(now.toSeconds(), 1.2, 1e-6);
}

TEST(MvManualClockTest, CancelAndStopEndCalls) {
    MvManualClock clock;
    Recorder r;
    r.clock = &clock;
    uint32_t handle;
    clock.registerCallback(Recorder::callback, MvTime(0.1), &handle, &r);
    clock.cancel(handle);
    // A cancelled handle cannot be armed again.
    EXPECT_EQ(clock.setInterval(handle, MvTime(0.1)), 0);
    clock.advance(1);
    EXPECT_TRUE(r.calls.empty());
    clock.stop();
    EXPECT_EQ(clock.registerCallback(Recorder::callback, MvTime(0.1), &handle, &r), 0);
    EXPECT_EQ(clock.registerCallback(nullptr, MvTime(0.1), &handle, &r), 0);
}

// Shared between the clock's thread and the test's, so calls and thread are written under the
// mutex.
struct Signal {
    std::mutex mutex;
    std::condition_variable cv;
    int calls = 0;
    std::thread::id thread;
    // True once n calls came, false when the limit passes first.
    bool waitFor(int n, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate counts total calls, so a call made before the wait began is not missed.
        return cv.wait_for(lock, limit, [&] { return calls >= n; });
    }
    static void callback(uint32_t, void* data) {
        auto* self = static_cast<Signal*>(data);
        std::lock_guard<std::mutex> lock(self->mutex);
        ++self->calls;
        self->thread = std::this_thread::get_id();
        self->cv.notify_all();
    }
};

TEST(MvSystemClockTest, CallsOnItsOwnThreadAndRunsForward) {
    auto clock = MvCreateSystemClock();
    MvTime first, second;
    clock->getTime(&first);
    Signal signal;
    uint32_t handle;
    ASSERT_EQ(clock->registerCallback(Signal::callback, MvTime(0.005), &handle, &signal), 1);
    ASSERT_TRUE(signal.waitFor(1));
    EXPECT_NE(signal.thread, std::this_thread::get_id());
    clock->getTime(&second);
    // Slightly under the 5 ms interval, to leave room for rounding.
    EXPECT_GE(second.toSeconds() - first.toSeconds(), 0.004);
    ASSERT_EQ(clock->setInterval(handle, MvTime(0)), 1);
    EXPECT_TRUE(signal.waitFor(2));
}

TEST(MvSystemClockTest, RateZeroHoldsCallbacksUntilResumed) {
    auto clock = MvCreateSystemClock();
    clock->setRate(0);
    Signal signal;
    uint32_t handle;
    clock->registerCallback(Signal::callback, MvTime(0.001), &handle, &signal);
    MvTime before, after;
    clock->getTime(&before);
    // A hundred times the interval: a running clock would have called.
    EXPECT_FALSE(signal.waitFor(1, std::chrono::milliseconds(100)));
    clock->getTime(&after);
    // Exact equality is meant: a paused clock must not move at all.
    EXPECT_EQ(after.toSeconds(), before.toSeconds());
    clock->setRate(1);
    EXPECT_TRUE(signal.waitFor(1));

    // What is due now still runs while paused: the core's notices use it.
    clock->setRate(0);
    ASSERT_EQ(clock->setInterval(handle, MvTime(0)), 1);
    EXPECT_TRUE(signal.waitFor(2));
}

TEST(MvSystemClockTest, CancelWaitsForACallInProgress) {
    auto clock = MvCreateSystemClock();
    // Declared after the clock and so destroyed before it; no callback may still be running by
    // then.
    struct Slow {
        std::atomic<bool> entered{false}, left{false};
        static void callback(uint32_t, void* data) {
            auto* self = static_cast<Slow*>(data);
            self->entered = true;
            // Gives cancel time to arrive in mid-call; if it returned without waiting, left would
            // still be false.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            self->left = true;
        }
    } slow;
    uint32_t handle;
    clock->registerCallback(Slow::callback, MvTime(0), &handle, &slow);
    while (!slow.entered) std::this_thread::yield();
    clock->cancel(handle);
    EXPECT_TRUE(slow.left);
    clock->stop();
    EXPECT_EQ(clock->registerCallback(Slow::callback, MvTime(0), &handle, &slow), 0);
}

}  // namespace
