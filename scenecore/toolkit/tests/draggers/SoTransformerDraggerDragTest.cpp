// The transformer's drag: the state a knob starts, translation, scaling and
// rotation with and without Shift and Ctrl, the axis chosen from the
// gesture, and the knobs and feedback shown meanwhile.

#include "DragSimulator.h"

#include <scenecore/SbRotation.h>
#include <scenecore/SoCamera.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoTransformerDragger.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kQuarter = 1.5707963f;
constexpr float kEighth = 0.7853982f;

// Opens the gesture test to the test.
class GestureProbe : public SoTransformerDragger {
public:
    using SoTransformerDragger::getMouseGestureDirection;
};

TEST(SoTransformerDraggerDragTest, GestureChoosesTheAllowedAxisMostAlongTheMouse) {
    // Seen from the front, 50 pixels a unit: box x runs right, y up, z at the eye.
    DragSimulator sim("Separator { OrthographicCamera { position 0 0 10 height 4 } }");
    auto* camera = static_cast<SoCamera*>(sim.find("Camera"));
    ASSERT_NE(camera, nullptr);
    const SbViewportRegion viewport(200, 200);

    struct Case {
        const char* what;
        SbVec3f start;
        SbVec2s gesture;
        bool x, y, z;
        int expected;
        SbVec3f scale;
        SbRotation turn;
    };
    const SbVec3f one(1.0f, 1.0f, 1.0f);
    const SbVec3f tiny(0.001f, 0.001f, 0.001f);
    const SbRotation none = SbRotation::identity();
    // Box y at the eye then half of it to the right: x and y both lie along the screen's x.
    const SbRotation flat = SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), kQuarter) *
                            SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), kEighth);
    const SbVec3f zFace(0.0f, 0.0f, 1.0f);
    const SbVec3f yFace(0.0f, 1.0f, 0.0f);
    const Case cases[] = {
        {"30 degrees above horizontal", zFace, {87, 50}, true, true, false, 0, one, none},
        {"60 degrees above horizontal", zFace, {50, 87}, true, true, false, 1, one, none},
        {"an exact tie goes to the later axis", zFace, {50, 50}, true, true, false, 1, one, none},
        {"down and left is still along x", zFace, {-87, -50}, true, true, false, 0, one, none},
        {"the only allowed axis, across", zFace, {90, 0}, false, true, false, 1, one, none},
        {"the only allowed axis, along z", zFace, {0, 40}, true, false, false, 0, one, none},
        {"a tiny box, 30 degrees", zFace, {87, 50}, true, true, false, 0, tiny, none},
        {"a tiny box, a tie", zFace, {50, 50}, true, true, false, 1, tiny, none},
        // Face y = +1 seen edge-on: z projects onto x's line and is turned across it.
        {"edge-on face, along x", yFace, {60, 3}, true, false, true, 0, one, none},
        {"edge-on face, across x", yFace, {3, 60}, true, false, true, 2, one, none},
        // All three allowed: of x and y on one screen line the shorter is left out.
        {"x longer than y", zFace, {60, 0}, true, true, true, 0, SbVec3f(2.0f, 1.0f, 1.0f), flat},
        {"y longer than x", zFace, {60, 0}, true, true, true, 1, SbVec3f(1.0f, 2.0f, 1.0f), flat},
        {"z stays apart", zFace, {0, 60}, true, true, true, 2, SbVec3f(1.0f, 2.0f, 1.0f), flat},
    };
    for (const Case& c : cases) {
        auto* probe = new GestureProbe;
        probe->ref();
        SbMatrix box;
        box.setTransform(SbVec3f(0.0f, 0.0f, 0.0f), c.turn, c.scale);
        probe->setMotionMatrix(box);
        probe->setViewVolume(camera->getViewVolume(1.0f));
        probe->setViewportRegion(viewport);
        probe->setStartingPoint(c.start);
        const SbVec2f origin = probe->getWorldPointInPixelSpace(c.start);
        SoLocation2Event event;
        event.setPosition(SbVec2s(static_cast<short>(std::lround(origin[0]) + c.gesture[0]),
                                  static_cast<short>(std::lround(origin[1]) + c.gesture[1])));
        SoHandleEventAction action(viewport);
        action.setEvent(&event);
        probe->setHandleEventAction(&action);
        EXPECT_EQ(probe->getMouseGestureDirection(c.x, c.y, c.z), c.expected) << c.what;
        probe->setHandleEventAction(nullptr);
        probe->unref();
    }
}

}  // namespace
