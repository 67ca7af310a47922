// The shift sway and shift shake as a published page plays them: started
// by an on-load initiator, their clock (looping, with the effect's cycle)
// drives the PROTO through the effect's routes.

#include "MotionWorldFixture.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

class ShiftWorldTest : public MotionWorldFixture {
protected:
    // The clock and `own` joined as the effect joins them.
    static std::string routes(const char* own, bool shake) {
        std::string text = std::string("ROUTE ") + own +
                           ".start_changed TO CLOCK.start\n"
                           "ROUTE CLOCK.stopTime TO " +
                           own + ".stop\nROUTE CLOCK.fraction TO " + own + ".set_fraction\n";
        if (shake) text += std::string("ROUTE CLOCK.fraction TO ") + own + ".swapKeyValues\n";
        return text + "ROUTE CLOCK.dampFraction TO " + own + ".set_damping\n";
    }
};

// Range 0.8 along y over a 2.5 s cycle: out to +range at a quarter, back
// through rest at a half, -range at three quarters; at rest once stopped.
TEST_F(ShiftWorldTest, SwayFollowsItsCycleAndComesToRestWhenStopped) {
    ASSERT_TRUE(open({"shiftSwayProto.wrl"},
                     "DEF ASSET Transform { children DEF SWAY ShiftSway { range 0.8 xyztoggle 1 "
                     "children Shape { geometry Box {} } } }\n"
                     "DEF CLOCK MasterClock { loop TRUE cycleInterval 2.5 fixedDurationFlag TRUE "
                     "fixedDuration 4.5 }\n" +
                         routes("SWAY", false),
                     "SWAY.start"))
        << logText();
    constexpr double pi = std::numbers::pi;
    for (double t : {0.0, 0.625, 1.25, 1.875, 2.5 + 0.3}) {
        frame(t);
        const auto v = floats("SWAY", "translation", true);
        const double expected = 0.8 * std::sin(2 * pi * t / 2.5);
        EXPECT_NEAR(v[0], 0, 1e-4) << "t " << t;
        EXPECT_NEAR(v[1], expected, 1e-4) << "t " << t << "\n" << logText();
        EXPECT_NEAR(v[2], 0, 1e-4) << "t " << t;
    }
    frame(4.6);
    const auto rest = floats("SWAY", "translation", true);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(rest[i], 0, 1e-6) << i;
}

// The shake stays within its limits on the checked axes, leaves the others
// alone, and is back at rest when its time is up.
TEST_F(ShiftWorldTest, ShakeStaysWithinItsLimitsAndStopsAtRest) {
    ASSERT_TRUE(open({"shiftShakeProto.wrl"},
                     "DEF ASSET Transform { children DEF SHAKE ShiftShake { xjitter 0.3 "
                     "yjitter 2 xcheck 1 ycheck 0 zcheck 1 zjitter 0.1 smoothness 8 "
                     "children Shape { geometry Box {} } } }\n"
                     "DEF CLOCK MasterClock { loop TRUE cycleInterval 2 fixedDurationFlag TRUE "
                     "fixedDuration 3 }\n" +
                         routes("SHAKE", true),
                     "SHAKE.start"))
        << logText();
    bool moved = false;
    for (int i = 1; i < 30; ++i) {
        frame(0.1 * i);
        const auto v = floats("SHAKE", "translation", true);
        EXPECT_LE(std::fabs(v[0]), 0.3f + 1e-5f) << i;
        EXPECT_EQ(v[1], 0.0f) << i;
        EXPECT_LE(std::fabs(v[2]), 0.1f + 1e-5f) << i;
        if (v[0] != 0 || v[2] != 0) moved = true;
    }
    EXPECT_TRUE(moved);
    frame(3.2);
    const auto rest = floats("SHAKE", "translation", true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rest[i], 0.0f) << i;
}

}  // namespace
