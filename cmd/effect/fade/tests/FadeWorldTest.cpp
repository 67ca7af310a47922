// A fade as a published page plays it: started by an on-load initiator, the
// fade starts the clock, whose fraction of the fixed duration moves the
// asset's transparency.

#include "MotionWorldFixture.h"

#include <string>

namespace {

class FadeWorldTest : public MotionWorldFixture {
protected:
    static std::string world(bool fadeIn) {
        return std::string(
                   "DEF ASSET ShapeAsset { geometry Box {} }\n"
                   "DEF CLOCK MasterClock { fixedDurationFlag TRUE fixedDuration 2 }\n"
                   "DEF FADE Fade { asset USE ASSET isFadeIn ") +
               (fadeIn ? "TRUE" : "FALSE") +
               " }\n"
               "ROUTE CLOCK.fixedDurationFraction TO FADE.set_fraction\n"
               "ROUTE FADE.start_timer TO CLOCK.start\n"
               "ROUTE CLOCK.stopTime TO FADE.stop\n";
    }
    float transparency() { return floats("ASSET", "transparency")[0]; }
};

// Over its 2 s the fade in goes from clear to solid and stays solid.
TEST_F(FadeWorldTest, FadeInGoesFromClearToSolidOverItsDuration) {
    ASSERT_TRUE(open({"shapeProto.wrl", "fadeProto.wrl"}, world(true), "FADE.start")) << logText();
    for (double t : {0.0, 0.5, 1.0, 1.5}) {
        frame(t);
        EXPECT_NEAR(transparency(), 1 - t / 2, 1e-3) << "t " << t << "\n" << logText();
    }
    frame(2.5);
    EXPECT_NEAR(transparency(), 0, 1e-6);
}

TEST_F(FadeWorldTest, FadeOutGoesFromSolidToClear) {
    ASSERT_TRUE(open({"shapeProto.wrl", "fadeProto.wrl"}, world(false), "FADE.start")) << logText();
    frame(0.5);
    EXPECT_NEAR(transparency(), 0.25, 1e-3) << logText();
    frame(2.5);
    EXPECT_NEAR(transparency(), 1, 1e-6);
}

}  // namespace
