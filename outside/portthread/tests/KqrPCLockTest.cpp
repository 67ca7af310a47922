#include <portthread/KqrPCLock.h>

#include "BoundedWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using locktest::within;
using namespace std::chrono_literals;

TEST(KqrPCLockTest, ConsumerWaitsForUnitsAndConsumesThem) {
    KqrPCLock lock;
    std::atomic<bool> started{false}, consumed{false};
    std::thread consumer([&] {
        started = true;
        lock.claimConsumerLock(2);
        EXPECT_EQ(lock.units(), 2u);
        lock.releaseConsumerLock(1);
        consumed = true;
    });
    ASSERT_TRUE(within(5s, [&] { return started.load(); }));
    lock.claimProducerLock();
    lock.releaseProducerLock(1);
    EXPECT_FALSE(within(100ms, [&] { return consumed.load(); })) << "one unit is not two";
    lock.claimProducerLock();
    lock.releaseProducerLock(1);
    EXPECT_TRUE(within(5s, [&] { return consumed.load(); }));
    consumer.join();
    lock.claimConsumerLock(0);
    EXPECT_EQ(lock.units(), 1u);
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

}  // namespace
