/*
 * Checks both ways out of waitUntil: a flag set by another thread, and a condition that stays
 * false.
 */
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

TEST(WaitUntilTest, AnswersWhenTheConditionComesOrTheTimeRunsOut) {
    std::atomic<bool> set{false};
    std::thread setter([&] { set = true; });
    // The limit is generous for slow machines and costs nothing, as the wait ends once the flag is
    // seen.
    EXPECT_TRUE(testsupport::waitUntil([&] { return set.load(); }, 10s));
    setter.join();

    const ::testing::AssertionResult never = testsupport::waitUntil([] { return false; }, 20ms);
    EXPECT_FALSE(never);
    EXPECT_STREQ(never.message(), "still false after waiting 20 ms");
}
