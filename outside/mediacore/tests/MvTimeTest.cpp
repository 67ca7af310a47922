/*
 * Checks how a time given in seconds as a double is split into whole seconds and microseconds, and
 * joined again.
 */
#include <mediacore/MvTime.h>

#include <gtest/gtest.h>

namespace {

TEST(MvTimeTest, SplitsSecondsAndMicroseconds) {
    struct Case {
        double in;
        // Seconds are rounded down so that microseconds stay positive: -0.25 is -1 s and 750000.
        // 0.9999996 rounds to a full second and carries over, and 1e12 stops at the largest 32-bit
        // value.
        int32_t seconds, micros;
    } cases[] = {
        {1.5, 1, 500000}, {-0.25, -1, 750000}, {0.9999996, 1, 0}, {0, 0, 0}, {1e12, 2147483647, 0}};
    for (const Case& c : cases) {
        MvTime t(c.in);
        EXPECT_EQ(t.seconds, c.seconds) << c.in;
        EXPECT_EQ(t.microseconds, c.micros) << c.in;
    }
    EXPECT_DOUBLE_EQ(MvTime(2.25).toSeconds(), 2.25);
}

}  // namespace
