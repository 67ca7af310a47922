/*
 * Checks which versions the library says it is compatible with and which system levels it reports,
 * both by default and when overridden.
 */
#include <mediacore/MvVersion.h>

#include <gtest/gtest.h>

namespace {

TEST(MvVersionTest, CompatibleWithOneSixAndMediaLayersAnswerOurLevels) {
    EXPECT_NE(MvCheckVersion(1, 6), 0);
    EXPECT_EQ(MvCheckVersion(1, 7), 0);
    EXPECT_EQ(MvCheckVersion(2, 0), 0);
    int major, minor;
    MvGetVersion(&major, &minor);
    EXPECT_EQ(major * 100 + minor, 106);

    // The values start at 9 so that one left unwritten cannot pass for the expected 0.
    uint32_t dx = 9, win = 9, am = 9;
    GetDXAndWin32Version(&dx, &win, &am);
    EXPECT_GT(dx, 0x200u) << "movies are tried above 0x200";
    EXPECT_GE(dx, 0x300u) << "the player keeps its full sound model from 0x300";
    EXPECT_EQ(am, 0u) << "no movie decoder";
    // The first argument turns the override on. It outlasts the call, so the test ends by turning
    // it off again.
    MvOverrideSystemVersions(1, 0x200, 0x400, 1);
    GetDXAndWin32Version(&dx, &win, &am);
    EXPECT_EQ(dx, 0x200u);
    EXPECT_EQ(am, 1u);
    MvOverrideSystemVersions(0, 0, 0, 0);
}

}  // namespace
