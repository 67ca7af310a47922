/*
 * Tests the lock classes with real threads. To show that a thread is held back, a test first waits
 * until that thread reports it is running, then watches for a short while that its flag stays
 * unset. To show that it gets through, the test does the step that should free it and waits for
 * the flag with a generous limit. The flags shared outside a lock are atomic.
 */
#include <portthread/KqrGateLock.h>
#include <portthread/KqrMutex.h>
#include <portthread/KqrPCLock.h>
#include <portthread/KqrSyncLock.h>
#include <portthread/KqrThreadManager.h>
#include <portthread/KqrWaitNotify.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// True once `done` holds, false when `limit` passes first. A short limit
// gives another thread the chance to do what it must not; a long one bounds
// what it must do, so a broken lock fails instead of hanging.
template <class Condition>
bool within(std::chrono::milliseconds limit, Condition done) {
    // The steady clock does not jump when the system time is set. `done` is tested before the
    // deadline, so it is asked at least once even with a limit of 0.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(KqrPCLockTest, ConsumerWaitsForUnitsAndConsumesThem) {
    KqrPCLock lock;
    std::atomic<bool> started{false}, consumed{false};
    std::thread consumer([&] {
        started = true;
        // Needs both units, which the main thread adds one at a time, but consumes only one of
        // them.
        lock.claimConsumerLock(2);
        EXPECT_EQ(lock.units(), 2u);
        lock.releaseConsumerLock(1);
        consumed = true;
    });
    // Without this the check below could hold merely because the consumer had not begun.
    ASSERT_TRUE(within(5s, [&] { return started.load(); }));
    lock.claimProducerLock();
    lock.releaseProducerLock(1);
    EXPECT_FALSE(within(100ms, [&] { return consumed.load(); })) << "one unit is not two";
    lock.claimProducerLock();
    lock.releaseProducerLock(1);
    EXPECT_TRUE(within(5s, [&] { return consumed.load(); }));
    consumer.join();
    lock.claimConsumerLock(0);
    // Two units were added and one consumed, so one is left.
    EXPECT_EQ(lock.units(), 1u);
    // Asks for 5 with only 1 there; the count must stop at 0 instead of wrapping round.
    lock.releaseConsumerLock(5);  // never below zero
    lock.claimConsumerLock(0);
    EXPECT_EQ(lock.units(), 0u);
    lock.releaseLockNoSignal();
}

TEST(KqrPCLockTest, WaitForSignalWakesOnAnEmptyRelease) {
    KqrPCLock lock;
    std::atomic<bool> waiting{false}, woke{false};
    std::thread consumer([&] {
        lock.claimConsumerLock(0);
        // Set while the lock is held, so the main thread's claim has to wait until waitForSignal()
        // gives the lock up. The release that follows is then sure to count as a new signal.
        waiting = true;
        lock.waitForSignal();
        woke = true;
        lock.releaseLockNoSignal();
    });
    while (!waiting) std::this_thread::yield();
    lock.claimProducerLock();  // only possible once the consumer waits
    // Adds no units; the signal alone must wake the consumer.
    lock.releaseProducerLock(0);
    consumer.join();
    EXPECT_TRUE(woke);
}

TEST(KqrGateLockTest, PassesOnlyWhileOpen) {
    std::unique_ptr<KqrGateLock> gate(KqrGateLock::create());
    EXPECT_EQ(gate->wait(0), kKqrTimedOut);
    std::thread opener([&] { gate->open(); });
    EXPECT_EQ(gate->wait(-1), 0u);
    opener.join();
    EXPECT_EQ(gate->wait(0), 0u) << "stays open for later waiters";
    gate->close();
    EXPECT_EQ(gate->wait(1), kKqrTimedOut);
}

TEST(KqrSyncLockTest, OneSignalLetsOneWaitThrough) {
    std::unique_ptr<KqrSyncLock> sync(KqrSyncLock::create());
    EXPECT_EQ(sync->wait(0), kKqrTimedOut);
    sync->signal();
    EXPECT_EQ(sync->wait(-1), 0u);
    // The wait before took the signal, so none is left for this one.
    EXPECT_EQ(sync->wait(0), kKqrTimedOut);
}

TEST(KqrMutexTest, OwnerMayLockAgainAndOthersWaitForTheLastUnlock) {
    std::unique_ptr<KqrMutex> mutex(KqrMutex::create());
    mutex->lock();
    mutex->lock();
    // Two locks and one unlock leave the mutex held once, which must still keep other threads out.
    mutex->unlock();
    std::atomic<bool> trying{false}, got{false};
    std::thread other([&] {
        trying = true;
        mutex->lock();
        got = true;
        mutex->unlock();
    });
    ASSERT_TRUE(within(5s, [&] { return trying.load(); }));
    EXPECT_FALSE(within(100ms, [&] { return got.load(); })) << "still locked once";
    // The last unlock: from here the other thread can get in.
    mutex->unlock();
    EXPECT_TRUE(within(5s, [&] { return got.load(); }));
    other.join();
}

TEST(KqrWaitNotifyTest, WaitLetsTheNotifierInAndWakesOnItsNotify) {
    KqrWaitNotify monitor;
    // A plain bool is enough, as both threads touch it only while they hold the monitor.
    bool flag = false;
    monitor.lock();
    // The notifier can set the flag only while the waiter waits, since only
    // waiting gives the lock up.
    std::thread notifier([&] {
        monitor.lock();
        flag = true;
        monitor.notify();
        monitor.unlock();
    });
    const auto start = std::chrono::steady_clock::now();
    while (!flag && std::chrono::steady_clock::now() - start < 5s) monitor.wait(5000);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(flag);
    // A missed notify would take the full 5 s of the wait, well beyond this bound, even though the
    // flag might be set by then.
    EXPECT_LT(waited, 4s) << "woken by the notify, not by the time-out";
    // Comes before the join: a notifier still blocked in lock() could not end while this thread
    // holds the monitor.
    monitor.unlock();
    notifier.join();
}

TEST(KqrWaitNotifyTest, TimedWaitEndsHoldingTheLock) {
    KqrWaitNotify monitor;
    monitor.lock();
    // Nobody notifies, so this ends by time-out or by a stray wake-up; either way the lock must be
    // held again.
    monitor.wait(1);
    std::atomic<bool> got{false};
    std::thread other([&] {
        monitor.lock();
        got = true;
        monitor.unlock();
    });
    // The other thread would get in here if wait() had returned without the lock.
    EXPECT_FALSE(within(100ms, [&] { return got.load(); }));
    monitor.unlock();
    EXPECT_TRUE(within(5s, [&] { return got.load(); }));
    other.join();
}

}  // namespace
