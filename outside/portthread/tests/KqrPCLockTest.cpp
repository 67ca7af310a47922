/*
 * Runs one consumer thread against the test thread as producer, checking that a claim blocks until
 * enough units exist and that a waiting consumer lets the producer in. The atomics tell the test
 * how far the consumer has got without taking the lock.
 */
#include <portthread/KqrPCLock.h>

#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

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
    ASSERT_TRUE(testsupport::waitUntil([&] { return started.load(); }, 5s));
    lock.claimProducerLock();
    lock.releaseProducerLock(1);
    EXPECT_FALSE(testsupport::waitUntil([&] { return consumed.load(); }, 100ms))
        << "one unit is not two";
    lock.claimProducerLock();
    lock.releaseProducerLock(1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return consumed.load(); }, 5s));
    consumer.join();
    // Two units released less one consumed leaves 1. Claiming for 0 units takes the lock without
    // needing any, so the count can be read.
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
        // Set while the consumer still holds the lock, so the producer's claim below cannot go
        // through, and its signal cannot come, before the wait has begun.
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
