// The distance tool in a document window: drags and arrow keys move the
// selected box along the line of sight or the view's depth axis.

#include "ManipToolFixture.h"

#include <framework/KxTranslateInLineGesture.h>
#include <framework/KxTranslateLineOfSightGesture.h>
#include <handletool/KxDistanceTool.h>
#include <handletool/KxManipGuideLines.h>
#include <scenecore/SbRotation.h>

#include <gmock/gmock.h>

namespace {

using plat::ui::Key;
using plat::ui::KeyEvent;
using plat::ui::MouseAction;

class KxDistanceToolTest : public ManipToolFixture {
protected:
    void SetUp() override {
        ToolDocFixture::SetUp();
        startTool("Distance", [](const JwMotionGesture* g, float& amount, SbVec3f& point) {
            if (g->getTypeId() == KxTranslateLineOfSightGesture::getClassTypeId()) {
                amount = static_cast<const KxTranslateLineOfSightGesture*>(g)->getMotionAmount();
                point = static_cast<const KxTranslateLineOfSightGesture*>(g)->getViewPoint();
            } else if (g->getTypeId() == KxTranslateInLineGesture::getClassTypeId()) {
                amount = static_cast<const KxTranslateInLineGesture*>(g)->getMotionAmount();
                point = static_cast<const KxTranslateInLineGesture*>(g)->getLine().getDirection();
            }
        });
        tool = frontTool<KxDistanceTool>();
        ASSERT_NE(tool, nullptr);
    }
    static SoType sight() { return KxTranslateLineOfSightGesture::getClassTypeId(); }
    static SoType inLine() { return KxTranslateInLineGesture::getClassTypeId(); }

    KxDistanceTool* tool = nullptr;
};

TEST_F(KxDistanceToolTest, ArrowKeysStepOneOrTenPointsAndShowTheDistance) {
    const uint32_t steps = undoSteps();
    key(KeyEvent::Down, Key::Up);
    EXPECT_EQ(lastShown(), text(207) + "1.00" + text(208));
    key(KeyEvent::Down, Key::Up, true);
    EXPECT_EQ(lastShown(), text(207) + "11.00" + text(208));
    key(KeyEvent::Up, Key::Up);
    EXPECT_THAT(stageNumbers(), testing::ElementsAre(0, 1, 1, 2));
    EXPECT_EQ(stages.back().type, sight());
    EXPECT_NEAR(stages.back().amount, 11.0f / 72, 1e-5);
    EXPECT_EQ(status.back(), std::string(16, ' '));
    EXPECT_EQ(undoSteps(), steps + 1);
    // A new move starts from nothing; Down goes towards the viewer.
    tap(Key::Down, true);
    EXPECT_EQ(lastShown(), text(206) + "10.00" + text(208));
    EXPECT_EQ(undoSteps(), steps + 2);
}

TEST_F(KxDistanceToolTest, ArrowsAfterAPressUseTheViewOfNowNotThatOfThePress) {
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::LeftUp, at);
    // The camera turns to look at the box from the right.
    const SbVec3f eye(3, 0, 4);
    viewer->setCameraPosition(eye);
    viewer->setCameraOrientation(SbRotation(SbVec3f(0, 0, -1), -eye));
    tap(Key::Up);
    ASSERT_THAT(stageNumbers(), testing::ElementsAre(0, 1, 2));
    // The move runs from the new eye through the box.
    for (const Stage& s : stages) EXPECT_LT((s.point - eye).length(), 1e-3);
}

TEST_F(KxDistanceToolTest, AClickShowsAndRemovesTheRulerWithoutACommand) {
    const uint32_t steps = undoSteps();
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    EXPECT_TRUE(mouse(MouseAction::LeftDown, at));
    EXPECT_EQ(tool->getGuideLines()->whichChild.getValue(), 0);
    EXPECT_GT(tool->getGuideLines()->getNumLines(), 1u);
    mouse(MouseAction::Move, {at.x, at.y - 3});
    mouse(MouseAction::LeftUp, {at.x, at.y - 3});
    EXPECT_EQ(tool->getGuideLines()->whichChild.getValue(), -1);
    EXPECT_TRUE(stages.empty());
    EXPECT_EQ(undoSteps(), steps);
    // Every event is the tool's, also a move with no drag running.
    EXPECT_TRUE(mouse(MouseAction::Move, empty));
}

TEST_F(KxDistanceToolTest, OnlyVerticalMotionMovesAndUpIsAway) {
    const uint32_t steps = undoSteps();
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, {at.x + 30, at.y});
    EXPECT_NEAR(stages.back().amount, 0.0f, 1e-5);
    mouse(MouseAction::Move, {at.x + 30, at.y - 20});
    mouse(MouseAction::LeftUp, {at.x + 30, at.y - 20});
    EXPECT_THAT(stageNumbers(), testing::ElementsAre(0, 1, 1, 2));
    EXPECT_GT(stages.back().amount, 0.0f);
    EXPECT_EQ(undoSteps(), steps + 1);
}

TEST_F(KxDistanceToolTest, ModifierChangesDuringADragRestartTheMoveInOneStep) {
    const uint32_t steps = undoSteps();
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, {at.x, at.y - 20});
    const float amount = stages.back().amount;
    ASSERT_GT(amount, 0.0f);
    stages.clear();
    // Shift: back to the start, then the same amount keeping the size.
    key(KeyEvent::Down, Key::None, true);
    ASSERT_THAT(stageNumbers(), testing::ElementsAre(1, 2, 0, 1));
    EXPECT_EQ(stages[0].amount, 0.0f);
    EXPECT_EQ(stages[1].amount, 0.0f);
    EXPECT_EQ(stages[3].type, sight());
    EXPECT_NEAR(stages[3].amount, amount, 1e-6);
    stages.clear();
    // Ctrl: the same amount along the basis' depth axis; the key does not
    // pick the selection tool under the drag.
    key(KeyEvent::Down, Key::None, true, true);
    EXPECT_EQ(current(), "Distance");
    ASSERT_THAT(stageNumbers(), testing::ElementsAre(1, 2, 0, 1));
    EXPECT_EQ(stages[1].type, sight());
    EXPECT_EQ(stages[3].type, inLine());
    EXPECT_NEAR(stages[3].amount, amount, 1e-6);
    EXPECT_NEAR(stages[3].point[2], -1.0f, 1e-5);
    stages.clear();
    // A modifier change seen first on the mouse restarts the move too.
    mouse(MouseAction::Move, {at.x, at.y - 20}, true, false);
    ASSERT_THAT(stageNumbers(), testing::ElementsAre(1, 2, 0, 1));
    EXPECT_EQ(stages[3].type, sight());
    mouse(MouseAction::LeftUp, {at.x, at.y - 20}, true, false);
    EXPECT_EQ(stages.back().stage, 2);
    EXPECT_EQ(stages.back().type, sight());
    // The restarts are chained to the first move: one undo step.
    EXPECT_EQ(undoSteps(), steps + 1);
}

TEST_F(KxDistanceToolTest, SwitchingToolsEndsARunningMove) {
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, {at.x, at.y + 20});
    KxSetToolCommand::setTool(QbString("Selection"));
    EXPECT_THAT(stageNumbers(), testing::ElementsAre(0, 1, 2));
    EXPECT_LT(stages.back().amount, 0.0f);
    EXPECT_EQ(status.back(), std::string(16, ' '));
}

TEST_F(KxDistanceToolTest, WithoutASelectionPressesAndArrowsOnlyBeep) {
    select(nullptr);
    const size_t beeps = harness.prompts().beeps().size();
    mouse(MouseAction::LeftDown, pixelOf(SbVec3f(0, 0, 0)));
    mouse(MouseAction::LeftUp, pixelOf(SbVec3f(0, 0, 0)));
    tap(Key::Up);
    EXPECT_EQ(harness.prompts().beeps().size(), beeps + 2);
    EXPECT_TRUE(stages.empty());
}

}  // namespace
