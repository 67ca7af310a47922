// The look shake and look sway as a published page plays them: started by
// an on-load initiator, their looping clock moves the asset's diffuse
// colour between its own look and the effect's.

#include "MotionWorldFixture.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

class LookWorldTest : public MotionWorldFixture {
protected:
    static std::string scene(const char* proto, bool shake) {
        std::string text = std::string(
                               "DEF ASSET ShapeAsset { geometry Box {} diffuseColor 0.2 0.4 0.6 }\n"
                               "DEF LOOK ") +
                           proto +
                           " { doDiffuse 1 diffuseColor 0 0.5 0 asset USE ASSET }\n"
                           "DEF CLOCK MasterClock { loop TRUE cycleInterval " +
                           (shake ? "2" : "2.5") +
                           " fixedDurationFlag TRUE fixedDuration 3 }\n"
                           "ROUTE LOOK.start_changed TO CLOCK.start\n"
                           "ROUTE CLOCK.stopTime TO LOOK.stop\n"
                           "ROUTE CLOCK.fraction TO LOOK.set_fraction\n"
                           "ROUTE CLOCK.dampFraction TO LOOK.set_damping\n";
        if (shake) text += "ROUTE CLOCK.fraction TO LOOK.swapKeyValues\n";
        return text;
    }
    // How far the asset's diffuse colour is from its own look towards the
    // effect's (0 own, 1 the effect's), checked to lie on that line.
    float mix() {
        const auto c = floats("ASSET", "diffuseColor");
        const float m = (c[0] - 0.2f) / (0.0f - 0.2f);
        EXPECT_NEAR(c[1], 0.4f + (0.5f - 0.4f) * m, 1e-4);
        EXPECT_NEAR(c[2], 0.6f + (0.0f - 0.6f) * m, 1e-4);
        return m;
    }
};

// Over one 2.5 s cycle the colour goes from the asset's look to the
// effect's (half way) and back; once stopped it is the asset's again.
TEST_F(LookWorldTest, SwayMovesTheDiffuseColourBetweenTheTwoLooks) {
    ASSERT_TRUE(
        open({"shapeProto.wrl", "lookSwayProto.wrl"}, scene("LookSway", false), "LOOK.start"))
        << logText();
    for (double t : {0.3, 0.625, 1.25, 1.875, 2.4}) {
        frame(t);
        const double expected = (1 - std::cos(2 * std::numbers::pi * t / 2.5)) / 2;
        EXPECT_NEAR(mix(), expected, 1e-4) << "t " << t;
    }
    frame(3.1);
    EXPECT_NEAR(mix(), 0, 1e-6);
}

// The shake's colour stays between the two looks, leaves the asset's own
// during the cycle and comes back to it when stopped.
TEST_F(LookWorldTest, ShakeKeepsTheDiffuseColourBetweenTheTwoLooks) {
    ASSERT_TRUE(
        open({"shapeProto.wrl", "lookShakeProto.wrl"}, scene("LookShake", true), "LOOK.start"))
        << logText();
    bool moved = false;
    for (int i = 1; i < 20; ++i) {
        frame(0.1 * i);
        const float m = mix();
        EXPECT_GE(m, -1e-5f) << i;
        EXPECT_LE(m, 1 + 1e-5f) << i;
        moved = moved || m > 1e-3f;
    }
    EXPECT_TRUE(moved);
    frame(3.2);
    EXPECT_NEAR(mix(), 0, 1e-6);
}

}  // namespace
