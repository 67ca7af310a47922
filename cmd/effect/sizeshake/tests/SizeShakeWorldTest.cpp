// A size shake as a published page plays it: started by an on-load
// initiator, its looping clock scales the asset's contents at random
// within the jitter on the checked axes, and the stop puts them back.

#include "MotionWorldFixture.h"

namespace {

class SizeShakeWorldTest : public MotionWorldFixture {};

TEST_F(SizeShakeWorldTest, ScalesWithinTheJitterOnCheckedAxesAndRestsWhenStopped) {
    ASSERT_TRUE(open({"sizeShakeProto.wrl"},
                     "DEF ASSET Transform { children DEF SHAKE SizeShake { jitter 0.5 "
                     "smoothness 8 ycheck 0 children Shape { geometry Box {} } } }\n"
                     "DEF CLOCK MasterClock { loop TRUE cycleInterval 2 fixedDurationFlag TRUE "
                     "fixedDuration 5 }\n"
                     "ROUTE SHAKE.start_changed TO CLOCK.start\n"
                     "ROUTE CLOCK.stopTime TO SHAKE.stop\n"
                     "ROUTE CLOCK.fraction TO SHAKE.set_fraction\n"
                     "ROUTE CLOCK.fraction TO SHAKE.swapKeyValues\n"
                     "ROUTE CLOCK.dampFraction TO SHAKE.set_damping\n",
                     "SHAKE.start"))
        << logText();
    bool moved = false;
    for (int step = 0; step <= 45; ++step) {
        const double t = step * 0.1;
        frame(t);
        const auto s = floats("SHAKE", "scale", true);
        EXPECT_GE(s[0], 0.5f - 1e-4f) << "t " << t << "\n" << logText();
        EXPECT_LE(s[0], 1.5f + 1e-4f) << "t " << t;
        EXPECT_FLOAT_EQ(s[1], 1) << "t " << t;
        EXPECT_GE(s[2], 0.5f - 1e-4f) << "t " << t;
        EXPECT_LE(s[2], 1.5f + 1e-4f) << "t " << t;
        moved = moved || s[0] != 1 || s[2] != 1;
    }
    EXPECT_TRUE(moved);
    frame(5.5);
    const auto rest = floats("SHAKE", "scale", true);
    EXPECT_FLOAT_EQ(rest[0], 1);
    EXPECT_FLOAT_EQ(rest[2], 1);
}

}  // namespace
