/*
 * Checks that KqrMutex counts its owner's locks: after two locks and one unlock another thread is
 * still kept out, and it gets in after the second unlock.
 */
#include <portthread/KqrMutex.h>

#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(KqrMutexTest, OwnerMayLockAgainAndOthersWaitForTheLastUnlock) {
    std::unique_ptr<KqrMutex> mutex(KqrMutex::create());
    mutex->lock();
    mutex->lock();
    mutex->unlock();
    std::atomic<bool> trying{false}, got{false};
    std::thread other([&] {
        trying = true;
        mutex->lock();
        got = true;
        mutex->unlock();
    });
    // Makes sure the other thread is running, so that the short wait below tests the lock and not
    // a slow start.
    ASSERT_TRUE(testsupport::waitUntil([&] { return trying.load(); }, 5s));
    EXPECT_FALSE(testsupport::waitUntil([&] { return got.load(); }, 100ms)) << "still locked once";
    mutex->unlock();
    EXPECT_TRUE(testsupport::waitUntil([&] { return got.load(); }, 5s));
    other.join();
}

}  // namespace
