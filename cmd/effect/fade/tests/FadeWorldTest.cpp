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
    void fadesTheGroup(const char* fade);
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

// A fade out on a group fades every member, a member of a sub-group too.
void FadeWorldTest::fadesTheGroup(const char* fade) {
    const std::string text = std::string(
                                 "DEF A ShapeAsset { geometry Box {} }\n"
                                 "DEF B ShapeAsset { geometry Box {} }\n"
                                 "DEF INNER GroupAsset { assets [ USE B ] }\n"
                                 "DEF OUTER GroupAsset { assets [ USE A, USE INNER ] }\n"
                                 "DEF CLOCK MasterClock { fixedDurationFlag TRUE "
                                 "fixedDuration 2 }\n"
                                 "DEF FADE Fade { asset USE OUTER ") +
                             fade +
                             " }\n"
                             "ROUTE CLOCK.fixedDurationFraction TO FADE.set_fraction\n"
                             "ROUTE FADE.start_timer TO CLOCK.start\n"
                             "ROUTE CLOCK.stopTime TO FADE.stop\n";
    ASSERT_TRUE(open({"shapeProto.wrl", "groupProto.wrl", "fadeProto.wrl"}, text, "FADE.start"))
        << logText();
    frame(0.5);
    EXPECT_NEAR(floats("A", "transparency")[0], 0.25, 1e-3) << logText();
    EXPECT_NEAR(floats("B", "transparency")[0], 0.25, 1e-3) << logText();
    frame(2.5);
    EXPECT_NEAR(floats("A", "transparency")[0], 1, 1e-6);
    EXPECT_NEAR(floats("B", "transparency")[0], 1, 1e-6);
}

// The effect lists the group's members, so no node is asked for them.
TEST_F(FadeWorldTest, FadeOutOnAGroupFadesTheMembersItIsGiven) {
    fadesTheGroup("isGroup 1 members [ USE A, USE B ]");
}

// A file written before looks for the members while playing.
TEST_F(FadeWorldTest, FadeOutOnAGroupFromAnOlderFileFindsItsMembers) {
    fadesTheGroup("isGroup -1");
}

}  // namespace
