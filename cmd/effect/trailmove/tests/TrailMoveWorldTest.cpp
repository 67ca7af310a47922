// A trail-move effect as a published page plays it: started by an on-load
// initiator, its start motion starts the path evaluator, which starts the
// clock; the (eased or cycling) fraction carries the box along the path.

#include "MotionWorldFixture.h"

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

namespace {

class TrailMoveWorldTest : public MotionWorldFixture {
protected:
    // A box, a straight path from (0 0 0) to (4 0 0) and the trail-move
    // sub-effects wired as the effect wires them; `drive` routes the
    // heading as the trail-drive effect does.
    bool openTrail(bool oneShot, const std::string& evaluatorFields = "", bool drive = false,
                   const std::string& assetFields = "") {
        std::string scene =
            "DEF ASSET Transform { " + assetFields +
            " children Shape { geometry Box {} } }\n"
            "DEF PATH Path { " +
            pathFields +
            " }\n"
            "DEF XLATE SetAssetTranslation { _assetTransform USE ASSET }\n"
            "DEF EVAL PathEvaluator { path USE PATH " +
            evaluatorFields +
            " }\n"
            "DEF STARTER StartMotion { _startProto USE EVAL _stopProto USE CLOCK }\n"
            "ROUTE EVAL.effectStarted TO CLOCK.start\n"
            "ROUTE EVAL.worldPosition TO XLATE.set_position\n"
            "ROUTE CLOCK.stopTime TO STARTER.stop\n"
            "ROUTE CLOCK.interruptTime TO STARTER.stop\n";
        if (drive) scene += "ROUTE EVAL.worldOrientation TO XLATE.set_orientation\n";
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
    std::string pathFields = "point [0 0 0, 4 0 0] pointType [0 0] s [0 1]";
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

// The pivot, not the asset's origin, runs along the path.
TEST_F(TrailMoveWorldTest, OneShotPutsThePivotOnThePath) {
    ASSERT_TRUE(openTrail(true, "center 0 1 0")) << logText();
    for (const auto& [t, x] : {std::pair{1.0, 2.0F}, std::pair{2.0, 4.0F}}) {
        frame(t);
        const auto v = floats("ASSET", "translation");
        EXPECT_NEAR(v[0], x, 0.02f) << "t " << t << "\n" << logText();
        EXPECT_NEAR(v[1], -1, 1e-4f) << "t " << t;
    }
}

// Driving along +x the heading is none, so the asset ends turned by its
// own turn against it, its pivot (its centre, as the editor first takes
// it) on the path's end.
TEST_F(TrailMoveWorldTest, DriveEndsTurnedByTheOrientOffset) {
    ASSERT_TRUE(openTrail(true, "center 1 0 0 orientOffset 0 0 1 0.5", true, "center 1 0 0"))
        << logText();
    frame(2);
    frame(3);
    const auto r = floats("ASSET", "rotation");
    EXPECT_NEAR(r[2] * r[3], 0.5f, 1e-3f) << logText();
    const auto v = floats("ASSET", "translation");
    EXPECT_NEAR(v[0], 3, 0.02f);
    EXPECT_NEAR(v[1], 0, 1e-3f);
}

// The heading about z follows an L-shaped path after the offset: up the
// second leg a quarter turn; looking half the path ahead from (1 0 0) it
// aims at (2 1 0).
struct HeadingRow {
    const char* fields;
    double t;
    double turn;  // in quarter turns, before the offset
};

void PrintTo(const HeadingRow& row, std::ostream* out) {
    *out << '"' << row.fields << "\" at " << row.t;
}

class TrailHeadingWorldTest : public TrailMoveWorldTest,
                              public ::testing::WithParamInterface<HeadingRow> {};

TEST_P(TrailHeadingWorldTest, DriveHeadsAlongThePath) {
    const HeadingRow& row = GetParam();
    pathFields = "point [0 0 0, 2 0 0, 2 2 0] pointType [0 0 0] s [0 0.5 1]";
    ASSERT_TRUE(openTrail(true, std::string("orientOffset 0 0 1 0.5 ") + row.fields, true))
        << logText();
    frame(row.t);
    const auto r = floats("ASSET", "rotation");
    EXPECT_NEAR(r[2] * r[3], 0.5 + row.turn * std::acos(0.0), 0.01) << logText();
}

INSTANTIATE_TEST_SUITE_P(Legs, TrailHeadingWorldTest,
                         ::testing::Values(HeadingRow{"", 1.5, 1},
                                           HeadingRow{"tanLookAheadAmount 0.5", 0.5, 0.5}));

}  // namespace
