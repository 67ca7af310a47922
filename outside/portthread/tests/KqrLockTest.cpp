#include <portthread/KqrGateLock.h>
#include <portthread/KqrMutex.h>
#include <portthread/KqrPCLock.h>
#include <portthread/KqrSyncLock.h>
#include <portthread/KqrThreadManager.h>
#include <portthread/KqrWaitNotify.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

TEST(KqrPCLock, ConsumerWaitsForUnitsAndConsumesThem) {
    KqrPCLock lock;
    std::atomic<bool> consumed{false};
    std::thread consumer([&] {
        lock.claimConsumerLock(2);
        EXPECT_EQ(lock.units(), 2u);
        lock.releaseConsumerLock(1);
        consumed = true;
    });
    lock.claimProducerLock();
    lock.releaseProducerLock(1);
    EXPECT_FALSE(consumed);
    lock.claimProducerLock();
    lock.releaseProducerLock(1);
    consumer.join();
    EXPECT_TRUE(consumed);
    lock.claimConsumerLock(0);
    EXPECT_EQ(lock.units(), 1u);
    lock.releaseConsumerLock(5);  // never below zero
    lock.claimConsumerLock(0);
    EXPECT_EQ(lock.units(), 0u);
    lock.releaseLockNoSignal();
}

TEST(KqrPCLock, WaitForSignalWakesOnAnEmptyRelease) {
    KqrPCLock lock;
    std::atomic<bool> waiting{false}, woke{false};
    std::thread consumer([&] {
        lock.claimConsumerLock(0);
        waiting = true;
        lock.waitForSignal();
        woke = true;
        lock.releaseLockNoSignal();
    });
    while (!waiting) std::this_thread::yield();
    lock.claimProducerLock();  // only possible once the consumer waits
    lock.releaseProducerLock(0);
    consumer.join();
    EXPECT_TRUE(woke);
}

TEST(KqrGateLock, PassesOnlyWhileOpen) {
    std::unique_ptr<KqrGateLock> gate(KqrGateLock::create());
    EXPECT_EQ(gate->wait(0), kKqrTimedOut);
    std::thread opener([&] { gate->open(); });
    EXPECT_EQ(gate->wait(-1), 0u);
    opener.join();
    EXPECT_EQ(gate->wait(0), 0u) << "stays open for later waiters";
    gate->close();
    EXPECT_EQ(gate->wait(1), kKqrTimedOut);
}

TEST(KqrSyncLock, OneSignalLetsOneWaitThrough) {
    std::unique_ptr<KqrSyncLock> sync(KqrSyncLock::create());
    EXPECT_EQ(sync->wait(0), kKqrTimedOut);
    sync->signal();
    EXPECT_EQ(sync->wait(-1), 0u);
    EXPECT_EQ(sync->wait(0), kKqrTimedOut);
}

TEST(KqrMutex, OwnerMayLockAgain) {
    std::unique_ptr<KqrMutex> mutex(KqrMutex::create());
    mutex->lock();
    mutex->lock();
    mutex->unlock();
    std::atomic<bool> got{false};
    std::thread other([&] {
        mutex->lock();
        got = true;
        mutex->unlock();
    });
    EXPECT_FALSE(got);
    mutex->unlock();
    other.join();
    EXPECT_TRUE(got);
}

TEST(KqrWaitNotify, WaiterSeesTheFlagSetBeforeNotify) {
    KqrWaitNotify monitor;
    bool flag = false;
    std::thread notifier([&] {
        monitor.lock();
        flag = true;
        monitor.notify();
        monitor.unlock();
    });
    monitor.lock();
    while (!flag) monitor.wait(-1);
    monitor.unlock();
    notifier.join();
    monitor.lock();
    monitor.wait(1);  // times out, holds the lock again
    monitor.unlock();
}

}  // namespace
