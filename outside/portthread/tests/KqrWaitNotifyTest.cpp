/*
 * Checks from two threads that wait gives the lock up while it sleeps and holds it again when it
 * returns. In each test the second thread needs the lock to get on, so its progress shows whether
 * the first one holds it.
 */
#include <portthread/KqrWaitNotify.h>

#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(KqrWaitNotifyTest, WaitLetsTheNotifierInAndWakesOnItsNotify) {
    KqrWaitNotify monitor;
    // A plain bool is enough, since both threads touch it only while they hold the monitor.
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
    EXPECT_LT(waited, 4s) << "woken by the notify, not by the time-out";
    monitor.unlock();
    notifier.join();
}

TEST(KqrWaitNotifyTest, TimedWaitEndsHoldingTheLock) {
    KqrWaitNotify monitor;
    monitor.lock();
    monitor.wait(1);
    std::atomic<bool> got{false};
    std::thread other([&] {
        monitor.lock();
        got = true;
        monitor.unlock();
    });
    // Nobody notified, so the wait ended by time-out, yet it took the lock back: the other thread
    // stays blocked until the unlock below.
    EXPECT_FALSE(testsupport::waitUntil([&] { return got.load(); }, 100ms));
    monitor.unlock();
    EXPECT_TRUE(testsupport::waitUntil([&] { return got.load(); }, 5s));
    other.join();
}

}  // namespace
