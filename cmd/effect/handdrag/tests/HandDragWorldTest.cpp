// A published hand-drag effect follows a pointer drag injected into the
// player's headless host.

#include "HandWorldFixture.h"

namespace {

using HandDragWorldTest = HandWorldFixture;

std::string dragWorld(int behaviorType) {
    static const HandWorldKind kDrag{"handDragProto.wrl",         "HandDrag",
                                     "superPlaneSensorProto.wrl", "SuperPlaneSensor",
                                     "translation_changed",       "_translationChanged",
                                     "_trackPointChanged"};
    return HandWorldFixture::handWorld(kDrag,
                                       "_assetScaleXform USE SX cameraPos 0 0 5 "
                                       "behaviorType " +
                                           std::to_string(behaviorType));
}

// 8 of 64 pixels at the box's front face (8 units from the eye, 45 degree
// view) is 8 tan(22.5 degrees) / 4 = 0.83 units.
constexpr float kEightPixels = 0.828f;

TEST_F(HandDragWorldTest, AssetFollowsTheDragAndTheNextDragGoesOnFromThere) {
    ASSERT_TRUE(openForPointer(dragWorld(0))) << logText();
    pointer(YpScenePointerAction::kEnter, 0, 0);
    frame(0.5);
    EXPECT_NEAR(transformValue("translation", 0), 0, 1e-4);
    dragTo(32, 40, 1);
    EXPECT_NEAR(transformValue("translation", 0), kEightPixels, 0.05) << logText();
    EXPECT_NEAR(transformValue("translation", 1), 0, 0.01);
    release(40, 1.5);
    EXPECT_NEAR(transformValue("translation", 0), kEightPixels, 0.05);
    // Moving without a press leaves it.
    pointer(YpScenePointerAction::kMove, 20, 32);
    frame(2);
    EXPECT_NEAR(transformValue("translation", 0), kEightPixels, 0.05);
    dragTo(40, 48, 2.5);
    EXPECT_NEAR(transformValue("translation", 0), 2 * kEightPixels, 0.1) << logText();
    release(48, 3);
}

// Behaviour 1 moves the asset once, on the release.
TEST_F(HandDragWorldTest, SecondBehaviourMovesOnlyOnRelease) {
    ASSERT_TRUE(openForPointer(dragWorld(1))) << logText();
    pointer(YpScenePointerAction::kEnter, 0, 0);
    dragTo(32, 40, 1);
    EXPECT_NEAR(transformValue("translation", 0), 0, 1e-4);
    release(40, 1.5);
    EXPECT_NEAR(transformValue("translation", 0), kEightPixels, 0.05) << logText();
}

}  // namespace
