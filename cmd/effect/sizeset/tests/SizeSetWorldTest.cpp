// A size set as a published page plays it: a gradual one eases the asset's
// scale to the new size over its duration and holds it; an instant one
// takes the size at the start.

#include "MotionWorldFixture.h"

namespace {

class SizeSetWorldTest : public MotionWorldFixture {};

std::string sizeSetScene(const char* instant) {
    return std::string(
               "DEF ASSET Transform { children DEF S Transform { scale 2 2 2 children "
               "Shape { geometry Box {} } } }\n"
               "DEF CLOCK MasterClock { fixedDurationFlag TRUE fixedDuration 1 }\n"
               "DEF EASE Ease {}\n"
               "DEF SET SizeSet { currentSizePercentage 1.5 zcheck 0 "
               "_assetScaleTransform USE S instantOrGradual ") +
           instant +
           " }\n"
           "ROUTE SET.start_changed TO CLOCK.start\n"
           "ROUTE CLOCK.stopTime TO SET.stop\n"
           "ROUTE CLOCK.fixedDurationFraction TO EASE.set_fraction\n"
           "ROUTE CLOCK.fixedDuration_changed TO EASE.set_duration\n"
           "ROUTE CLOCK.startTime TO EASE.superStart\n"
           "ROUTE CLOCK.stopTime TO EASE.superStop\n"
           "ROUTE EASE.stopped TO CLOCK.stop\n"
           "ROUTE EASE.eased TO SET.set_fraction\n";
}

TEST_F(SizeSetWorldTest, GradualEasesToTheSizeAndHoldsIt) {
    ASSERT_TRUE(open({"easeProto.wrl", "sizeSetProto.wrl"}, sizeSetScene("FALSE"), "SET.start"))
        << logText();
    frame(0);
    EXPECT_NEAR(floats("S", "scale")[0], 2, 1e-4f) << logText();
    frame(0.5);
    // No ease times: half way at the middle.
    EXPECT_NEAR(floats("S", "scale")[0], 2.5f, 1e-3f) << logText();
    frame(1.0);
    auto s = floats("S", "scale");
    EXPECT_NEAR(s[0], 3, 1e-4f);
    EXPECT_NEAR(s[1], 3, 1e-4f);
    EXPECT_NEAR(s[2], 2, 1e-4f);
    frame(2.0);
    EXPECT_NEAR(floats("S", "scale")[0], 3, 1e-4f);
}

TEST_F(SizeSetWorldTest, InstantTakesTheSizeAtOnce) {
    ASSERT_TRUE(open({"easeProto.wrl", "sizeSetProto.wrl"}, sizeSetScene("TRUE"), "SET.start"))
        << logText();
    frame(0);
    EXPECT_NEAR(floats("S", "scale")[0], 3, 1e-4f) << logText();
    frame(0.5);
    EXPECT_NEAR(floats("S", "scale")[0], 3, 1e-4f);
}

}  // namespace
