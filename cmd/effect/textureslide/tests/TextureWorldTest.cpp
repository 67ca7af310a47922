// The texture effects as a published page plays them: started by an
// on-load initiator, their clock drives the PROTO through the effect's
// routes, and the PROTO moves the texture of a box asset.

#include "MotionWorldFixture.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

class TextureWorldTest : public MotionWorldFixture {
protected:
    // A textured box BOX, the effect `own` of PROTO `proto` on it with
    // `fields`, its clock with `clock` and the routes of the effect.
    bool play(const char* file, const char* proto, const std::string& fields,
              const std::string& clock, bool oscillation, bool shake = false) {
        std::string scene =
            "DEF BOX ShapeAsset { geometry Box {} }\n"
            "DEF OWN " +
            std::string(proto) + " { asset USE BOX " + fields +
            " }\n"
            "DEF CLOCK MasterClock { " +
            clock +
            " }\n"
            "ROUTE OWN.start_changed TO CLOCK.start\n"
            "ROUTE CLOCK.stopTime TO OWN.stop\n"
            "ROUTE CLOCK.fraction TO OWN.set_fraction\n";
        if (shake) scene += "ROUTE CLOCK.fraction TO OWN.swapKeyValues\n";
        if (oscillation) scene += "ROUTE CLOCK.dampFraction TO OWN.set_damping\n";
        return open({"shapeProto.wrl", file}, scene, "OWN.start");
    }
};

// One texture width each 2 s cycle to the left, steadily across cycles;
// it stays where it is once stopped.
TEST_F(TextureWorldTest, SlideAdvancesLinearlyWithTime) {
    ASSERT_TRUE(play("textureSlideProto.wrl", "TextureSlide", "direction 0",
                     "loop TRUE cycleInterval 2 easeFraction TRUE fixedDurationFlag TRUE "
                     "fixedDuration 5",
                     false))
        << logText();
    for (double t : {0.5, 1.0, 1.5, 2.5, 3.0, 4.5}) {
        frame(t);
        const auto v = floats("BOX", "texTranslation");
        EXPECT_NEAR(v[0], t / 2, 1e-4) << "t " << t << "\n" << logText();
        EXPECT_NEAR(v[1], 0, 1e-6) << "t " << t;
    }
    frame(5.5);
    const float stopped = floats("BOX", "texTranslation")[0];
    frame(6.5);
    EXPECT_EQ(floats("BOX", "texTranslation")[0], stopped);
}

// A clockwise whirl turns the texture by -2 pi f about the centre it sets.
TEST_F(TextureWorldTest, WhirlTurnsAboutItsCentre) {
    ASSERT_TRUE(play("textureWhirlProto.wrl", "TextureWhirl", "clockwise 1 texCenter -0.2 -0.3",
                     "loop TRUE cycleInterval 4 easeFraction TRUE", false))
        << logText();
    frame(1.0);
    EXPECT_NEAR(floats("BOX", "texRotation")[0], -std::numbers::pi / 2, 1e-4);
    const auto centre = floats("BOX", "texCenter");
    EXPECT_NEAR(centre[0], -0.2, 1e-6);
    EXPECT_NEAR(centre[1], -0.3, 1e-6);
}

// The sway follows its cycle on the checked motions only and is back at
// rest once stopped.
TEST_F(TextureWorldTest, SwayFollowsItsCycleOnTheCheckedMotions) {
    ASSERT_TRUE(play("textureSwayProto.wrl", "TextureSway",
                     "rotation 0.5 horizontalOffset 0.25 verticalOffset 0.75 "
                     "verticalOffsetCheck FALSE",
                     "loop TRUE cycleInterval 2.5 fixedDurationFlag TRUE fixedDuration 3", true))
        << logText();
    for (double t : {0.625, 1.25, 1.875}) {
        frame(t);
        const double w = std::sin(2 * std::numbers::pi * t / 2.5);
        EXPECT_NEAR(floats("BOX", "texRotation")[0], 0.5 * w, 1e-4) << t;
        const auto shift = floats("BOX", "texTranslation");
        EXPECT_NEAR(shift[0], 0.25 * w, 1e-4) << t;
        EXPECT_NEAR(shift[1], 0, 1e-6) << t;
    }
    frame(3.2);
    EXPECT_EQ(floats("BOX", "texRotation")[0], 0.0f);
    EXPECT_EQ(floats("BOX", "texTranslation")[0], 0.0f);
}

// The shake stays within its limits, moves, and rests once stopped.
TEST_F(TextureWorldTest, ShakeStaysWithinItsLimits) {
    ASSERT_TRUE(play("textureShakeProto.wrl", "TextureShake",
                     "rotation 0.3 horizontalOffset 0.1 verticalOffset 0.2 "
                     "rotationCheck FALSE smoothness 8",
                     "loop TRUE cycleInterval 2 fixedDurationFlag TRUE fixedDuration 3", true,
                     true))
        << logText();
    bool moved = false;
    for (int i = 1; i < 30; ++i) {
        frame(0.1 * i);
        EXPECT_EQ(floats("BOX", "texRotation")[0], 0.0f) << i;
        const auto shift = floats("BOX", "texTranslation");
        EXPECT_LE(std::fabs(shift[0]), 0.1f + 1e-5f) << i;
        EXPECT_LE(std::fabs(shift[1]), 0.2f + 1e-5f) << i;
        if (shift[0] != 0 || shift[1] != 0) moved = true;
    }
    EXPECT_TRUE(moved);
    frame(3.2);
    EXPECT_EQ(floats("BOX", "texTranslation")[0], 0.0f);
}

}  // namespace
