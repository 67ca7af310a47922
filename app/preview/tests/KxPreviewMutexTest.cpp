// The preview lock: re-entry from the holding thread is refused and logged,
// other threads wait for the holder.

#include <velorapreview/KxPreviewMutex.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

const char* const kRefusal =
    "KxPreviewMutex ERROR: Refusing lock since already locked by this thread.\n";

TEST(KxPreviewMutexTest, ASecondLockOnTheHoldingThreadIsRefusedAndTheFirstStillHolds) {
    KxPreviewMutex mutex;
    ASSERT_TRUE(mutex.lock());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mutex.lock());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kRefusal);

    // Still held: another thread waits until the one unlock.
    std::atomic<bool> entered{false};
    std::thread other([&] {
        EXPECT_TRUE(mutex.lock());
        entered = true;
        mutex.unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered);
    mutex.unlock();
    other.join();
    EXPECT_TRUE(entered);
    // Left exactly once more: this thread can take it again.
    EXPECT_TRUE(mutex.lock());
    mutex.unlock();
}

TEST(KxPreviewMutexTest, UnlockByAThreadThatDoesNotHoldItChangesNothing) {
    KxPreviewMutex mutex;
    ASSERT_TRUE(mutex.lock());
    std::thread([&] { mutex.unlock(); }).join();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mutex.lock());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kRefusal);
    mutex.unlock();
    mutex.unlock();  // not held: nothing
}

TEST(KxPreviewMutexTest, LockerHoldsForItsScopeAndRefusesTwiceAndWithoutMutex) {
    KxPreviewMutex mutex;
    {
        KxPreviewLocker locker(&mutex);
        ASSERT_TRUE(locker.lock());
        EXPECT_FALSE(locker.lock());  // already holding: no log either
        KxPreviewLocker nested(&mutex);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(nested.lock());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), kRefusal);
    }
    KxPreviewLocker none(nullptr);
    EXPECT_FALSE(none.lock());
    KxPreviewLocker again(&mutex);
    EXPECT_TRUE(again.lock());
}

}  // namespace
