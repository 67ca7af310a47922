// The goal effects as a published page plays them: started on load, the
// start motion starts the target evaluator, whose start runs the clock; the
// eased fraction carries the asset to the target (move), turns it like the
// target (drive) or toward it (turn).

#include "MotionWorldFixture.h"

#include <cmath>
#include <numbers>

namespace {

// The routes the effect adds between CLOCK, EVAL, EASE and STARTER.
const char* const kGoalWorldRoutes =
    "ROUTE CLOCK.fixedDurationFraction TO EASE.set_fraction\n"
    "ROUTE EVAL.targetStarted TO CLOCK.start\n"
    "ROUTE CLOCK.fixedDuration_changed TO EASE.set_duration\n"
    "ROUTE CLOCK.startTime TO EASE.superStart\n"
    "ROUTE CLOCK.stopTime TO EASE.superStop\n"
    "ROUTE EASE.stopped TO CLOCK.stop\n"
    "ROUTE EASE.eased TO EVAL.set_fraction\n"
    "ROUTE CLOCK.stopTime TO STARTER.stop\n"
    "ROUTE EVAL.velocityDuration TO CLOCK.setFixedDuration\n"
    "ROUTE EVAL.instantStop TO STARTER.stop\n";

class GoalMoveWorldTest : public MotionWorldFixture {
protected:
    bool openGoal(const std::string& evalFields,
                  const std::string& goal = "DEF GOAL Transform { translation 0 3 0 }\n") {
        return open({"easeProto.wrl", "startMotionProto.wrl", "targetEvaluatorProto.wrl"},
                    std::string("DEF ASSET Transform { children Shape { geometry Box {} } }\n") +
                        goal +
                        "DEF CLOCK MasterClock { fixedDurationFlag TRUE fixedDuration 2 }\n"
                        "DEF EASE Ease {}\n"
                        "DEF EVAL TargetEvaluator { _assetTransform USE ASSET "
                        "_targetTransform USE GOAL " +
                        evalFields +
                        " }\n"
                        "DEF STARTER StartMotion { _startProto USE EVAL _stopProto USE CLOCK }\n" +
                        kGoalWorldRoutes,
                    "STARTER.start");
    }
};

// Halfway at t 1, on the target at t 2, and it stays there.
TEST_F(GoalMoveWorldTest, OnLoadGoalMoveEndsOnTheTarget) {
    ASSERT_TRUE(openGoal("")) << logText();
    struct Step {
        double t;
        float y;
    };
    for (const Step& s : {Step{1, 1.5f}, Step{2, 3}, Step{3, 3}}) {
        frame(s.t);
        const auto v = floats("ASSET", "translation");
        EXPECT_NEAR(v[0], 0, 1e-4f) << "t " << s.t;
        EXPECT_NEAR(v[1], s.y, 0.02f) << "t " << s.t << "\n" << logText();
    }
}

// The pivot, not the asset's origin, ends on the target.
TEST_F(GoalMoveWorldTest, GoalMovePutsThePivotOnTheTarget) {
    ASSERT_TRUE(openGoal("center 0 1 0")) << logText();
    frame(2);
    frame(3);
    const auto v = floats("ASSET", "translation");
    EXPECT_NEAR(v[0], 0, 1e-4f);
    EXPECT_NEAR(v[1], 2, 0.02f) << logText();
}

// With a speed the run lasts distance / speed: 3 units at 1 a second.
TEST_F(GoalMoveWorldTest, SpeedSetsTheRunTime) {
    ASSERT_TRUE(openGoal("velocity 1")) << logText();
    frame(1);
    EXPECT_NEAR(floats("ASSET", "translation")[1], 1, 0.02f) << logText();
    frame(3);
    EXPECT_NEAR(floats("ASSET", "translation")[1], 3, 0.02f);
}

// Goal-drive: on the target and turned like it at the end.
TEST_F(GoalMoveWorldTest, GoalDriveTakesTheTargetsOrientation) {
    ASSERT_TRUE(openGoal("evalOrientation TRUE evalBoth TRUE",
                         "DEF GOAL Transform { translation 0 3 0 rotation 0 0 1 1.5 }\n"))
        << logText();
    frame(2);
    frame(3);
    EXPECT_NEAR(floats("ASSET", "translation")[1], 3, 0.02f);
    const auto r = floats("ASSET", "rotation");
    EXPECT_NEAR(r[2] * r[3], 1.5f, 0.02f) << logText();
}

// Goal-turn: stays where it is and its front (+z) faces the target at the
// end, here along +x.
TEST_F(GoalMoveWorldTest, GoalTurnFacesTheTarget) {
    ASSERT_TRUE(openGoal("evalOrientation TRUE", "DEF GOAL Transform { translation 3 0 0 }\n"))
        << logText();
    frame(1);
    const auto half = floats("ASSET", "rotation");
    EXPECT_NEAR(half[1] * half[3], std::numbers::pi_v<float> / 4, 0.03f);
    frame(2);
    frame(3);
    const auto r = floats("ASSET", "rotation");
    // +z turned about y by the angle lands on (sin, 0, cos).
    EXPECT_NEAR(std::sin(r[1] * r[3]), 1, 1e-3f) << logText();
    const auto t = floats("ASSET", "translation");
    EXPECT_NEAR(t[0], 0, 1e-4f);
    EXPECT_NEAR(t[2], 0, 1e-4f);
}

}  // namespace
