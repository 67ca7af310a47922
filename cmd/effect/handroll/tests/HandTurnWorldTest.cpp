// Published hand-roll and hand-twist effects turn their asset about the
// vertical axis with a sideways pointer drag injected into the player's
// headless host, and a second drag turns it on from there.

#include "HandWorldFixture.h"

namespace {

struct TurnCase {
    const char* name;
    HandWorldKind kind;
};

const TurnCase kTurnCases[] = {
    {"roll",
     {"handRollProto.wrl", "HandRoll", "superSphereSensorProto.wrl", "SuperSphereSensor",
      "rotation_changed", "_rotationChanged", "_trackPointChanged"}},
    {"twist",
     {"handTwistProto.wrl", "HandTwist", "superCylinderSensorProto.wrl", "SuperCylinderSensor",
      "rotation_changed", "_rotationChanged", "_trackpointChanged"}},
};

class HandTurnWorldTest : public HandWorldFixture, public ::testing::WithParamInterface<TurnCase> {
protected:
    // The signed angle about +Y of the asset's rotation (kept as an angle
    // about +Y or -Y).
    float turnAboutY() {
        const float sign = transformValue("rotation", 1) < 0 ? -1.0f : 1.0f;
        return sign * transformValue("rotation", 3);
    }
};

TEST_P(HandTurnWorldTest, SidewaysDragTurnsAboutTheVerticalAxisAndGoesOn) {
    ASSERT_TRUE(openForPointer(handWorld(GetParam().kind, "moveOrJump 0"))) << logText();
    pointer(YpScenePointerAction::kEnter, 0, 0);
    dragTo(32, 40, 1);
    EXPECT_NEAR(std::fabs(transformValue("rotation", 1)), 1, 0.01) << logText();
    const float first = turnAboutY();
    EXPECT_GT(first, 0.05f) << logText();
    release(40, 1.5);
    dragTo(40, 48, 2);
    EXPECT_GT(turnAboutY(), first + 0.05f);
    release(48, 2.5);
}

INSTANTIATE_TEST_SUITE_P(Hands, HandTurnWorldTest, ::testing::ValuesIn(kTurnCases),
                         [](const ::testing::TestParamInfo<TurnCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
