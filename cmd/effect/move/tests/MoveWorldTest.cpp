// A move effect as a published page plays it: started by an on-load
// initiator, its clock, ease, move and start-motion PROTOs shift the asset's
// transform over the run.

#include "MotionWorldFixture.h"

namespace {

class MoveWorldTest : public MotionWorldFixture {
protected:
    bool openMove(const std::string& moveFields) {
        return open({"easeProto.wrl", "startMotionProto.wrl", "moveProto.wrl"},
                    "DEF ASSET Transform { translation 0 2 0 children Shape { geometry Box {} } }\n"
                    "DEF CLOCK MasterClock { fixedDurationFlag TRUE fixedDuration 2 }\n"
                    "DEF EASE Ease {}\n"
                    "DEF MOVE Move { _assetXform USE ASSET " +
                        moveFields +
                        " }\n"
                        "DEF STARTER StartMotion { _startProto USE MOVE _stopProto USE CLOCK }\n" +
                        oneShotRoutes("MOVE"),
                    "STARTER.start");
    }
};

// Linear without ease times: halfway at t 1, there at t 2, and it stays.
TEST_F(MoveWorldTest, OnLoadMoveRunsLinearlyToItsRange) {
    ASSERT_TRUE(openMove("range 1 0 0")) << logText();
    struct Step {
        double t;
        float x;
    };
    for (const Step& s : {Step{0.5, 0.25f}, Step{1, 0.5f}, Step{2, 1}, Step{3, 1}, Step{5, 1}}) {
        frame(s.t);
        const auto v = floats("ASSET", "translation");
        EXPECT_NEAR(v[0], s.x, 0.01f) << "t " << s.t << "\n" << logText();
        // Moved from where the asset stood.
        EXPECT_NEAR(v[1], 2, 1e-4f) << "t " << s.t;
    }
}

// An instant move is there at once and its clock never runs.
TEST_F(MoveWorldTest, InstantMoveArrivesAtOnce) {
    ASSERT_TRUE(openMove("range 0 0 -3 instantOrGradual TRUE")) << logText();
    frame(0.1);
    const auto v = floats("ASSET", "translation");
    EXPECT_NEAR(v[1], 2, 1e-4f);
    EXPECT_NEAR(v[2], -3, 1e-4f) << logText();
    frame(1);
    EXPECT_NEAR(floats("ASSET", "translation")[2], -3, 1e-4f);
}

}  // namespace
