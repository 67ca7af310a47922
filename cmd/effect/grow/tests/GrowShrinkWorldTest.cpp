// Grow and shrink as a published page plays them: the clock's fixed
// duration drives the grow/shrink PROTO on the asset's scale transform,
// which reaches its end at the duration and holds it.

#include "MotionWorldFixture.h"

namespace {

class GrowShrinkWorldTest : public MotionWorldFixture {};

std::string growShrinkScene(const char* grow) {
    return std::string(
               "DEF ASSET Transform { children DEF S Transform { scale 2 2 2 children "
               "Shape { geometry Box {} } } }\n"
               "DEF CLOCK MasterClock { fixedDurationFlag TRUE fixedDuration 1 }\n"
               "DEF GS GrowShrink { _assetScaleTransform USE S grow ") +
           grow +
           " }\n"
           "ROUTE GS.start_changed TO CLOCK.start\n"
           "ROUTE CLOCK.fixedDurationFraction TO GS.set_fraction\n"
           "ROUTE CLOCK.stopTime TO GS.stop\n";
}

TEST_F(GrowShrinkWorldTest, GrowReachesItsSizeAtTheDurationAndHoldsIt) {
    ASSERT_TRUE(open({"growshrinkProto.wrl"}, growShrinkScene("TRUE"), "GS.start")) << logText();
    struct Step {
        double t;
        float size;
    };
    for (const Step& s : {Step{0.25, 0.5f}, Step{0.5, 1}, Step{1, 2}, Step{2, 2}}) {
        frame(s.t);
        EXPECT_NEAR(floats("S", "scale")[0], s.size, 1e-4f) << "t " << s.t << "\n" << logText();
    }
}

TEST_F(GrowShrinkWorldTest, ShrinkEndsAtNothing) {
    ASSERT_TRUE(open({"growshrinkProto.wrl"}, growShrinkScene("FALSE"), "GS.start")) << logText();
    frame(0.5);
    EXPECT_NEAR(floats("S", "scale")[1], 1, 1e-4f) << logText();
    frame(1);
    EXPECT_NEAR(floats("S", "scale")[1], 0, 1e-3f);
}

}  // namespace
