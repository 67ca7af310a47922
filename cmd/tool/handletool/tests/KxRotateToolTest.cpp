// The rotate tool in a document window: drags and arrow keys turn the
// selected box about the tri-skewer's active axis.

#include "ManipToolFixture.h"

#include <handletool/KxRotateTool.h>
#include <motion/KxMotionCmds.h>
#include <scenecore/JwRotate1DGesture.h>

#include <gmock/gmock.h>

#include <cmath>

namespace {

using plat::ui::Key;
using plat::ui::KeyEvent;
using plat::ui::MouseAction;

// Radians per degree. The tables below are written in degrees, while the gestures and snapAngle
// work in radians.
constexpr float kDegree = 3.14159265f / 180;

class KxRotateToolTest : public ManipToolFixture {
protected:
    void SetUp() override {
        ToolDocFixture::SetUp();
        // Reads the recorded stages: the amount is the turn in radians, and point carries the
        // direction of the axis, not a position. Other gesture types leave both values alone.
        startTool("Rotate", [](const JwMotionGesture* g, float& amount, SbVec3f& point) {
            if (g->getTypeId() != JwRotate1DGesture::getClassTypeId()) return;
            const auto* turn = static_cast<const JwRotate1DGesture*>(g);
            amount = turn->getMotionAmount();
            point = turn->getAxis().getDirection();
        });
    }
    // A drag from the box's centre that ends `down` pixels lower.
    void dragDown(int down, bool shift) {
        // A negative count drags upwards. Shift is held for the move and the release but not for
        // the press.
        const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
        mouse(MouseAction::LeftDown, at);
        mouse(MouseAction::Move, {at.x, at.y + down}, shift);
        mouse(MouseAction::LeftUp, {at.x, at.y + down}, shift);
    }
};

TEST_F(KxRotateToolTest, ShiftSnapsADragToTheNearest45Degrees) {
    // Across the X axis one pixel of a 200-pixel window turns 1/72 radian:
    // 29 pixels are 23.1 degrees, 28 pixels 22.3.
    struct Row {
        // The rows lie on both sides of 22.5 degrees, half a snapping step: 29/72 radian is 23.1
        // degrees and goes to 45, while 28/72 is 22.3 and goes back to 0. The last row repeats 29
        // pixels without Shift and keeps the exact angle.
        int down;
        bool shift;
        float degrees;
    } rows[] = {{29, true, 45},
                {-29, true, -45},
                {28, true, 0},
                {-28, true, 0},
                {29, false, 29 / 72.0f / kDegree}};
    for (const Row& row : rows) {
        stages.clear();
        dragDown(row.down, row.shift);
        // A drag that snaps to zero still runs through all three stages.
        ASSERT_THAT(stageNumbers(), testing::ElementsAre(0, 1, 2)) << row.down;
        EXPECT_NEAR(stages.back().amount, row.degrees * kDegree, 1e-4) << row.down;
        EXPECT_NEAR(stages.back().point[0], 1.0f, 1e-6);
    }
}

TEST_F(KxRotateToolTest, ArrowKeysTurnByOneOrTenDegreesAndShowTheAngle) {
    const uint32_t steps = undoSteps();
    key(KeyEvent::Down, Key::Right);
    EXPECT_EQ(lastShown(), " 1.00" + text(201));
    key(KeyEvent::Up, Key::Right);
    EXPECT_EQ(status.back(), std::string(16, ' '));
    tap(Key::Right, true);
    EXPECT_EQ(lastShown(), "10.00" + text(201));
    // One right and four left: three degrees back.
    key(KeyEvent::Down, Key::Right);
    // Left and right presses add up in one gesture until a key is released: 1 - 4 = -3. Together
    // with the two gestures before it, that makes the three undo steps checked at the end.
    for (int i = 0; i < 4; ++i) key(KeyEvent::Down, Key::Left);
    key(KeyEvent::Up, Key::Left);
    EXPECT_EQ(lastShown(), "-3.00" + text(201));
    EXPECT_NEAR(stages.back().amount, -3 * kDegree, 1e-5);
    EXPECT_EQ(undoSteps(), steps + 3);
}

TEST_F(KxRotateToolTest, ShiftDuringADragSnapsAndUnsnapsTheAngle) {
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, {at.x, at.y + 29});
    // No key is named, just the modifier, and the pointer stays put. The angle must follow at
    // once, from 23.1 degrees to 45, and return to 29/72 radian when Shift is let go.
    key(KeyEvent::Down, Key::None, true);
    EXPECT_NEAR(stages.back().amount, 45 * kDegree, 1e-4);
    key(KeyEvent::Up, Key::None);
    EXPECT_NEAR(stages.back().amount, 29 / 72.0f, 1e-4);
    mouse(MouseAction::LeftUp, {at.x, at.y + 29});
    EXPECT_EQ(stages.back().stage, 2);
}

TEST_F(KxRotateToolTest, AnAxisSeenEndOnTurnsByCirclingItsScreenPoint) {
    // The Z axis points at the viewer: counter-clockwise on the screen is
    // a positive turn, clockwise a negative one, along the circle's angle.
    skewer->clearActiveAxes();
    // Index 5 selects the Z axis here, as the axis direction checked at the end of the loop
    // confirms.
    skewer->setActiveAxis(5, true);
    const plat::ui::Point c = pixelOf(SbVec3f(0, 0, 0));
    struct Row {
        int endX, endY;
        float degrees;
    } rows[] = {{0, -40, 90}, {0, 40, -90}, {-40, 0, 180}};
    for (const Row& row : rows) {
        stages.clear();
        mouse(MouseAction::LeftDown, {c.x + 40, c.y});
        EXPECT_TRUE(frontTool<KxRotateTool>()->isCircularDrag());
        // A stop about 45 degrees along the circle settles which way round the drag goes. Without
        // it the half turn to (-40, 0) could be read either way; it passes above the centre, so it
        // counts as +180.
        mouse(MouseAction::Move, {c.x + 28, c.y + (row.endY > 0 ? 28 : -28)});
        mouse(MouseAction::Move, {c.x + row.endX, c.y + row.endY});
        mouse(MouseAction::LeftUp, {c.x + row.endX, c.y + row.endY});
        ASSERT_FALSE(stages.empty());
        EXPECT_NEAR(std::fabs(stages.back().amount), std::fabs(row.degrees) * kDegree, 0.06f);
        // The sign is checked apart from the size, as the size is allowed 0.06 radian, about 3.4
        // degrees, for whole-pixel positions.
        EXPECT_EQ(stages.back().amount > 0, row.degrees > 0) << row.degrees;
        EXPECT_NEAR(stages.back().point[2], 1.0f, 1e-6);
    }
}

TEST_F(KxRotateToolTest, AltSwitchesTheTriSkewerToMovingItsCentre) {
    EXPECT_FALSE(skewer->moveCenter);
    key(KeyEvent::Down, Key::None, false, false, true);
    EXPECT_TRUE(skewer->moveCenter);
    key(KeyEvent::Up, Key::None);
    EXPECT_FALSE(skewer->moveCenter);
}

TEST_F(KxRotateToolTest, WithoutASelectionOnlyBeepsAndAStrayReleaseIssuesNothing) {
    // A release with no press before it, by pointer or by key, must not end a gesture that never
    // began.
    mouse(MouseAction::LeftUp, pixelOf(SbVec3f(0, 0, 0)));
    key(KeyEvent::Up, Key::Right);
    EXPECT_TRUE(stages.empty());
    select(nullptr);
    const size_t beeps = harness.prompts().beeps().size();
    mouse(MouseAction::LeftDown, pixelOf(SbVec3f(0, 0, 0)));
    mouse(MouseAction::LeftUp, pixelOf(SbVec3f(0, 0, 0)));
    tap(Key::Left);
    // One click and one arrow tap add two beeps in all, so the releases do not beep a second time.
    EXPECT_EQ(harness.prompts().beeps().size(), beeps + 2);
    EXPECT_TRUE(stages.empty());
}

TEST(KxRotateToolSnap, SnapsSymmetricallyAboutZero) {
    struct Row {
        float degrees, snapped;
    } rows[] = {{23, 45}, {22, 0}, {67, 45}, {68, 90}, {-23, -45}, {-22, 0}};
    for (const Row& row : rows)
        EXPECT_NEAR(KxRotateTool::snapAngle(row.degrees * kDegree), row.snapped * kDegree, 1e-6)
            << row.degrees;
    // Negative angles must mirror positive ones. Adding half a step and cutting off the fraction
    // would fail here: -23 + 22.5 is -0.5, which would end up at 0 instead of -45.
    for (float degrees : {23.0f, 22.0f, 67.0f, 68.0f})
        EXPECT_FLOAT_EQ(KxRotateTool::snapAngle(-degrees * kDegree),
                        -KxRotateTool::snapAngle(degrees * kDegree))
            << degrees;
}

}  // namespace
