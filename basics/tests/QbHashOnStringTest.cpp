#include <basics/QbHashOnString.h>

#include <gtest/gtest.h>

namespace {

TEST(QbHashOnStringTest, MatchesTheStoredHashes) {
    QbHashOnString h;
    EXPECT_EQ(h(QbString("abc")), 26499u);
    EXPECT_EQ(h(QbString()), 0u);
    // Long texts fold the top bits back in and stay below 2^28.
    EXPECT_LT(h(QbString("a rather long string that overflows")), 1u << 28);
}

}  // namespace
