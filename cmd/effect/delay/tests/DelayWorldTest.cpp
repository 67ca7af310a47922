// A delay as a published page plays it: started by an on-load initiator,
// its clock runs for the set duration and its stop time starts what
// follows.

#include "MotionWorldFixture.h"

namespace {

class DelayWorldTest : public MotionWorldFixture {};

// What follows records when it was started in its translation.
TEST_F(DelayWorldTest, TwoSecondDelayStartsItsSuccessorAtTwo) {
    ASSERT_TRUE(open({"delayProto.wrl"},
                     "DEF DELAY Delay {}\n"
                     "DEF CLOCK MasterClock { fixedDurationFlag TRUE fixedDuration 2 "
                     "cycleInterval 0.5 loop TRUE }\n"
                     "DEF NEXT Transform {}\n"
                     "DEF MARK Script { eventIn SFTime start eventOut SFVec3f when "
                     "url \"javascript: function start(t) { when = new SFVec3f(t, 1, 0); }\" }\n"
                     "ROUTE DELAY.start_changed TO CLOCK.start\n"
                     "ROUTE CLOCK.stopTime TO DELAY.stop\n"
                     "ROUTE CLOCK.stopTime TO MARK.start\n"
                     "ROUTE MARK.when TO NEXT.set_translation\n",
                     "DELAY.start"))
        << logText();
    frame(0);
    frame(1.9);
    EXPECT_FLOAT_EQ(floats("NEXT", "translation")[1], 0) << logText();
    frame(2.0);
    const auto at = floats("NEXT", "translation");
    EXPECT_FLOAT_EQ(at[1], 1) << logText();
    EXPECT_NEAR(at[0], 2.0f, 1e-4f);
    // A run starts once: nothing more comes later.
    frame(4.5);
    EXPECT_NEAR(floats("NEXT", "translation")[0], 2.0f, 1e-4f);
}

}  // namespace
