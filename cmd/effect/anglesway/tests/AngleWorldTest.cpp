// The angle sway and angle shake as a published page plays them: started
// by an on-load initiator, their looping clock drives the PROTO through
// the effect's routes.

#include "MotionWorldFixture.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

class AngleWorldTest : public MotionWorldFixture {
protected:
    static std::string routes(const char* own, bool shake) {
        std::string text = std::string("ROUTE ") + own +
                           ".start_changed TO CLOCK.start\n"
                           "ROUTE CLOCK.stopTime TO " +
                           own + ".stop\nROUTE CLOCK.fraction TO " + own + ".set_fraction\n";
        if (shake) text += std::string("ROUTE CLOCK.fraction TO ") + own + ".swapKeyValues\n";
        return text + "ROUTE CLOCK.dampFraction TO " + own + ".set_damping\n";
    }
    // The signed turn about y of a rotation (axis, angle).
    static float turnAboutY(const std::array<float, 4>& r) {
        EXPECT_NEAR(std::fabs(r[3]) < 1e-6f ? 0 : std::fabs(r[0]) + std::fabs(r[2]), 0, 1e-4);
        return r[1] * r[3];
    }
};

// 0.5 rad about y over a 2.5 s cycle: +0.5 at a quarter, -0.5 at three
// quarters; unturned once stopped.
TEST_F(AngleWorldTest, SwayTurnsThroughItsRangeAndRestsWhenStopped) {
    ASSERT_TRUE(open({"angleSwayProto.wrl"},
                     "DEF ASSET Transform { children DEF SWAY AngleSway { range 0.5 xyztoggle 1 "
                     "children Shape { geometry Box {} } } }\n"
                     "DEF CLOCK MasterClock { loop TRUE cycleInterval 2.5 fixedDurationFlag TRUE "
                     "fixedDuration 3 }\n" +
                         routes("SWAY", false),
                     "SWAY.start"))
        << logText();
    for (double t : {0.3, 0.625, 1.25, 1.875}) {
        frame(t);
        const double expected = 0.5 * std::sin(2 * std::numbers::pi * t / 2.5);
        EXPECT_NEAR(turnAboutY(floats("SWAY", "rotation", true)), expected, 1e-4) << "t " << t;
    }
    frame(3.1);
    EXPECT_NEAR(floats("SWAY", "rotation", true)[3], 0, 1e-6);
}

// Checked about y alone, the shake's turns stay about y within the range.
TEST_F(AngleWorldTest, ShakeTurnsWithinItsRangeAboutTheCheckedAxis) {
    ASSERT_TRUE(open({"angleShakeProto.wrl"},
                     "DEF ASSET Transform { children DEF SHAKE AngleShake { range 0.25 xcheck 0 "
                     "ycheck 1 zcheck 0 smoothness 8 children Shape { geometry Box {} } } }\n"
                     "DEF CLOCK MasterClock { loop TRUE cycleInterval 2 fixedDurationFlag TRUE "
                     "fixedDuration 3 }\n" +
                         routes("SHAKE", true),
                     "SHAKE.start"))
        << logText();
    bool turned = false;
    for (int i = 1; i < 30; ++i) {
        frame(0.1 * i);
        const float turn = turnAboutY(floats("SHAKE", "rotation", true));
        EXPECT_LE(std::fabs(turn), 0.25f + 1e-5f) << i;
        if (turn != 0) turned = true;
    }
    EXPECT_TRUE(turned);
    frame(3.2);
    EXPECT_NEAR(floats("SHAKE", "rotation", true)[3], 0, 1e-6);
}

}  // namespace
