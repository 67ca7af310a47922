#include <portthread/KqrMutex.h>

#include "BoundedWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using locktest::within;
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
    ASSERT_TRUE(within(5s, [&] { return trying.load(); }));
    EXPECT_FALSE(within(100ms, [&] { return got.load(); })) << "still locked once";
    mutex->unlock();
    EXPECT_TRUE(within(5s, [&] { return got.load(); }));
    other.join();
}

}  // namespace
