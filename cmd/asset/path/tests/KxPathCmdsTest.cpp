/*
 * Exercises the path commands through run, undo and redo against real path assets, and checks both
 * the reported result and the state left behind. Most tests build a path with straight or
 * makePath, create a command with make, fill in its request and run it. Undo and redo act on the
 * fixture's command history, so within a test the order of the runs decides which command the next
 * undo reaches. Path length is often used as evidence that the arc-length tables were, or were
 * not, rebuilt.
 */
#include <basics/QbTaskRegistrar.h>
#include <path/KxCreatePathAssetCommand.h>
#include <path/KxPathEditCmds.h>
#include <path/KxPathSelectCmds.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFVec3f.h>

#include <initializer_list>
#include <vector>

#include "PathDocFixture.h"

namespace {

class KxPathCmdsTest : public PathDocTest {
protected:
    // Cmd must offer setPathId and a constructor taking a name and a meta manager. The caller gets
    // a raw pointer and still has to fill in the request before running it.
    template <class Cmd>
    Cmd* make(KxPathAsset* path) {
        auto* cmd = new Cmd(QbString(""), nullptr);
        cmd->setPathId(path->getId());
        return cmd;
    }
    // Takes a snapshot of the point addresses in path order, so comparing two snapshots checks
    // identity and order, not just coordinates.
    static std::vector<KxPathPoint*> pointsOf(KxPathAsset* path) {
        std::vector<KxPathPoint*> out;
        for (int i = 0; i < path->getNumPoints(); ++i) out.push_back(path->getPoint(i));
        return out;
    }
    // The casts are unchecked, so the property table must hold a vector field called scale.
    static SbVec3f scaleOf(KxPathAsset* path) {
        return static_cast<SoSFVec3f*>(path->getPropertyTable().getField(QbString("scale")))
            ->getValue();
    }
};

TEST_F(KxPathCmdsTest, DeletePointsRefusesARunPastTheEndAndUndoRestoresTheRun) {
    KxPathAsset* four = straight(4);
    auto* tooLong = make<KxPathDeletePointsCmd>(four);
    // Starting at 2, three points would need indices 2, 3 and 4, but the path ends at index 3. The
    // command must fail as a whole and not delete the two that exist.
    tooLong->setStartingIndex(2);
    tooLong->setNumPoints(3);
    EXPECT_EQ(run(tooLong), QbCmd::Failed);
    EXPECT_EQ(four->getNumPoints(), 4);

    KxPathAsset* five = straight(5);
    const std::vector<KxPathPoint*> before = pointsOf(five);
    // With five points the same run fits exactly, from index 2 to index 4.
    auto* cmd = make<KxPathDeletePointsCmd>(five);
    cmd->setStartingIndex(2);
    cmd->setNumPoints(3);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(pointsOf(five), (std::vector<KxPathPoint*>{before[0], before[1]}));
    EXPECT_EQ(five->getFeedback()->getNumPoints(), 2);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The pointers must match, so undo has to put the same point objects back in their old places.
    EXPECT_EQ(pointsOf(five), before);
    EXPECT_EQ(five->getFeedback()->getNumPoints(), 5);
    // Points of a straight path lie one unit apart: five points measure 4, and the two left after
    // a redo measure 1. The length also shows that the tables follow the deletion both ways.
    EXPECT_FLOAT_EQ(five->getLength(), 4.0f);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_FLOAT_EQ(five->getLength(), 1.0f);
}

// The removed points' selection goes with them and comes back on undo, so
// no selection record ever names a point outside the path.
TEST_F(KxPathCmdsTest, DeletePointsTakesTheSelectionAlongAndBack) {
    KxPathAsset* path = straight(5);
    const std::vector<KxPathPoint*> p = pointsOf(path);
    // Points 2 and 3 will be deleted. Selected point 3 goes with them, as do segments 1-2 and 3-4,
    // which each have one end in the run; segment 0-1 touches neither and must survive.
    path->selectPoint(3);
    path->selectSegment(1, 2);
    path->selectSegment(3, 4);
    path->selectSegment(0, 1);
    auto* cmd = make<KxPathDeletePointsCmd>(path);
    cmd->setStartingIndex(2);
    cmd->setNumPoints(2);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(path->getNumSelectedPoints(), 0);
    ASSERT_EQ(path->getNumSelectedSegments(), 1);
    EXPECT_TRUE(path->isSegmentSelected(p[0], p[1]));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(p[3]->isSelected());
    EXPECT_EQ(path->getNumSelectedPoints(), 1);
    EXPECT_TRUE(path->isSegmentSelected(p[1], p[2]));
    EXPECT_TRUE(path->isSegmentSelected(p[3], p[4]));
    EXPECT_TRUE(path->isSegmentSelected(p[0], p[1]));
    // Three again, not more: the surviving segment must not be recorded a second time by the undo.
    EXPECT_EQ(path->getNumSelectedSegments(), 3);
}

TEST_F(KxPathCmdsTest, InsertIntoTheClosingSegmentAndUndoRestoresBothHandles) {
    KxPathAsset* path = makePath({SbVec3f(0, 0, 0), SbVec3f(4, 0, 0), SbVec3f(4, 4, 0)}, true);
    KxPathPoint* first = path->getPoint(0);
    KxPathPoint* last = path->getPoint(2);
    // The closing segment runs from the last point to the first, so it is shaped by the last
    // point's right handle and the first point's left handle. Setting both makes it a curve.
    last->setRightHandle(SbVec3f(3, 5, 0));
    first->setLeftHandle(SbVec3f(-1, 1, 0));
    // The drawn coordinates read below come from the path, so it has to be updated after the
    // handles were set directly.
    path->updatePath();
    path->reparamPath();
    // A spot on the drawn closing segment.
    const SoMFVec3f& coord =
        *static_cast<SoMFVec3f*>(path->getPropertyTable().getField(QbString("coord")));
    // The closing segment is drawn last, so counting back from the end lands on it. The midpoint
    // of two neighbouring coordinates lies on the drawn line without being one of its vertices.
    const int k = coord.getNum() - 5;
    const SbVec3f on = (coord[k] + coord[k + 1]) * 0.5f;
    auto* cmd = make<KxPathInsertPointCmd>(path);
    cmd->setPoint(on);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    ASSERT_EQ(path->getNumPoints(), 4);
    // The new point goes in after the last one, at index 3, so the first and last points keep
    // indices 0 and 2.
    EXPECT_EQ(path->getPoint(0), first);
    EXPECT_EQ(path->getPoint(2), last);
    // Splitting the curve changes the handles on both sides of the new point.
    EXPECT_FALSE(last->getRightHandle().equals(SbVec3f(3, 5, 0), 1e-6f));
    EXPECT_FALSE(first->getLeftHandle().equals(SbVec3f(-1, 1, 0), 1e-6f));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(path->getNumPoints(), 3);
    // A tolerance of 0 asks for the saved handles themselves, not for values computed back from
    // the split.
    EXPECT_TRUE(last->getRightHandle().equals(SbVec3f(3, 5, 0), 0));
    EXPECT_TRUE(first->getLeftHandle().equals(SbVec3f(-1, 1, 0), 0));

    // A position away from the curve has no segment to split, so the command fails and adds
    // nothing.
    auto* off = make<KxPathInsertPointCmd>(path);
    off->setPoint(SbVec3f(10, 10, 10));
    EXPECT_EQ(run(off), QbCmd::Failed);
    EXPECT_EQ(path->getNumPoints(), 3);
}

// A drag moves points without the arc-length tables; the bracket rebuilds
// them once at its end and once when it is undone.
TEST_F(KxPathCmdsTest, EditBracketReparametrisesOnceEachWay) {
    KxPathAsset* path = straight(2);
    auto* start = make<KxPathStartEditCmd>(path);
    ASSERT_EQ(run(start), QbCmd::Executed);
    path->getPoint(1)->setPoint(SbVec3f(3, 0, 0));
    path->updatePath();
    EXPECT_FLOAT_EQ(path->getLength(), 1.0f);  // still the old tables
    auto* end = make<KxPathEndEditCmd>(path);
    // Chaining joins the end command to the start command, so a single undo or redo covers both.
    end->setChained(true);
    ASSERT_EQ(run(end), QbCmd::Executed);
    EXPECT_FLOAT_EQ(path->getLength(), 3.0f);

    // The point is moved again by hand so that the rebuild during undo can be seen: without it the
    // length would still read 3 and not 5.
    path->getPoint(1)->setPoint(SbVec3f(5, 0, 0));
    path->updatePath();
    ASSERT_EQ(undo(), QbCmd::Unexecuted);  // one step: both commands
    EXPECT_FLOAT_EQ(path->getLength(), 5.0f);
    // The same trick for redo, where the end command has to measure the new position and give 2.
    path->getPoint(1)->setPoint(SbVec3f(2, 0, 0));
    path->updatePath();
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_FLOAT_EQ(path->getLength(), 2.0f);
}

TEST_F(KxPathCmdsTest, ScalePointsUndoesAndRefusesAZeroComponent) {
    KxPathAsset* path = makePath({SbVec3f(1, 2, 3), SbVec3f(4, 6, 8)});
    path->getPoint(0)->setRightHandle(SbVec3f(2, 3, 4));
    auto* zero = make<KxPathScalePointsCmd>(path);
    // A single zero component is enough to refuse the whole scale, since multiplying by zero could
    // not be undone. The second point is checked to show that nothing moved.
    zero->setScaleFactor(SbVec3f(2, 0, 1));
    EXPECT_EQ(run(zero), QbCmd::Failed);
    EXPECT_TRUE(path->getPoint(1)->getPoint().equals(SbVec3f(4, 6, 8), 0));

    auto* cmd = make<KxPathScalePointsCmd>(path);
    cmd->setScaleFactor(SbVec3f(2, 2, 1));
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    // Scaling is per component: (4, 6, 8) by (2, 2, 1) gives (8, 12, 8). Handles scale with their
    // points, and the scale property records the factor.
    EXPECT_TRUE(path->getPoint(1)->getPoint().equals(SbVec3f(8, 12, 8), 0));
    EXPECT_TRUE(path->getPoint(0)->getRightHandle().equals(SbVec3f(4, 6, 4), 0));
    EXPECT_TRUE(scaleOf(path).equals(SbVec3f(2, 2, 1), 0));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // Points and handles may come back with a tiny rounding difference, while the scale property
    // must return to exactly 1.
    EXPECT_TRUE(path->getPoint(0)->getPoint().equals(SbVec3f(1, 2, 3), 1e-10f));
    EXPECT_TRUE(path->getPoint(1)->getPoint().equals(SbVec3f(4, 6, 8), 1e-10f));
    EXPECT_TRUE(path->getPoint(0)->getRightHandle().equals(SbVec3f(2, 3, 4), 1e-10f));
    EXPECT_TRUE(scaleOf(path).equals(SbVec3f(1, 1, 1), 0));
}

TEST_F(KxPathCmdsTest, AddAndAppendPutBackTheSamePoint) {
    KxPathAsset* path = straight(2);
    auto* add = make<KxPathAddPointCmd>(path);
    add->setPoint(SbVec3f(5, 0, 0));
    ASSERT_EQ(run(add), QbCmd::Executed);
    // Kept so that redo can be shown to reinsert this very object instead of building a new one;
    // later commands may refer to it by address.
    KxPathPoint* added = path->getPoint(2);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(path->getNumPoints(), 2);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(path->getPoint(2), added);
    // The points now lie at 0, 1 and 5 on the x axis, which makes the length 5.
    EXPECT_FLOAT_EQ(path->getLength(), 5.0f);

    // Appending must also work with no earlier point to connect to.
    KxPathAsset* empty = makePath({});
    auto* append = make<KxPathAppendPointCmd>(empty);
    append->setPoint(SbVec3f(1, 1, 0), SbVec3f(0, 1, 0), SbVec3f(2, 1, 0));
    ASSERT_EQ(run(append), QbCmd::Executed);
    ASSERT_EQ(empty->getNumPoints(), 1);
    EXPECT_TRUE(empty->getPoint(0)->hasLeftHandle() && empty->getPoint(0)->hasRightHandle());
    // Emptied here so that the count below covers the undo alone, which must refresh the
    // properties once.
    properties.refreshed.clear();
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(empty->getNumPoints(), 0);
    EXPECT_EQ(properties.refreshed.size(), 1u);
}

// Runs four commands on one point and then undoes them in reverse, checking the state after each
// undo. The commands build on each other, so changing one request shifts the values expected
// further down.
TEST_F(KxPathCmdsTest, PointAndHandleEditsUndoExactly) {
    KxPathAsset* path = straight(3);
    KxPathPoint* p = path->getPoint(1);

    auto* add = make<KxPathPointAddHandlesCmd>(path);
    add->setPoint(p);
    add->addLeftHandle(SbVec3f(0.5f, 1, 0));
    ASSERT_EQ(run(add), QbCmd::Executed);
    ASSERT_TRUE(p->hasLeftHandle());
    EXPECT_FALSE(p->hasRightHandle());

    // Moving the point carries the handle along.
    auto* move = make<KxPathPointMoveCmd>(path);
    move->setPoint(p);
    move->setPosition(SbVec3f(1, 2, 0));
    ASSERT_EQ(run(move), QbCmd::Executed);
    // The point went from (1, 0, 0) to (1, 2, 0), so the handle at (0.5, 1, 0) moves up by 2 to
    // (0.5, 3, 0).
    EXPECT_TRUE(p->getLeftHandle().equals(SbVec3f(0.5f, 3, 0), 1e-12f));

    auto* update = make<KxPathPointUpdateHandlesCmd>(path);
    update->setPoint(p);
    update->setRightHandle(SbVec3f(2, 2, 0));
    update->setIntermediate(true);
    const float lengthBefore = path->getLength();
    ASSERT_EQ(run(update), QbCmd::Executed);
    EXPECT_TRUE(p->hasRightHandle());
    EXPECT_FLOAT_EQ(path->getLength(), lengthBefore);  // intermediate: tables left alone

    auto* remove = make<KxPathPointDeleteHandlesCmd>(path);
    remove->setPoint(p);
    remove->deleteLeft(true);
    ASSERT_EQ(run(remove), QbCmd::Executed);
    EXPECT_FALSE(p->hasLeftHandle());

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(p->getLeftHandle().equals(SbVec3f(0.5f, 3, 0), 1e-12f));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The right handle did not exist before the update. Its undo does not remove it but lays it on
    // the point, where it adds no bend.
    EXPECT_TRUE(p->getRightHandle().equals(p->getPoint(), 0));  // stays, on the point
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(p->getPoint().equals(SbVec3f(1, 0, 0), 0));
    EXPECT_TRUE(p->getLeftHandle().equals(SbVec3f(0.5f, 1, 0), 1e-12f));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(p->hasLeftHandle());

    // A side that already has a handle is left alone, and so is its undo.
    p->setLeftHandle(SbVec3f(0, 1, 0));
    auto* again = make<KxPathPointAddHandlesCmd>(path);
    again->setPoint(p);
    // The left handle already sits at (0, 1, 0), so the request for (9, 9, 0) must change nothing,
    // and undo must not remove a handle the command did not add.
    again->addLeftHandle(SbVec3f(9, 9, 0));
    ASSERT_EQ(run(again), QbCmd::Executed);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(p->getLeftHandle().equals(SbVec3f(0, 1, 0), 0));
}

TEST_F(KxPathCmdsTest, ClosePathAnswersDoneWhenAlreadyThere) {
    KxPathAsset* path = straight(3);
    auto* same = make<KxPathClosePathCmd>(path);
    // Asks an open path to be open. The command counts as executed, and its undo must not flip the
    // path to closed.
    same->setClose(0);
    ASSERT_EQ(run(same), QbCmd::Executed);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(path->isClosed());
    // setClose is not called, so this also pins the command's default request, which is to close.
    auto* close = make<KxPathClosePathCmd>(path);
    ASSERT_EQ(run(close), QbCmd::Executed);
    EXPECT_TRUE(path->isClosed());
    // Three points one unit apart measure 2 when open; the closing segment back from the last to
    // the first adds another 2.
    EXPECT_FLOAT_EQ(path->getLength(), 4.0f);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(path->isClosed());
    EXPECT_FLOAT_EQ(path->getLength(), 2.0f);
}

// A point the path does not hold is refused (0), not reported as done.
TEST_F(KxPathCmdsTest, SelectionCommandsRefuseWhatThePathDoesNotHold) {
    KxPathAsset* path = straight(3);
    KxPathAsset* other = straight(2);
    struct Case {
        const char* name;
        QbCmd* cmd;
        QbCmd::Result want;
    };
    // The commands are all built first and then run in turn on the same path, so a refused one
    // that still changed something would show in the counts after the loop.
    auto* selectForeign = make<KxPathSelectPointCmd>(path);
    selectForeign->setPoint(other->getPoint(0));
    auto* deselectForeign = make<KxPathDeselectPointCmd>(path);
    deselectForeign->setPoint(other->getPoint(1));
    auto* pastEnd = make<KxPathSelectSegmentCmd>(path);
    pastEnd->setSegment(path->getPoint(2), other->getPoint(0));
    auto* notNext = make<KxPathSelectSegmentCmd>(path);
    // Both points belong to the path, but index 2 does not follow index 0, so there is no such
    // segment.
    notNext->setSegment(path->getPoint(0), path->getPoint(2));
    auto* openWrap = make<KxPathSelectSegmentCmd>(path);
    openWrap->setSegment(path->getPoint(2), path->getPoint(0));  // accepted by index only
    for (const Case& c :
         std::vector<Case>{{"select foreign point", selectForeign, QbCmd::Failed},
                           {"deselect foreign point", deselectForeign, QbCmd::Failed},
                           {"segment past the end", pastEnd, QbCmd::Failed},
                           {"segment to a non-neighbour", notNext, QbCmd::Failed},
                           {"last to first", openWrap, QbCmd::Executed}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.cmd), c.want);
    }
    EXPECT_EQ(path->getNumSelectedPoints(), 0);
    // The one selected segment comes from the last-to-first case; the four refused commands left
    // no trace.
    EXPECT_EQ(path->getNumSelectedSegments(), 1);

    auto* select = make<KxPathSelectPointCmd>(path);
    select->setPoint(path->getPoint(1));
    ASSERT_EQ(run(select), QbCmd::Executed);
    EXPECT_TRUE(path->getPoint(1)->isSelected());
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(path->getPoint(1)->isSelected());
}

TEST_F(KxPathCmdsTest, DeselectAllUndoRestoresPointsAndSegments) {
    KxPathAsset* path = straight(4);
    const std::vector<KxPathPoint*> p = pointsOf(path);
    // Point 2 is left out, so an undo that simply selected the whole path would be caught by the
    // count of 3.
    for (int i : {0, 1, 3}) path->selectPoint(i);
    path->selectSegment(1, 2);
    path->selectSegment(2, 3);
    ASSERT_EQ(run(make<KxPathDeselectAllCmd>(path)), QbCmd::Executed);
    EXPECT_EQ(path->getNumSelectedPoints(), 0);
    EXPECT_EQ(path->getNumSelectedSegments(), 0);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(path->getNumSelectedPoints(), 3);
    EXPECT_TRUE(p[0]->isSelected() && p[1]->isSelected() && p[3]->isSelected());
    EXPECT_TRUE(path->isSegmentSelected(1, 2));
    EXPECT_TRUE(path->isSegmentSelected(2, 3));
    // The feedback must show the two segments again, not just the selection records.
    EXPECT_EQ(path->getFeedback()->getNumSegments(), 2);
}

TEST_F(KxPathCmdsTest, ShowHandlesRecordsOnlyWhatItChanged) {
    KxPathAsset* path = straight(2);
    KxPathPoint* p = path->getPoint(0);
    p->setLeftHandle(SbVec3f(-1, 1, 0));
    p->setRightHandle(SbVec3f(1, 1, 0));
    // Shows the right handle directly, outside the commands, so its show count is already 1 before
    // the first one runs.
    path->showHandle(p, 2, true);
    auto* cmd = make<KxPathPointShowHandlesCmd>(path);
    cmd->setPoint(p);
    cmd->showLeft(true);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_TRUE(p->hasVisibleLeftHandle());
    EXPECT_EQ(p->getRightShowCount(), 1);  // not requested: untouched
    // The right handle is visible already, so this command succeeds without recording a change.
    auto* already = make<KxPathPointShowHandlesCmd>(path);
    already->setPoint(p);
    already->showRight(true);
    ASSERT_EQ(run(already), QbCmd::Executed);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(p->hasVisibleRightHandle());  // it recorded nothing to hide
    // The second undo reaches the first command, which did show the left handle and so hides it
    // again.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(p->hasVisibleLeftHandle());

    // Feedback is on before the command asks for it, yet undo still turns it off, because undo
    // applies the opposite of the request.
    path->showPartsFeedback(true);
    auto* feedback = make<KxPathShowFeedbackCmd>(path);
    feedback->setIsShowing(1);
    ASSERT_EQ(run(feedback), QbCmd::Executed);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(path->isShowingFeedback());
}

TEST_F(KxPathCmdsTest, SetResolutionAndUndo) {
    KxPathAsset* path = makePath({SbVec3f(0, 0, 0), SbVec3f(4, 0, 0)});
    // The handle bends the segment, so the number of facets decides how many coordinates are
    // drawn.
    path->getPoint(0)->setRightHandle(SbVec3f(0, 2, 0));
    path->setNumFacets(5);
    auto* cmd = new KxPathSetResCmd(QbString(""), nullptr);
    cmd->setAssetId(path->getId());
    cmd->setNumFacets(12);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    const auto* coord =
        static_cast<SoMFVec3f*>(path->getPropertyTable().getField(QbString("coord")));
    // One curved segment drawn with n facets has n + 1 coordinates: 12 give 13, and the 5 restored
    // by undo give 6.
    EXPECT_EQ(coord->getNum(), 13);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(path->getNumFacets(), 5);
    EXPECT_EQ(coord->getNum(), 6);
}

TEST_F(KxPathCmdsTest, CreateCommandGivesTheFirstPointOnceAndRedoReusesThePath) {
    auto* create = new KxCreatePathAssetCommand(QbString(""), nullptr);
    // The point lives on the stack of this test, so the position is compared below and not the
    // address.
    KxPathPoint first(SbVec3f(1, 2, 0));
    create->setPoint(&first);
    ASSERT_EQ(run(create), QbCmd::Executed);
    auto* path = dynamic_cast<KxPathAsset*>(create->getAsset());
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->getNumPoints(), 1);
    EXPECT_TRUE(path->getPoint(0)->getPoint().equals(SbVec3f(1, 2, 0), 0));
    // A command answers to its own type name and to that of its base class, but not to the name of
    // an unrelated command.
    EXPECT_TRUE(create->isOfType(QbString("KxCreatePathAssetCommand")));
    EXPECT_TRUE(create->isOfType(KxCreateAssetCommand::doGetType()));
    EXPECT_FALSE(create->isOfType(QbString("KxPathAddPointCmd")));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_EQ(redo(), QbCmd::Executed);
    // Redo must bring back the same asset, so that commands holding its id still find it, and must
    // not add the first point a second time.
    EXPECT_EQ(create->getAsset(), path);
    EXPECT_EQ(path->getNumPoints(), 1);
}

// Loading the library registers its module task and its element type task.
TEST_F(KxPathCmdsTest, LibraryRegistersItsStartUpTasks) {
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterKxPathAssetDll")));
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncKxPathAssetForceInitOfTypeID")));
    // Asking twice must give the same type, so the registration happens once however often it is
    // requested.
    const KxElementType type = KxPathAsset::getClassTypeId();
    EXPECT_EQ(KxPathAsset::getClassTypeId(), type);
    EXPECT_TRUE(type.isDerivedFrom(KxAsset::getClassTypeId()));
    // A path without points is enough here, since the checks concern the type and its attributes,
    // not geometry.
    KxPathAsset* path = straight(0);
    EXPECT_EQ(path->getDllName(), QbString("path"));
    EXPECT_EQ(path->okToChange(KxAsset::ATTR_SCALE_BY_TRANSFORM), 0);
    EXPECT_EQ(path->okToSet(KxAsset::ATTR_POSITION), 1);
    EXPECT_EQ(path->okToSet(KxAsset::ATTR_TEXTURE), 0);
    auto* choice = static_cast<SoSFInt32*>(path->getPropertyTable().getField(QbString("choice")));
    path->setVisibility(0);
    // Visibility is carried by the choice field: -1 selects no child and hides the path, 0 selects
    // the first and shows it.
    EXPECT_EQ(choice->getValue(), -1);
    path->setVisibility(1);
    EXPECT_EQ(choice->getValue(), 0);
}

}  // namespace
