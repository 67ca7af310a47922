// A turn effect as a published page plays it: started by an on-load
// initiator, its PROTOs turn the asset about the effect's pivot.

#include "MotionWorldFixture.h"

#include <cmath>
#include <numbers>

namespace {

class TurnWorldTest : public MotionWorldFixture {};

// A quarter turn about y through the pivot (1 0 0) over 2 s: the pivot
// stays put, so the asset's centre swings round it.
TEST_F(TurnWorldTest, TurnSwingsTheAssetAboutThePivot) {
    ASSERT_TRUE(open({"easeProto.wrl", "startMotionProto.wrl", "turnProto.wrl"},
                     "DEF ASSET Transform { children Shape { geometry Box {} } }\n"
                     "DEF CLOCK MasterClock { fixedDurationFlag TRUE fixedDuration 2 }\n"
                     "DEF EASE Ease {}\n"
                     "DEF TURN Turn { _assetXform USE ASSET turn 1.5707964 center 1 0 0 }\n"
                     "DEF STARTER StartMotion { _startProto USE TURN _stopProto USE CLOCK }\n" +
                         oneShotRoutes("TURN"),
                     "STARTER.start"))
        << logText();
    const float h = std::numbers::sqrt2_v<float> / 2;
    struct Step {
        double t;
        float angle, x, z;
    };
    for (const Step& s : {Step{1, std::numbers::pi_v<float> / 4, 1 - h, h},
                          Step{2, std::numbers::pi_v<float> / 2, 1, 1},
                          Step{3, std::numbers::pi_v<float> / 2, 1, 1}}) {
        frame(s.t);
        const auto r = floats("ASSET", "rotation");
        EXPECT_NEAR(r[1] * r[3], s.angle, 1e-3f) << "t " << s.t << "\n" << logText();
        const auto p = floats("ASSET", "translation");
        EXPECT_NEAR(p[0], s.x, 1e-3f) << "t " << s.t;
        EXPECT_NEAR(p[1], 0, 1e-3f) << "t " << s.t;
        EXPECT_NEAR(p[2], s.z, 1e-3f) << "t " << s.t;
    }
}

}  // namespace
