// A trail-move effect as a published page plays it: started by an on-load
// initiator, its start motion starts the path evaluator, which starts the
// clock; the (eased or cycling) fraction carries the box along the path.

#include "MotionWorldFixture.h"

#include <utility>

namespace {

class TrailMoveWorldTest : public MotionWorldFixture {
protected:
    // A box, a straight path from (0 0 0) to (4 0 0) and the trail-move
    // sub-effects wired as the effect wires them.
    bool openTrail(bool oneShot, const std::string& evaluatorFields = "") {
        std::string scene =
            "DEF ASSET Transform { children Shape { geometry Box {} } }\n"
            "DEF PATH Path { point [0 0 0, 4 0 0] pointType [0 0] s [0 1] }\n"
            "DEF XLATE SetAssetTranslation { _assetTransform USE ASSET }\n"
            "DEF EVAL PathEvaluator { path USE PATH " +
            evaluatorFields +
            " }\n"
            "DEF STARTER StartMotion { _startProto USE EVAL _stopProto USE CLOCK }\n"
            "ROUTE EVAL.effectStarted TO CLOCK.start\n"
            "ROUTE EVAL.worldPosition TO XLATE.set_position\n"
            "ROUTE CLOCK.stopTime TO STARTER.stop\n"
            "ROUTE CLOCK.interruptTime TO STARTER.stop\n";
        if (oneShot) {
            scene =
                "DEF CLOCK MasterClock { fixedDurationFlag TRUE fixedDuration 2 }\n"
                "DEF EASE Ease {}\n" +
                scene +
                "ROUTE CLOCK.fixedDurationFraction TO EASE.set_fraction\n"
                "ROUTE CLOCK.fixedDuration_changed TO EASE.set_duration\n"
                "ROUTE CLOCK.startTime TO EASE.superStart\n"
                "ROUTE CLOCK.stopTime TO EASE.superStop\n"
                "ROUTE EASE.stopped TO CLOCK.stop\n"
                "ROUTE EASE.eased TO EVAL.set_fraction\n";
        } else {
            scene = "DEF CLOCK MasterClock { loop TRUE cycleInterval 2 easeFraction TRUE }\n" +
                    scene + "ROUTE CLOCK.fraction TO EVAL.set_fraction\n";
        }
        return open({"easeProto.wrl", "startMotionProto.wrl", "pathProto.wrl",
                     "pathEvaluatorProto.wrl", "setAssetTranslationProto.wrl"},
                    scene, "STARTER.start");
    }
    float assetX() { return floats("ASSET", "translation")[0]; }
};

// Without ease times: halfway at t 1, at the end at t 2, and it stays.
TEST_F(TrailMoveWorldTest, OneShotRunsAlongThePathOnce) {
    ASSERT_TRUE(openTrail(true)) << logText();
    struct Step {
        double t;
        float x;
    };
    for (const Step& s : {Step{1, 2}, Step{2, 4}, Step{3, 4}}) {
        frame(s.t);
        EXPECT_NEAR(assetX(), s.x, 0.02f) << "t " << s.t << "\n" << logText();
        EXPECT_NEAR(floats("ASSET", "translation")[1], 0, 1e-4f);
    }
}

// Reversed, the same run goes from the path's end to its start.
TEST_F(TrailMoveWorldTest, ReversedOneShotRunsFromTheEnd) {
    ASSERT_TRUE(openTrail(true, "reverse TRUE")) << logText();
    for (const auto& [t, x] : {std::pair{1.0, 2.0F}, std::pair{2.0, 0.0F}, std::pair{3.0, 0.0F}}) {
        frame(t);
        EXPECT_NEAR(assetX(), x, 0.02f) << "t " << t << "\n" << logText();
    }
}

// A cycle of 2 s: under way at t 1, back at the start at t 2.
TEST_F(TrailMoveWorldTest, LoopingReturnsToTheStartEachCycle) {
    ASSERT_TRUE(openTrail(false)) << logText();
    frame(1);
    const float midway = assetX();
    EXPECT_GT(midway, 0.5f) << logText();
    EXPECT_LT(midway, 3.5f);
    frame(2);
    EXPECT_NEAR(assetX(), 0, 0.1f) << logText();
    frame(3);
    EXPECT_NEAR(assetX(), midway, 0.05f);
}

}  // namespace
