/*
 * Checks that a closed gate times out, that open() lets in a waiter on another thread and later
 * ones, and that close() shuts it again.
 */
#include <portthread/KqrGateLock.h>
#include <portthread/KqrThreadManager.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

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

}  // namespace
