/*
 * Checks the version reported and the edges of the accepted range: 1.0 and 1.15 pass, while 1.16,
 * 2.0 and a negative minor fail.
 */
#include <portbasic/KqrVersion.h>

#include <gtest/gtest.h>

namespace {

TEST(KqrVersionTest, CompatibleUpToTheInstalledMinorVersion) {
    int major = 0, minor = 0;
    KqrGetVersion(&major, &minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 15);
    EXPECT_NE(KqrCheckVersion(1, 15), 0);
    EXPECT_NE(KqrCheckVersion(1, 0), 0);
    EXPECT_EQ(KqrCheckVersion(1, 16), 0);
    EXPECT_EQ(KqrCheckVersion(2, 0), 0);
    EXPECT_EQ(KqrCheckVersion(1, -1), 0);
}

}  // namespace
