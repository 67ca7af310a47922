// A size sway as a published page plays it: its looping clock of 2.5 s
// scales the asset's contents as a sine of the cycle on the checked axes,
// and the stop puts them back.

#include "MotionWorldFixture.h"

namespace {

class SizeSwayWorldTest : public MotionWorldFixture {};

TEST_F(SizeSwayWorldTest, FollowsItsCycleAndRestsWhenStopped) {
    ASSERT_TRUE(open({"sizeSwayProto.wrl"},
                     "DEF ASSET Transform { children DEF SWAY SizeSway { waver 0.4 zcheck 0 "
                     "children Shape { geometry Box {} } } }\n"
                     "DEF CLOCK MasterClock { loop TRUE cycleInterval 2.5 fixedDurationFlag TRUE "
                     "fixedDuration 4 }\n"
                     "ROUTE SWAY.start_changed TO CLOCK.start\n"
                     "ROUTE CLOCK.stopTime TO SWAY.stop\n"
                     "ROUTE CLOCK.fraction TO SWAY.set_fraction\n"
                     "ROUTE CLOCK.dampFraction TO SWAY.set_damping\n",
                     "SWAY.start"))
        << logText();
    struct Step {
        double t;
        float size;
    };
    for (const Step& s :
         {Step{0, 1}, Step{0.625, 1.4f}, Step{1.25, 1}, Step{1.875, 0.6f}, Step{3.125, 1.4f}}) {
        frame(s.t);
        const auto scale = floats("SWAY", "scale", true);
        EXPECT_NEAR(scale[0], s.size, 1e-4f) << "t " << s.t << "\n" << logText();
        EXPECT_NEAR(scale[1], s.size, 1e-4f) << "t " << s.t;
        EXPECT_FLOAT_EQ(scale[2], 1) << "t " << s.t;
    }
    frame(4.5);
    const auto rest = floats("SWAY", "scale", true);
    EXPECT_FLOAT_EQ(rest[0], 1);
    EXPECT_FLOAT_EQ(rest[1], 1);
}

}  // namespace
