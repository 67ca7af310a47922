// The drive PROTO wired as the drive effect wires it (clock, easing, drive,
// start motion), played by the player's headless host on manual clocks: a
// gradual drive moves its box along +X over the clock's 2 s; an instant one
// jumps at once and turns its box about the pivot.

#include "PointerWorldFixture.h"

#include <array>
#include <string>

namespace {

// One drive effect's four instances (clock C, easing E, drive D, start
// motion S, named after the asset `n`) and the effect's routes; `fields` go
// to the drive.
std::string driveEffect(const std::string& n, const std::string& fields) {
    std::string text = "DEF " + n + "C MasterClock { fixedDurationFlag TRUE fixedDuration 2 }\n" +
                       "DEF " + n + "E Ease { }\n" + "DEF " + n + "D Drive { _assetXform USE " + n +
                       " " + fields + " }\n" + "DEF " + n + "S StartMotion { _startProto USE " + n +
                       "D _stopProto USE " + n + "C }\n";
    const char* const routes[][4] = {{"D", "start_changed", "C", "start"},
                                     {"C", "fixedDurationFraction", "E", "set_fraction"},
                                     {"C", "fixedDuration_changed", "E", "set_duration"},
                                     {"C", "startTime", "E", "superStart"},
                                     {"C", "stopTime", "E", "superStop"},
                                     {"E", "stopped", "C", "stop"},
                                     {"E", "eased", "D", "set_fraction"},
                                     {"C", "stopTime", "S", "stop"},
                                     {"D", "instantStop", "S", "stop"}};
    for (const auto& r : routes)
        text += "ROUTE " + n + r[0] + "." + r[1] + " TO " + n + r[2] + "." + r[3] + "\n";
    return text + "ROUTE GO.go TO " + n + "S.start\n";
}

class DriveWorldTest : public PointerWorldFixture {
protected:
    void SetUp() override {
        useManualClocks();
        PointerWorldFixture::SetUp();
    }

    // The four PROTOs from their files, a starter that fires every effect's
    // start with the first frame, and `body`.
    bool openDrives(const std::string& body) {
        std::string world;
        for (const char* file :
             {"masterClockProto.wrl", "easeProto.wrl", "driveProto.wrl", "startMotionProto.wrl"})
            world += protoText(file);
        world +=
            "DEF TICK TimeSensor { loop TRUE }\n"
            "DEF GO Script { eventIn SFTime tick eventOut SFTime go field SFBool done FALSE\n"
            "  url \"javascript: function tick(t) { if (!done) { done = true; go = t; } }\" }\n"
            "ROUTE TICK.time TO GO.tick\n" +
            body;
        return openForPointer(world);
    }
    std::array<float, 3> translationOf(const char* name) {
        std::array<float, 3> v{-99, -99, -99};
        ManagerCall::run(manager, [&] {
            YpNode* node = manager->getNamedNode(name);
            auto* field = node != nullptr ? static_cast<YpSFVec3f*>(ypGetFieldByName(
                                                node->getFieldBlock(), YpString("translation")))
                                          : nullptr;
            if (field != nullptr) v = {field->value[0], field->value[1], field->value[2]};
        });
        return v;
    }
};

TEST_F(DriveWorldTest, GradualDriveMovesAlongItsAxisOverTheClocksRun) {
    ASSERT_TRUE(openDrives("DEF A Transform { children Shape { geometry Box { } } }\n" +
                           driveEffect("A", "driveMove 1 driveXYZToggle 0")))
        << logText();
    struct Step {
        double t;
        float x;
    };
    frame(0);
    for (const Step s : {Step{1, 0.5f}, Step{2, 1}, Step{3, 1}}) {
        frame(s.t);
        const auto v = translationOf("A");
        EXPECT_NEAR(v[0], s.x, 0.01) << s.t << logText();
        EXPECT_NEAR(v[1], 0, 1e-4) << s.t;
    }
}

TEST_F(DriveWorldTest, InstantDriveJumpsAndTurnsAboutThePivot) {
    // Down 2 units while turning a quarter about Y around the pivot (1,0,0):
    // the origin swings to (1,0,1).
    ASSERT_TRUE(openDrives("DEF B Transform { children Shape { geometry Box { } } }\n" +
                           driveEffect("B",
                                       "instantOrGradual TRUE driveMove 2 driveXYZToggle 3 "
                                       "driveTurn 1.5707964 center 1 0 0")))
        << logText();
    frame(0);
    frame(0.1);
    const auto v = translationOf("B");
    EXPECT_NEAR(v[0], 1, 1e-3) << logText();
    EXPECT_NEAR(v[1], -2, 1e-3) << logText();
    EXPECT_NEAR(v[2], 1, 1e-3) << logText();
}

}  // namespace
