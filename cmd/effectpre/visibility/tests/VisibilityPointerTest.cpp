// Initiators wired to show and hide effects, drawn on the headless host's
// 64 x 64 offscreen view: a press of the pointer on a box with a mouse
// initiator hides it by the next frame; a timer initiator as the authoring
// side writes it (a looping clock that runs at start-up) flips visibility
// at the end of each cycle, on manual clocks.

#include "PointerWorldFixture.h"

namespace {

const char* const kVisibilityThing =
    "PROTO Thing [ exposedField SFInt32 choice 0 ]\n"
    "{ Switch { whichChoice IS choice choice [ Shape { geometry Box { size 4 4 4 } } ] } }\n"
    "Viewpoint { position 0 0 10 }\n";

using VisibilityPointerTest = PointerWorldFixture;

TEST_F(VisibilityPointerTest, PressOnTheBoxHidesIt) {
    const std::string world =
        protoText("mouseInitiatorProto.wrl") + protoText("hideProto.wrl") + kVisibilityThing +
        "Transform { children [ DEF SENSOR TouchSensor {} DEF BOX Thing {} ] }\n"
        "DEF MOUSE MouseInitiator {}\n"
        "DEF HIDE Hide { asset USE BOX }\n"
        "ROUTE SENSOR.isOver TO MOUSE._isOver\n"
        "ROUTE SENSOR.isActive TO MOUSE._isActive\n"
        "ROUTE SENSOR.hitPoint_changed TO MOUSE._set_hitPoint\n"
        "ROUTE SENSOR.hitTexCoord_changed TO MOUSE._set_hitTexCoord\n"
        "ROUTE MOUSE._enabled_changed TO SENSOR.set_enabled\n"
        "ROUTE MOUSE.clickTime TO HIDE.start\n";
    ASSERT_TRUE(openForPointer(world)) << logText();
    pointer(YpScenePointerAction::kEnter, 0, 0);
    // Moving over the box alone does not hide it.
    pointer(YpScenePointerAction::kMove, 32, 32);
    ASSERT_TRUE(window->paintAndWait(10000));
    EXPECT_EQ(intField("BOX", "choice"), 0) << logText();
    pointer(YpScenePointerAction::kPress, 32, 32);
    ASSERT_TRUE(window->paintAndWait(10000));
    EXPECT_EQ(intField("BOX", "choice"), -1) << logText();
    pointer(YpScenePointerAction::kRelease, 32, 32);
}

class VisibilityTimerTest : public PointerWorldFixture {
protected:
    void SetUp() override {
        useManualClocks();
        PointerWorldFixture::SetUp();
    }
};

// A splitter sends the cycle ends in turn to the hide and the show.
TEST_F(VisibilityTimerTest, TimerOfOneSecondAlternatesVisibility) {
    std::string world;
    for (const char* file :
         {"masterClockProto.wrl", "logicSplitterProto.wrl", "showProto.wrl", "hideProto.wrl"})
        world += protoText(file);
    world += std::string(kVisibilityThing) +
             "DEF BOX Thing { choice 0 }\n"
             "DEF TIMER MasterClock { fixedDurationFlag FALSE loop TRUE runAtStartup TRUE\n"
             "  cycleInterval 1 }\n"
             "DEF SPLIT LogicSplitter { numOutputs 2 outputIsWired [ 1, 1 ] autoAdvance TRUE }\n"
             "DEF HIDE Hide { asset USE BOX }\n"
             "DEF SHOW Show { asset USE BOX }\n"
             "ROUTE TIMER.endCycleTime TO SPLIT.inEvent\n"
             "ROUTE SPLIT.outEvent0 TO HIDE.start\n"
             "ROUTE SPLIT.outEvent1 TO SHOW.start\n";
    ASSERT_TRUE(openForPointer(world)) << logText();
    // The timer starts with the world at t = 0; nothing changes mid-cycle.
    struct Step {
        double t;
        int32_t choice;
    };
    for (const Step& s : {Step{0, 0}, Step{0.5, 0}, Step{1, -1}, Step{1.5, -1}, Step{2, 0},
                          Step{2.5, 0}, Step{3, -1}}) {
        frame(s.t);
        EXPECT_EQ(intField("BOX", "choice"), s.choice) << "t " << s.t << "\n" << logText();
    }
}

}  // namespace
