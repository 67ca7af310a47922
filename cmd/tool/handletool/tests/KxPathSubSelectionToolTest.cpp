// The path sub-selection tool in a document window: pointer sequences on
// the editing viewer pick and drag a path's points and handles.

#include "ToolDocFixture.h"

#include <basics/QbCompletionTask.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <handletool/KxPathSubSelectionTool.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <path/KxPathPoint.h>
#include <path/KxPathSelectCmds.h>
#include <scenecore/ZvGroup.h>
#include <selection/KxDeSubSelectCmd.h>
#include <selection/KxSetSelectionCmd.h>
#include <toolcommand/KxSetToolCommand.h>
#include <toolcommand/KxToolEvents.h>

#include <gmock/gmock.h>

namespace {

using plat::ui::Key;
using plat::ui::KeyEvent;
using plat::ui::MouseAction;
using plat::ui::MouseEvent;

// Another tool to switch to.
class OtherToolCommand : public KxSetToolCommand {
public:
    // The name given here is what setTool looks the tool up by in the switching test. That test
    // creates an instance and keeps no pointer to it, so both strings must stay the same.
    OtherToolCommand()
        : KxSetToolCommand(QbString("PathSubOther"), 0, QbString("handletool"), 0, 0) {}
    QbCmd* clone() const override { return new OtherToolCommand(*this); }

protected:
    // Reports success without adding anything to the document's tool group, so a tool count of
    // zero after the switch shows that the path tool was taken out.
    bool doActivateTool() override { return true; }
    void doDeactivateTool() override {}
};

// Each test starts from a three-point path on the plane z = 0 that is already selected and
// sub-selected, with its first point picked. The tests drive it through pixels of a 200 by 200
// window and read the result back from the path's points.
class KxPathSubSelectionToolTest : public ToolDocFixture {
protected:
    void SetUp() override {
        ToolDocFixture::SetUp();
        KxToolEvents::reset();
        KxPathFeedback::initClass();
        KxSetToolCommand::setTool(QbString("Selection"));
        // pixelOf and onPlane scale by a fixed 200, so a different window size here has to be
        // changed there as well.
        viewer->resize(200, 200);
        // A smooth middle point with its handles shown.
        path = new KxPathAsset(doc->getMetaMgr());
        path->genVrml();
        path->appendPoint(SbVec3f(-1, 0, 0));
        // The handles point in opposite directions with different lengths, about 0.57 on the left
        // and 0.42 on the right. A drag that copied the length across, instead of keeping each
        // handle's own, would therefore show.
        path->appendPoint(SbVec3f(0, 0, 0), SbVec3f(-0.4f, 0.4f, 0), SbVec3f(0.3f, -0.3f, 0));
        path->appendPoint(SbVec3f(1, 0, 0));
        path->updatePath();
        path->reparamPath();
        ASSERT_EQ(doc->getAssetMgr()->addAsset(path, 0, 0), 1);
        auto* select = new KxSetSelectionCmd(QbString(), doc->getMetaMgr());
        select->setSelection(path);
        select->setVisible(false);
        KxCmdMgr::executeFor(doc->getMetaMgr(), select);
        ASSERT_TRUE(selection()->elementIsSelected(path));
        // The feedback the points are picked on.
        auto* show = new KxPathShowFeedbackCmd(QbString(), doc->getMetaMgr());
        show->setPathId(path->getId());
        show->setIsShowing(1);
        show->setVisible(false);
        KxCmdMgr::executeFor(doc->getMetaMgr(), show);
        // The second click on the only selected path sub-selects it and
        // hands the click on to the tool.
        click(pixelOf(SbVec3f(-1, 0, 0)));
        ASSERT_TRUE(subSelection()->elementIsSubSelected(path));
        tool = findTool();
        ASSERT_NE(tool, nullptr);
        // The click that sub-selected the path also picked its first point. Several tests build on
        // this starting state, with point 0 selected and the others not.
        ASSERT_TRUE(path->getPoint(0)->isSelected());
        // The handle drags press at the pixels of these two handles, so both are shown before a
        // test begins.
        path->showHandle(middle(), 1, true);
        path->showHandle(middle(), 2, true);
    }
    // Undoes SetUp in reverse: the shell goes first, then the definition shared by the path
    // assets, and the base fixture last. Releasing the definition earlier would pull it away while
    // the shell still stands.
    void TearDown() override {
        shell.reset();
        KxPathAsset::releaseProtoDef();
        ToolDocFixture::TearDown();
    }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }
    KxSubSelectionMgr* subSelection() {
        return static_cast<KxSubSelectionMgr*>(doc->getMetaMgr()->getSubSelectionMgr());
    }
    // Looks through the direct children of the tool group and returns the first match, or null if
    // there is none. The pointer is borrowed from the group, so look it up again after a tool
    // switch.
    KxPathSubSelectionTool* findTool() {
        ZvGroup* tools = doc->getToolGroup();
        for (int i = 0; i < tools->getNumChildren(); ++i)
            if (auto* t = dynamic_cast<KxPathSubSelectionTool*>(tools->getChild(i))) return t;
        return nullptr;
    }
    // Counts every match instead of stopping at the first, which is how a second tool left behind
    // by a repeated switch would be noticed.
    int toolCount() {
        int n = 0;
        ZvGroup* tools = doc->getToolGroup();
        for (int i = 0; i < tools->getNumChildren(); ++i)
            n += dynamic_cast<KxPathSubSelectionTool*>(tools->getChild(i)) != nullptr;
        return n;
    }
    KxPathPoint* middle() { return path->getPoint(1); }
    bool mouse(MouseAction action, plat::ui::Point at, bool shift = false, bool alt = false) {
        MouseEvent e;
        e.action = action;
        e.at = at;
        e.mods.shift = shift;
        e.mods.alt = alt;
        return viewer->userMouse(e);
    }
    // Turns the viewer's fractions, measured from the bottom left, into pixels from the top left,
    // rounding to the nearest. A screen point of (0.25, 0.75) becomes pixel (50, 50).
    plat::ui::Point pixelOf(const SbVec3f& world) {
        const SbVec2f at = viewer->projectToScreen(world);
        return {int(at[0] * 200 + 0.5f), int((1 - at[1]) * 200 + 0.5f)};
    }
    void click(plat::ui::Point at, bool shift = false) {
        mouse(MouseAction::LeftDown, at, shift);
        mouse(MouseAction::LeftUp, at, shift);
    }
    // Shift is taken as held after the press, Alt from the press on.
    void drag(plat::ui::Point from, plat::ui::Point to, bool shift = false, bool alt = false) {
        // The press goes out without Shift because a Shift press changes which points are
        // selected, as the picker hand-over test shows. Shift during the moves constrains the drag
        // instead.
        mouse(MouseAction::LeftDown, from, false, alt);
        // A halfway move comes before the final one, so the drag is under way before it reaches
        // its end. From x = 20 to x = 60 the pointer stops at x = 40.
        mouse(MouseAction::Move, {(from.x + to.x) / 2, (from.y + to.y) / 2}, shift, alt);
        mouse(MouseAction::Move, to, shift, alt);
        mouse(MouseAction::LeftUp, to, shift, alt);
    }
    // The draw-plane (z = 0) point under a window pixel.
    SbVec3f onPlane(plat::ui::Point at) {
        // Reverses pixelOf: pixel (50, 50) becomes the screen point (0.25, 0.75), whose view line
        // is cut with the plane. If the line misses the plane, the test is marked as failed but
        // carries on.
        SbVec3f p;
        const SbLine line =
            viewer->projectPointToLine(SbVec2f(float(at.x) / 200, 1 - float(at.y) / 200));
        EXPECT_TRUE(SbPlane(SbVec3f(0, 0, 1), 0).intersect(line, p));
        return p;
    }
    void undo() { doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask); }

    KxPathAsset* path = nullptr;
    KxPathSubSelectionTool* tool = nullptr;
};

TEST_F(KxPathSubSelectionToolTest, DraggingASmoothHandleTurnsTheOtherInLineAtItsLength) {
    // Taken before the drag, about 0.42 here. The later check can use the plain length of the
    // right handle because the middle point sits at the origin and is not moved.
    const float otherLength = (middle()->getRightHandle() - middle()->getPoint()).length();
    const plat::ui::Point to = pixelOf(SbVec3f(0, 0.6f, 0));
    drag(pixelOf(SbVec3f(-0.4f, 0.4f, 0)), to);
    const SbVec3f left = middle()->getLeftHandle();
    // Within a pixel of the release point.
    EXPECT_TRUE(left.equals(onPlane(to), 0.015f));
    const SbVec3f right = middle()->getRightHandle();
    EXPECT_NEAR(right.length(), otherLength, 1e-4);
    SbVec3f u = left, v = right;
    u.normalize();
    v.normalize();
    // Two unit vectors with a dot product of -1 point exactly opposite ways, so the handles still
    // form one straight line through the point.
    EXPECT_NEAR(u.dot(v), -1.0f, 1e-4);
}

TEST_F(KxPathSubSelectionToolTest, AltAtTheClickLeavesTheOtherHandle) {
    const SbVec3f right = middle()->getRightHandle();
    // The last two arguments are Shift off and Alt on. Alt is already down at the press, and the
    // right handle has to keep its old value.
    drag(pixelOf(SbVec3f(-0.4f, 0.4f, 0)), pixelOf(SbVec3f(0, 0.6f, 0)), false, true);
    EXPECT_NEAR(middle()->getLeftHandle()[0], 0.0f, 0.015f);
    EXPECT_TRUE(middle()->getRightHandle().equals(right, 1e-6f));
}

// Dropped on its anchor at the first move past the threshold, the handle
// goes in an undo step of its own: undo brings it back and leaves the
// earlier point drag in place.
TEST_F(KxPathSubSelectionToolTest, AHandleDroppedOnItsAnchorIsDeletedInItsOwnUndoStep) {
    drag(pixelOf(SbVec3f(-1, 0, 0)), pixelOf(SbVec3f(-1, 0.5f, 0)));
    const SbVec3f moved = path->getPoint(0)->getPoint();
    // Makes sure the first drag really took effect, since the final check that this point stays
    // put would prove nothing otherwise.
    ASSERT_GT(moved[1], 0.4f);
    const SbVec3f right = middle()->getRightHandle();
    // The sequence is sent by hand because drag() adds a halfway move, which would shift the
    // handle before it reached the anchor. Here the first move lands on the anchor directly.
    mouse(MouseAction::LeftDown, pixelOf(right));
    mouse(MouseAction::Move, pixelOf(SbVec3f(0, 0, 0)));
    mouse(MouseAction::LeftUp, pixelOf(SbVec3f(0, 0, 0)));
    EXPECT_FALSE(middle()->hasRightHandle());
    EXPECT_TRUE(middle()->hasLeftHandle());
    undo();
    ASSERT_TRUE(middle()->hasRightHandle());
    EXPECT_TRUE(middle()->getRightHandle().equals(right, 1e-6f));
    EXPECT_TRUE(path->getPoint(0)->getPoint().equals(moved, 1e-6f));
}

TEST_F(KxPathSubSelectionToolTest, ClicksPickPointsAndSegmentsAndDragsMoveTheSelectedPoints) {
    // Only the first point is selected: a drag moves it alone.
    const plat::ui::Point last = pixelOf(SbVec3f(1, 0, 0));
    click(last);
    EXPECT_FALSE(path->getPoint(0)->isSelected());
    EXPECT_TRUE(path->getPoint(2)->isSelected());
    // Shift adds the first point to the selection, where the plain click on the last point just
    // replaced it.
    click(pixelOf(SbVec3f(-1, 0, 0)), true);
    EXPECT_TRUE(path->getPoint(0)->isSelected());
    EXPECT_EQ(tool->getSelectedPartCount(), 2);
    // Two selected points move by the same amount.
    drag(last, {last.x, last.y - 30});
    const float dy = path->getPoint(2)->getPoint()[1];
    EXPECT_GT(dy, 0.3f);
    EXPECT_NEAR(path->getPoint(0)->getPoint()[1], dy, 1e-5);
    EXPECT_NEAR(middle()->getPoint()[1], 0.0f, 1e-6);
    // A click on a segment selects just the segment.
    click(pixelOf(SbVec3f(0.5f, 0.0f, 0)));
    EXPECT_EQ(path->getNumSelectedPoints(), 0);
    EXPECT_EQ(path->getNumSelectedSegments(), 1);
    // The tool counts selected segments as well as points, so one segment and no points give one
    // part.
    EXPECT_EQ(tool->getSelectedPartCount(), 1);
}

TEST_F(KxPathSubSelectionToolTest, ShiftKeepsADragOnALineThroughItsStart) {
    const plat::ui::Point from = pixelOf(SbVec3f(-1, 0, 0));
    // Mostly right, a little up: kept on the horizontal.
    drag(from, {from.x + 40, from.y - 6}, true);
    const SbVec3f p = path->getPoint(0)->getPoint();
    // Forty pixels to the right carry the point from x = -1 past -0.6, while the six pixels
    // upwards are dropped entirely.
    EXPECT_GT(p[0], -0.6f);
    EXPECT_NEAR(p[1], 0.0f, 1e-5);
}

TEST_F(KxPathSubSelectionToolTest, ShiftClickingTheLastSelectedPointHandsTheDragToThePicker) {
    const plat::ui::Point first = pixelOf(SbVec3f(-1, 0, 0));
    const SbVec3f before = middle()->getPoint();
    mouse(MouseAction::LeftDown, first, true);
    // Point 0 was the one selected point, so the Shift press deselects it and the tool lets go of
    // the path at once. This is read before the moves because the tool has left the group by the
    // end of the test.
    EXPECT_FALSE(tool->getAssetId()->isValid());
    mouse(MouseAction::Move, {first.x + 20, first.y}, true);
    mouse(MouseAction::Move, {first.x + 40, first.y}, true);
    mouse(MouseAction::LeftUp, {first.x + 40, first.y}, true);
    // The whole path moved, not its points, and the sub-selection ended.
    EXPECT_TRUE(middle()->getPoint().equals(before, 1e-6f));
    EXPECT_FALSE(subSelection()->hasSubSelection());
    EXPECT_EQ(toolCount(), 0);
}

TEST_F(KxPathSubSelectionToolTest, SwitchingTheSelectionToolKeepsOneBoundToolAndRemovesIt) {
    new OtherToolCommand;
    KxSetToolCommand::setTool(QbString("PathSubOther"));
    EXPECT_EQ(toolCount(), 0);
    KxSetToolCommand::setTool(QbString("Selection"));
    // The second request for the tool already in use must not add another one, hence the exact
    // count below.
    KxSetToolCommand::setTool(QbString("Selection"));
    ASSERT_EQ(toolCount(), 1);
    // The tool is looked up afresh because the one found in SetUp left the group at the switch.
    // The new one is bound to the sub-selected path without a further click.
    EXPECT_EQ(*findTool()->getAssetId(), *path->getId());
}

TEST_F(KxPathSubSelectionToolTest, ClearingTheSubSelectionUnbindsTheTool) {
    auto* clear = new KxDeSubSelectCmd(QbString(), doc->getMetaMgr());
    clear->setElement(path->getId());
    clear->setVisible(false);
    KxCmdMgr::executeFor(doc->getMetaMgr(), clear);
    ASSERT_FALSE(subSelection()->hasSubSelection());
    // Once the sub-selection is cleared by a command, the tool must hold neither a valid path id
    // nor a count of parts from the old path.
    EXPECT_FALSE(tool->getAssetId()->isValid());
    EXPECT_EQ(tool->getSelectedPartCount(), 0);
}

TEST_F(KxPathSubSelectionToolTest, APressOnAnotherPathIsLeftToThePicker) {
    auto* other = new KxPathAsset(doc->getMetaMgr());
    other->genVrml();
    other->appendPoint(SbVec3f(-1, 1, 0));
    other->appendPoint(SbVec3f(1, 1, 0));
    other->updatePath();
    other->reparamPath();
    ASSERT_EQ(doc->getAssetMgr()->addAsset(other, 0, 0), 1);
    // The click hits the middle of the second path's one segment, away from both of its points and
    // from the sub-selected path. It selects that path as a whole and picks none of its parts.
    click(pixelOf(SbVec3f(0, 1, 0)));
    EXPECT_TRUE(selection()->elementIsSelected(other));
    EXPECT_EQ(other->getNumSelectedPoints(), 0);
    EXPECT_FALSE(subSelection()->elementIsSubSelected(other));
}

}  // namespace
