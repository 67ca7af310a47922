// A hand-drag effect as the authoring side publishes it, from the real
// PROTO files, played in the headless host's 64 x 64 offscreen view on
// manual clocks: the asset carries a touch and a plane sensor, its mouse
// initiator's click starts the drag through the start motion and the
// release interrupts it.

#include "PointerWorldFixture.h"

#include <cmath>
#include <string>

namespace {

class HandDragWorldTest : public PointerWorldFixture {
protected:
    void SetUp() override {
        useManualClocks();
        PointerWorldFixture::SetUp();
    }

    static std::string world(int behaviorType) {
        std::string text;
        for (const char* file :
             {"superTouchSensorProto.wrl", "superPlaneSensorProto.wrl", "mouseInitiatorProto.wrl",
              "startMotionProto.wrl", "handDragProto.wrl"})
            text += protoText(file);
        return text +
               "Viewpoint { position 0 0 10 }\n"
               "DEF XF Transform { children [ DEF SX Transform { children [\n"
               "  DEF TOUCH SuperTouchSensor {} DEF PLANE SuperPlaneSensor {}\n"
               "  Shape { geometry Box { size 4 4 4 } } ] } ] }\n"
               "DEF MOUSE MouseInitiator {}\n"
               "DEF DRAG HandDrag { _assetXform USE XF _assetScaleXform USE SX\n"
               "  cameraPos 0 0 5 behaviorType " +
               std::to_string(behaviorType) +
               " }\n"
               "DEF SM StartMotion { _startProto USE DRAG _stopProto USE DRAG }\n"
               "ROUTE TOUCH.isOver TO MOUSE._isOver\n"
               "ROUTE TOUCH.isActive TO MOUSE._isActive\n"
               "ROUTE TOUCH.hitPoint_changed TO MOUSE._set_hitPoint\n"
               "ROUTE TOUCH.hitTexCoord_changed TO MOUSE._set_hitTexCoord\n"
               "ROUTE MOUSE._enabled_changed TO TOUCH.set_enabled\n"
               "ROUTE MOUSE.clickTime TO SM.start\n"
               "ROUTE MOUSE.releaseTime TO DRAG.interrupt\n"
               "ROUTE PLANE.isActive TO DRAG._isActive\n"
               "ROUTE PLANE.translation_changed TO DRAG._translationChanged\n"
               "ROUTE PLANE.trackPoint_changed TO DRAG._trackPointChanged\n"
               "ROUTE DRAG._enabled_changed TO PLANE.set_enabled\n"
               "ROUTE DRAG.stopTime TO SM.stop\n";
    }

    // The x of the asset's transform, or NaN when it cannot be read.
    float assetX() {
        float x = std::nanf("");
        ManagerCall::run(manager, [&] {
            YpNode* found = manager->getNamedNode("XF");
            YpNodeFields* block = found != nullptr ? found->getFieldBlock() : nullptr;
            if (block == nullptr) return;
            const uint16_t i = ypFindFieldIndex(block, YpString("translation"), 0, 1);
            auto* field = dynamic_cast<YpSFVec3f*>(ypGetField(block, i));
            if (field == nullptr) return;
            ypUpdate(field, block, i);
            x = field->value[0];
        });
        return x;
    }

    // Presses at (x0, 32) at `t`, moves to (x1, 32) a quarter second later
    // and draws. A route carries one event per time stamp, so the moves of a
    // drag come a frame apart, as they do under a hand.
    void dragTo(int x0, int x1, double t) {
        frame(t);
        pointer(YpScenePointerAction::kMove, x0, 32);
        pointer(YpScenePointerAction::kPress, x0, 32);
        frame(t + 0.25);
        pointer(YpScenePointerAction::kMove, x1, 32);
        frame(t + 0.5);
        ASSERT_TRUE(window->paintAndWait(10000));
    }
    void release(int x, double t) {
        frame(t);
        pointer(YpScenePointerAction::kRelease, x, 32);
        frame(t + 0.25);
        ASSERT_TRUE(window->paintAndWait(10000));
    }
};

// 8 of 64 pixels at the box's front face (8 units from the eye, 45 degree
// view) is 8 tan(22.5 degrees) / 4 = 0.83 units.
constexpr float kEightPixels = 0.828f;

TEST_F(HandDragWorldTest, AssetFollowsTheDragAndTheNextDragGoesOnFromThere) {
    ASSERT_TRUE(openForPointer(world(0))) << logText();
    pointer(YpScenePointerAction::kEnter, 0, 0);
    frame(0.5);
    EXPECT_NEAR(assetX(), 0, 1e-4);
    dragTo(32, 40, 1);
    EXPECT_NEAR(assetX(), kEightPixels, 0.05) << logText();
    release(40, 1.5);
    EXPECT_NEAR(assetX(), kEightPixels, 0.05);
    // Moving without a press leaves it.
    pointer(YpScenePointerAction::kMove, 20, 32);
    frame(2);
    EXPECT_NEAR(assetX(), kEightPixels, 0.05);
    dragTo(40, 48, 2.5);
    EXPECT_NEAR(assetX(), 2 * kEightPixels, 0.1) << logText();
    release(48, 3);
}

// Behaviour 1 moves the asset once, on the release.
TEST_F(HandDragWorldTest, SecondBehaviourMovesOnlyOnRelease) {
    ASSERT_TRUE(openForPointer(world(1))) << logText();
    pointer(YpScenePointerAction::kEnter, 0, 0);
    dragTo(32, 40, 1);
    EXPECT_NEAR(assetX(), 0, 1e-4);
    release(40, 1.5);
    EXPECT_NEAR(assetX(), kEightPixels, 0.05) << logText();
}

}  // namespace
