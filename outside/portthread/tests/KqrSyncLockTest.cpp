/*
 * Checks that a signal sent before anyone waits is kept, and that a single wait uses it up.
 */
#include <portthread/KqrSyncLock.h>
#include <portthread/KqrThreadManager.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(KqrSyncLockTest, OneSignalLetsOneWaitThrough) {
    std::unique_ptr<KqrSyncLock> sync(KqrSyncLock::create());
    EXPECT_EQ(sync->wait(0), kKqrTimedOut);
    sync->signal();
    EXPECT_EQ(sync->wait(-1), 0u);
    EXPECT_EQ(sync->wait(0), kKqrTimedOut);
}

}  // namespace
