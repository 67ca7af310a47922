// The scale tool in a document window: drags and arrow keys scale the
// selected box, and Alt shows the tri-skewer without taking an effect's.

#include "ManipToolFixture.h"

#include <framework/KxScale3DGesture.h>
#include <handletool/KxManipGuideLines.h>
#include <handletool/KxScaleTool.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>

#include <gmock/gmock.h>

namespace {

using plat::ui::Key;
using plat::ui::KeyEvent;
using plat::ui::MouseAction;

// A box that refuses to change size, as lights do.
class KxScaleRigidLeaf : public ShellFakeLeaf {
public:
    using ShellFakeLeaf::ShellFakeLeaf;
    // Allows every attribute change but the size one, so only a tool that asks about size is
    // turned away.
    int okToChange(Attributes attribute) const override { return attribute != ATTR_SIZE; }
};

// The reader given to startTool copies the numbers out of each gesture while its callback runs.
// Tests then look only at those copies in stages, never at a gesture that may be gone.
class KxScaleToolTest : public ManipToolFixture {
protected:
    void SetUp() override {
        // ManipToolFixture has no SetUp of its own. The document has to exist before startTool
        // puts the box in it.
        ToolDocFixture::SetUp();
        startTool("Scale", [this](const JwMotionGesture* g, float& amount, SbVec3f& factors) {
            // The three-axis gesture must match exactly and yields a factor per axis; any kind of
            // JwScaleGesture yields one amount. What a gesture does not carry stays at zero in its
            // stage.
            if (g->getTypeId() == KxScale3DGesture::getClassTypeId()) {
                factors = static_cast<const KxScale3DGesture*>(g)->getScaleAmount();
            } else if (g->isOfType(JwScaleGesture::getClassTypeId())) {
                amount = static_cast<const JwScaleGesture*>(g)->getMotionAmount();
            }
            types.push_back(g->getTypeId());
        });
    }
    KxScaleTool* tool() { return frontTool<KxScaleTool>(); }
    void alt(bool down) {
        // Alt travels as a modifier on an event without a key, just as Shift does in the free drag
        // test.
        key(down ? KeyEvent::Down : KeyEvent::Up, Key::None, false, false, down);
    }

    std::vector<SoType> types;
};

// Each press and release is a scale of its own that starts at 100 per cent. The second tap
// therefore shows 110.00 and not 111.00, and the two taps make two undo steps.
TEST_F(KxScaleToolTest, ArrowKeysScaleByOneOrTenPerCentNeverBelowOne) {
    const uint32_t steps = undoSteps();
    tap(Key::Up);
    EXPECT_EQ(lastShown(), "101.00" + text(210));
    EXPECT_EQ(stages.back().type, JwScaleUniformGesture::getClassTypeId());
    EXPECT_NEAR(stages.back().amount, 1.01f, 1e-6);
    tap(Key::Up, true);
    EXPECT_EQ(lastShown(), "110.00" + text(210));
    EXPECT_EQ(undoSteps(), steps + 2);
    // Presses without a release go on in the same scale. 120 steps of one per cent would lead from
    // 100 to -20, but the value stops at 1.
    for (int i = 0; i < 120; ++i) key(KeyEvent::Down, Key::Down);
    EXPECT_EQ(lastShown(), " 1.00" + text(210));
    key(KeyEvent::Up, Key::Down);
    EXPECT_NEAR(stages.back().amount, 0.01f, 1e-6);
    // The release clears the pane with 16 blanks, which is why lastShown skips that text.
    EXPECT_EQ(status.back(), std::string(16, ' '));
}

// The factor of an axis is the pointer's distance from the centre divided by the distance at the
// press: 1.0 / 0.5 = 2 for X and 1.5 / 0.5 = 3 for Y. The tolerance covers the rounding of points
// to whole pixels.
TEST_F(KxScaleToolTest, AFreeDragScalesXAndYByTheDistancesFromTheCentre) {
    const uint32_t steps = undoSteps();
    const plat::ui::Point at = pixelOf(SbVec3f(0.5f, 0.5f, 0));
    mouse(MouseAction::LeftDown, at);
    // whichChild is 0 while the guide lines show and -1 when none does, so they last from the
    // press to the release.
    EXPECT_EQ(tool()->getGuideLines()->whichChild.getValue(), 0);
    // Within four pixels nothing happens.
    mouse(MouseAction::Move, {at.x + 2, at.y});
    EXPECT_TRUE(stages.empty());
    const plat::ui::Point to = pixelOf(SbVec3f(1.0f, 1.5f, 0));
    mouse(MouseAction::Move, to);
    mouse(MouseAction::LeftUp, to);
    ASSERT_THAT(stageNumbers(), testing::ElementsAre(0, 1, 2));
    EXPECT_EQ(stages.back().type, KxScale3DGesture::getClassTypeId());
    EXPECT_NEAR(stages.back().point[0], 2.0f, 0.05f);
    EXPECT_NEAR(stages.back().point[1], 3.0f, 0.05f);
    // Depth cannot be measured on the face plane: it stays.
    EXPECT_FLOAT_EQ(stages.back().point[2], 1.0f);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(tool()->getGuideLines()->whichChild.getValue(), -1);
}

// 8.0 / 0.2 would be 40 and is held at 20; 0.0 / 0.2 would be 0 and is held at 0.05, so the box
// never collapses. The first target lies far outside the 200 pixel window, and the drag still
// follows it.
TEST_F(KxScaleToolTest, FactorsStayBetweenOneTwentiethAndTwenty) {
    const plat::ui::Point at = pixelOf(SbVec3f(0.2f, 0.2f, 0));
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, pixelOf(SbVec3f(8.0f, 0.2f, 0)));
    EXPECT_FLOAT_EQ(stages.back().point[0], 20.0f);
    mouse(MouseAction::Move, pixelOf(SbVec3f(0.0f, 0.2f, 0)));
    EXPECT_FLOAT_EQ(stages.back().point[0], 0.05f);
    mouse(MouseAction::LeftUp, pixelOf(SbVec3f(0.0f, 0.2f, 0)));
}

TEST_F(KxScaleToolTest, APressNearAnAxisLineMeasuresThatAxisFromATenth) {
    // 0.05 from the centre along X: X counts from 0.1, not from 0.05.
    mouse(MouseAction::LeftDown, pixelOf(SbVec3f(0.05f, 0.5f, 0)));
    // X becomes 1.0 / 0.1 = 10, where the true distance would give 20. Y was pressed well away
    // from the centre and keeps its own distance, 1.0 / 0.5 = 2.
    mouse(MouseAction::Move, pixelOf(SbVec3f(1.0f, 1.0f, 0)));
    mouse(MouseAction::LeftUp, pixelOf(SbVec3f(1.0f, 1.0f, 0)));
    ASSERT_FALSE(stages.empty());
    // A pixel is about 0.014 units here.
    EXPECT_NEAR(stages.back().point[0], 10.0f, 0.3f);
    EXPECT_NEAR(stages.back().point[1], 2.0f, 0.1f);
}

TEST_F(KxScaleToolTest, ShiftDuringAFreeDragRestartsOnOneAxisInTheSameStep) {
    const uint32_t steps = undoSteps();
    const plat::ui::Point at = pixelOf(SbVec3f(0.5f, 0.5f, 0));
    mouse(MouseAction::LeftDown, at);
    const plat::ui::Point to = pixelOf(SbVec3f(1.5f, 0.1f, 0));
    mouse(MouseAction::Move, to);
    // Drops the start and first move of the free scale, so the list holds only what Shift brings
    // about.
    stages.clear();
    key(KeyEvent::Down, Key::None, true);
    // The free scale goes back to the start and ends; X alone goes on.
    ASSERT_THAT(stageNumbers(), testing::ElementsAre(1, 2, 0, 1));
    EXPECT_EQ(stages[0].point, SbVec3f(1, 1, 1));
    EXPECT_EQ(stages[3].type, JwScale1DGesture::getClassTypeId());
    EXPECT_EQ(tool()->getScaleType(), KxScaleTool::X_ONLY);
    EXPECT_EQ(tool()->getActiveGuideLine()->whichChild.getValue(), 0);
    mouse(MouseAction::LeftUp, to, true);
    EXPECT_EQ(stages.back().stage, 2);
    EXPECT_EQ(undoSteps(), steps + 1);
}

// The press alone beeps. The move and the release after it add no second beep and start no
// gesture.
TEST_F(KxScaleToolTest, ASelectionThatMayNotChangeSizeMakesThePressBeep) {
    auto* rigid = new KxScaleRigidLeaf(doc->getMetaMgr());
    rigid->genVrml();
    ASSERT_TRUE(doc->getAssetMgr()->addAsset(rigid, 0, 0));
    select(rigid);
    const size_t beeps = harness.prompts().beeps().size();
    mouse(MouseAction::LeftDown, pixelOf(SbVec3f(0.5f, 0.5f, 0)));
    mouse(MouseAction::Move, pixelOf(SbVec3f(1, 1, 0)));
    mouse(MouseAction::LeftUp, pixelOf(SbVec3f(1, 1, 0)));
    EXPECT_EQ(harness.prompts().beeps().size(), beeps + 1);
    EXPECT_TRUE(stages.empty());
}

TEST_F(KxScaleToolTest, AltShowsTheTriSkewerAndGivesBackOnlyItsOwnRequest) {
    EXPECT_FALSE(motion()->getTriSkewerEnabled());
    alt(true);
    EXPECT_TRUE(motion()->getTriSkewerEnabled());
    alt(false);
    EXPECT_FALSE(motion()->getTriSkewerEnabled());
    // An effect shows it: Alt neither asks again nor takes it away.
    motion()->enableTriSkewer(true);
    alt(true);
    alt(false);
    EXPECT_TRUE(motion()->getTriSkewerEnabled());
    // A single call is enough to hide it again, so the Alt press before left no request of its own
    // behind.
    motion()->enableTriSkewer(false);
    EXPECT_FALSE(motion()->getTriSkewerEnabled());
}

}  // namespace
