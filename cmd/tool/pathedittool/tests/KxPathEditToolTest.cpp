// The path tools in a document window: pointer sequences on the editing
// viewer draw, cut and change paths, each edit one undo step.

#include "ToolDocFixture.h"

#include <app/KxToolCommands.h>

#include <basics/QbCompletionTask.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxWire.h>
#include <helix/KxHelixAsset.h>
#include <initiator/KxOnLoadInitiator.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <path/KxPathPoint.h>
#include <path/KxPathSelectCmds.h>
#include <pathedittool/KxAnchorTools.h>
#include <pathedittool/KxPenTool.h>
#include <pathedittool/KxScissorsTool.h>
#include <pathedittool/KxSetPathToolCommands.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbPlane.h>
#include <scenecore/ZvGroup.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxSubSelectCmd.h>
#include <toolcommand/KxToolEvents.h>
#include <visibility/KxVisibilityEffects.h>

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace {

using plat::ui::MouseAction;
using plat::ui::MouseEvent;

// One point of a path as the tests compare it.
struct PointState {
    SbVec3f at;
    bool left, right;
    SbVec3f leftHandle, rightHandle;
};

// Copies the values out, so the result is a snapshot that later edits and undo do not touch.
// Positions are in the path's own frame; worldPoints gives them in world space.
std::vector<PointState> pointsOf(const KxPathAsset* path) {
    std::vector<PointState> out;
    for (int i = 0; i < path->getNumPoints(); ++i) {
        const KxPathPoint* p = path->getPoint(i);
        // Handle positions are recorded even when the point has no such handle, so a comparison
        // covers them as well as the flags.
        out.push_back({p->getPoint(), p->hasLeftHandle(), p->hasRightHandle(), p->getLeftHandle(),
                       p->getRightHandle()});
    }
    return out;
}

void expectSamePoints(const std::vector<PointState>& a, const std::vector<PointState>& b) {
    // The sizes are settled first because the loop indexes both lists by the first one's length. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(a[i].at.equals(b[i].at, 1e-6f)) << "point " << i;
        EXPECT_EQ(a[i].left, b[i].left) << "point " << i;
        EXPECT_EQ(a[i].right, b[i].right) << "point " << i;
        EXPECT_TRUE(a[i].leftHandle.equals(b[i].leftHandle, 1e-6f)) << "point " << i;
        EXPECT_TRUE(a[i].rightHandle.equals(b[i].rightHandle, 1e-6f)) << "point " << i;
    }
}

// Gives each test a document with the path tool commands, an on-load initiator and a viewer of
// known size. Tests choose a tool by name, send pointer events through the viewer at pixels worked
// out from world positions, and then read the path, the selection and the undo list. Most helpers
// take the fixture's own document or viewer when none is passed.
class KxPathEditToolTest : public ToolDocFixture {
protected:
    void SetUp() override {
        ToolDocFixture::SetUp();
        KxToolEvents::reset();
        KxPathFeedback::initClass();
        // The same five commands as RegisterSetPathToolCommands makes, but without its resumer,
        // which the resume test needs to find installed already.
        new KxSetPenToolCommand;
        new KxSetAddAnchorToolCommand;
        new KxSetDeleteAnchorToolCommand;
        new KxSetConvertAnchorToolCommand;
        new KxSetScissorsToolCommand;
        // pixelOf and onPlane have 200 and 199 written into them, so this size and those numbers
        // must change together. A second document's viewer has to be resized to the same size
        // before its pixels mean anything to them.
        viewer->resize(200, 200);
        onLoad = new KxOnLoadInitiator(doc->getMetaMgr());
        ASSERT_EQ(doc->getEffectMgr()->addEffect(onLoad, 0), 1);
        doc->setOnLoadInitiator(onLoad);
    }
    void TearDown() override {
        // The environment belongs to the whole process. Clearing the variable here rather than in
        // the test that sets it keeps it from later tests even when an assertion ends that test
        // early.
        unsetenv("KX_SCISSORS_ALTERNATIVE");
        shell.reset();
        // This is a static call, so it acts on state shared by the path assets and not on one of
        // them. It comes after the shell has been let go.
        KxPathAsset::releaseProtoDef();
        ToolDocFixture::TearDown();
    }

    KxSelectionMgr* selection(KxDoc* d = nullptr) {
        return static_cast<KxSelectionMgr*>((d ? d : doc)->getMetaMgr()->getSelectionMgr());
    }
    KxSubSelectionMgr* subSelection() {
        return static_cast<KxSubSelectionMgr*>(doc->getMetaMgr()->getSubSelectionMgr());
    }
    // The cast also accepts classes derived from KxPathAsset, so a helix counts as a path here. A
    // manager without an asset list gives an empty result.
    std::vector<KxPathAsset*> paths(KxDoc* d = nullptr) {
        std::vector<KxPathAsset*> out;
        if (const std::vector<KxAsset*>* assets = (d ? d : doc)->getAssetMgr()->getAssetList())
            for (KxAsset* a : *assets)
                if (auto* p = dynamic_cast<KxPathAsset*>(a)) out.push_back(p);
        return out;
    }
    // A path of the document with its feedback shown, so it can be picked.
    template <class Path = KxPathAsset>
    Path* makePath(const std::vector<SbVec3f>& at, bool closed = false, KxDoc* d = nullptr) {
        // The points and the closed flag are set before updatePath and reparamPath, so both work
        // on the finished shape. A test that changes handles afterwards has to call the two again,
        // as the anchor tests do.
        if (d == nullptr) d = doc;
        auto* path = new Path(d->getMetaMgr());
        path->genVrml();
        for (const SbVec3f& p : at) path->appendPoint(p);
        path->closePath(closed);
        path->updatePath();
        path->reparamPath();
        // The feedback command below names the path by its id and not by pointer, so the path
        // joins the document first.
        EXPECT_EQ(d->getAssetMgr()->addAsset(path, 0, 0), 1);
        auto* show = new KxPathShowFeedbackCmd(QbString(), d->getMetaMgr());
        show->setPathId(path->getId());
        show->setIsShowing(1);
        show->setVisible(false);
        KxCmdMgr::executeFor(d->getMetaMgr(), show);
        return path;
    }
    // A step of its own before the one a test looks at.
    void unrelatedStep() {
        auto* select = new KxSetSelectionCmd(QbString(), doc->getMetaMgr());
        select->setSelection(onLoad);
        // This string reads "Convert Point", which is what undoName gives once the step under test
        // has been undone. The convert tool's own step bears the same name, so its tests count
        // undo steps instead of comparing names.
        select->setLocalName(QbString("pathedittool"), 5);
        ASSERT_EQ(KxCmdMgr::executeFor(doc->getMetaMgr(), select), QbCmd::Executed);
    }

    bool mouse(MouseAction action, plat::ui::Point at, KxTarnelViewer* v = nullptr,
               bool shift = false) {
        MouseEvent e;
        e.action = action;
        e.at = at;
        e.mods.shift = shift;
        return (v ? v : viewer)->userMouse(e);
    }
    // Window pixels run down from the top; the tools' rows up from the bottom.
    plat::ui::Point pixelOf(const SbVec3f& world) {
        // The projection gives fractions of the window measured from the bottom left. The centre
        // (0.5, 0.5) becomes pixel (100, 99), since 199 - 100 is 99, and onPlane turns row 99 back
        // into (199 - 99) / 200 = 0.5. Rounding to whole pixels means that a click lands near a
        // world position, not exactly on it.
        const SbVec2f at = viewer->projectToScreen(world);
        return {int(std::lround(at[0] * 200)), int(std::lround(199 - at[1] * 200))};
    }
    // Press and release fall on the same pixel with no move between them, so a tool that measures
    // how far the pointer went sees zero.
    void click(plat::ui::Point at, KxTarnelViewer* v = nullptr) {
        mouse(MouseAction::LeftDown, at, v);
        mouse(MouseAction::LeftUp, at, v);
    }
    void click(const SbVec3f& world, KxTarnelViewer* v = nullptr) { click(pixelOf(world), v); }
    // The plane z = 0 under a window pixel.
    SbVec3f onPlane(plat::ui::Point at) {
        // The inverse of pixelOf for points on the plane z = 0. Going from world to pixel and back
        // gives the point that a click really hits, which is what the scissors tests build their
        // paths from.
        SbVec3f p;
        const SbLine line =
            viewer->projectPointToLine(SbVec2f(float(at.x) / 200, float(199 - at.y) / 200));
        EXPECT_TRUE(SbPlane(SbVec3f(0, 0, 1), 0).intersect(line, p));
        return p;
    }
    KxCmdMgr* cmds() { return doc->getCmdMgr(); }
    // The steps undo can take back, one per user action.
    uint32_t undoSteps() { return cmds()->getUserVisibleCmdCount(); }
    void undo() { cmds()->unexecute(QbCompletionTask::theNullTask); }
    std::string undoName() {
        // A null or foreign command gives an empty string, so a missing undo step shows up as a
        // name mismatch and not as a crash.
        auto* cmd = dynamic_cast<KxCmd*>(cmds()->getUnexecutableCmd());
        return cmd != nullptr ? text(cmd->getUndoRedoName()) : std::string();
    }
    std::vector<SbVec3f> worldPoints(const KxPathAsset* path) {
        std::vector<SbVec3f> out;
        // Centring a path changes its own coordinates and this matrix together. Comparing world
        // positions is therefore the way to see that the path has not moved.
        const SbMatrix m = path->getLclToWorldMatrix(0);
        for (int i = 0; i < path->getNumPoints(); ++i) {
            SbVec3f w;
            m.multVecMatrix(path->getPoint(i)->getPoint(), w);
            out.push_back(w);
        }
        return out;
    }
    template <class Tool>
    int toolCount() {
        // Counts by dynamic_cast, so asking for the base class KxPathEditTool counts the nodes of
        // the tools derived from it.
        int n = 0;
        ZvGroup* tools = doc->getToolGroup();
        for (int i = 0; i < tools->getNumChildren(); ++i)
            n += dynamic_cast<Tool*>(tools->getChild(i)) != nullptr;
        return n;
    }
    KxOnLoadInitiator* onLoad = nullptr;

    // One call stands for one message: a test that clicks twice and is refused twice calls this
    // twice. The expectation has to be set before the click that brings the message up.
    void expectMessage(unsigned int id) { harness.prompts().expect({"pathedittool", int(id)}); }
};

// ---- the pen ----

TEST_F(KxPathEditToolTest, ThePensFirstPressMakesAHiddenPathInOneStep) {
    // Puts a step with a known name under the pen's, so the end of the test can tell that a single
    // undo took back the whole press and nothing before it.
    unrelatedStep();
    KxSetToolCommand::setTool(QbString("Pen"));
    ASSERT_EQ(toolCount<KxPenTool>(), 1);
    const plat::ui::Point at{60, 80};
    click(at);
    ASSERT_EQ(paths().size(), 1u);
    KxPathAsset* path = paths()[0];
    ASSERT_EQ(path->getNumPoints(), 1);
    // The new point lies on the plane z = 0 under the pressed pixel.
    EXPECT_TRUE(worldPoints(path)[0].equals(onPlane(at), 1e-3f));
    EXPECT_TRUE(selection()->elementIsSelected(path));
    EXPECT_TRUE(subSelection()->elementIsSubSelected(path));
    EXPECT_TRUE(path->getPoint(0)->isSelected());
    // Hidden at load: its hide effect is started by the on-load initiator.
    ASSERT_EQ(path->getEffectList().size(), 1u);
    auto* hide = dynamic_cast<KxHideEffect*>(path->getEffectList()[0]);
    ASSERT_NE(hide, nullptr);
    ASSERT_EQ(hide->getNumInputWires(), 1u);
    const KxWire* wire = hide->getInputWire(0);
    EXPECT_EQ(wire->getFromEffect(), doc->getOnLoadInitiator());
    EXPECT_EQ(text(wire->getFromName()), "loadTime");
    EXPECT_EQ(text(wire->getToName()), "start");
    EXPECT_EQ(undoName(), "Pen");
    undo();
    EXPECT_TRUE(paths().empty());
    // Making the path, selecting it and giving it the hide effect went away with one undo, and the
    // step made at the start is now next in line.
    EXPECT_EQ(undoName(), "Convert Point");
}

TEST_F(KxPathEditToolTest, WithoutAnOnLoadInitiatorTheNewPathComesWithoutTheHideEffect) {
    // Clears only the document's pointer; the initiator itself stays in the effect manager. The
    // pen thus goes by getOnLoadInitiator and does not search the effects for one.
    doc->setOnLoadInitiator(nullptr);
    KxSetToolCommand::setTool(QbString("Pen"));
    click(plat::ui::Point{60, 80});
    ASSERT_EQ(paths().size(), 1u);
    KxPathAsset* path = paths()[0];
    EXPECT_EQ(path->getNumPoints(), 1);
    EXPECT_TRUE(path->getEffectList().empty());
}

TEST_F(KxPathEditToolTest, PressesAddCornerPointsAndAPressOnTheFirstClosesThePath) {
    KxSetToolCommand::setTool(QbString("Pen"));
    const plat::ui::Point a{50, 50}, b{150, 50}, c{150, 150};
    click(a);
    // A path of one point cannot be closed: this adds a second point.
    click({a.x + 4, a.y});
    KxPathAsset* path = paths().at(0);
    ASSERT_EQ(path->getNumPoints(), 2);
    // The pen stays with the path after this undo: the next two clicks become points 1 and 2 of
    // the same path.
    undo();
    ASSERT_EQ(path->getNumPoints(), 1);
    click(b);
    click(c);
    ASSERT_EQ(path->getNumPoints(), 3);
    // Presses released without a drag leave points with neither handle.
    for (const PointState& p : pointsOf(path)) EXPECT_FALSE(p.left || p.right);
    EXPECT_TRUE(path->getPoint(2)->isSelected());
    EXPECT_FALSE(path->getPoint(1)->isSelected());
    EXPECT_EQ(undoName(), "Pen");
    // Within 7 pixels of the first point.
    click({a.x + 5, a.y + 4});
    // The press was 5 and 4 pixels off, about 6.4 in a straight line and so inside the limit of 7.
    // It closes the path and selects point 0, and no fourth point is added.
    EXPECT_TRUE(path->isClosed());
    EXPECT_EQ(path->getNumPoints(), 3);
    EXPECT_TRUE(path->getPoint(0)->isSelected());
    EXPECT_FALSE(path->getPoint(2)->isSelected());
    // The next press starts a new path and centres the closed one.
    const std::vector<SbVec3f> world = worldPoints(path);
    click(plat::ui::Point{100, 180});
    ASSERT_EQ(paths().size(), 2u);
    // World positions must match the ones taken before the press, while the box around the path's
    // own coordinates must now have its centre at the origin. Checking either alone would miss a
    // path that was moved or one that was never centred.
    const std::vector<SbVec3f> after = worldPoints(path);
    for (size_t i = 0; i < world.size(); ++i) EXPECT_TRUE(after[i].equals(world[i], 1e-4f));
    SbBox3f box;
    for (const PointState& p : pointsOf(path)) box.extendBy(p.at);
    EXPECT_TRUE(box.getCenter().equals(SbVec3f(0, 0, 0), 1e-5f));
}

TEST_F(KxPathEditToolTest, ADragPullsOutMirroredHandlesThatGoWhenTheMouseComesBack) {
    KxSetToolCommand::setTool(QbString("Pen"));
    // Lays down the first point, so the drag below belongs to point 1 of a path already begun.
    click(plat::ui::Point{50, 100});
    const plat::ui::Point at{100, 100};
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, {at.x + 30, at.y - 20});
    KxPathAsset* path = paths().at(0);
    KxPathPoint* point = path->getPoint(1);
    ASSERT_TRUE(point->hasLeftHandle() && point->hasRightHandle());
    // Handles are in the path's own frame. They can be compared with world positions here because
    // the path has not been centred yet.
    EXPECT_TRUE(point->getRightHandle().equals(onPlane({at.x + 30, at.y - 20}), 1e-3f));
    // Mirrored handles lie equally far on opposite sides of the point, so their sum is twice the
    // point. With the point at (1, 0, 0) and the right handle at (2, 1, 0), the left one is at (0,
    // -1, 0), and the sum is (2, 0, 0).
    EXPECT_TRUE(
        (point->getLeftHandle() + point->getRightHandle()).equals(point->getPoint() * 2.0f, 1e-4f));
    mouse(MouseAction::Move, {at.x + 40, at.y - 25});
    EXPECT_TRUE(point->getRightHandle().equals(onPlane({at.x + 40, at.y - 25}), 1e-3f));
    // Back within 4 pixels: a corner again; out once more: handles again.
    mouse(MouseAction::Move, {at.x + 2, at.y});
    // The distance counts from where the button went down, here 2 pixels, and not from the
    // previous move, which was far away. Both handles are dropped while the button is still held.
    EXPECT_FALSE(point->hasLeftHandle() || point->hasRightHandle());
    mouse(MouseAction::Move, {at.x, at.y + 30});
    EXPECT_TRUE(point->hasLeftHandle() && point->hasRightHandle());
    mouse(MouseAction::LeftUp, {at.x, at.y + 30});
    // The press and its drag are one step.
    undo();
    EXPECT_EQ(path->getNumPoints(), 1);
}

TEST_F(KxPathEditToolTest, APressOnTheCurrentEndMakesItACornerAndKeepsTheIncomingLength) {
    KxSetToolCommand::setTool(QbString("Pen"));
    click(plat::ui::Point{50, 100});
    const plat::ui::Point at{100, 100};
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, {at.x + 30, at.y - 20});
    mouse(MouseAction::LeftUp, {at.x + 30, at.y - 20});
    KxPathAsset* path = paths().at(0);
    KxPathPoint* point = path->getPoint(1);
    const SbVec3f p = point->getPoint();
    // Taken before the second press, as the later drag has to keep this length while it turns the
    // handle.
    const float incoming = (point->getLeftHandle() - p).length();
    ASSERT_GT(incoming, 0.1f);
    const std::vector<PointState> smooth = pointsOf(path);
    // The press takes only the outgoing handle, as a step of its own.
    mouse(MouseAction::LeftDown, {at.x + 2, at.y + 1});
    EXPECT_FALSE(point->hasRightHandle());
    EXPECT_TRUE(point->hasLeftHandle());
    // A press on the end being drawn changes that point and does not add another one on top of it.
    EXPECT_EQ(path->getNumPoints(), 2);
    mouse(MouseAction::Move, {at.x, at.y - 30});
    mouse(MouseAction::Move, {at.x, at.y - 40});
    mouse(MouseAction::LeftUp, {at.x, at.y - 40});
    EXPECT_TRUE(point->getRightHandle().equals(onPlane({at.x, at.y - 40}), 1e-3f));
    // The drag went straight up, so the left handle must point straight down: no x part and a
    // negative y. Its length stays as it was, unlike in the drag that makes a new point, where the
    // left handle copies the right one's length.
    const SbVec3f left = point->getLeftHandle() - p;
    EXPECT_NEAR(left.length(), incoming, 1e-4);
    EXPECT_NEAR(left[0], 0.0f, 1e-4);
    EXPECT_LT(left[1], 0.0f);
    // The press and its drag are one step.
    undo();
    // The snapshot holds both handles, so one undo has to bring back the outgoing handle that the
    // press took and the old direction of the incoming one.
    expectSamePoints(pointsOf(path), smooth);
}

TEST_F(KxPathEditToolTest, SubSelectingAnotherPathEndsTheDrawing) {
    KxPathAsset* other = makePath({SbVec3f(-1, -1.5f, 0), SbVec3f(1, -1.5f, 0)});
    KxSetToolCommand::setTool(QbString("Pen"));
    click(plat::ui::Point{50, 50});
    click(plat::ui::Point{150, 50});
    // Picks the drawn path by excluding the other, so the test does not depend on the order of the
    // asset list.
    KxPathAsset* drawn = paths()[0] == other ? paths()[1] : paths()[0];
    auto* subSelect = new KxSubSelectCmd(QbString(), doc->getMetaMgr());
    subSelect->setElement(other);
    ASSERT_NE(KxCmdMgr::executeFor(doc->getMetaMgr(), subSelect), QbCmd::Failed);
    // Centred when it was let go; the next press starts a new path.
    EXPECT_TRUE((drawn->getPoint(0)->getPoint() + drawn->getPoint(1)->getPoint())
                    .equals(SbVec3f(0, 0, 0), 1e-5f));
    click(plat::ui::Point{100, 20});
    // The third press did not lengthen the released path. The three paths are the one made at the
    // start, the drawn one and the one this press began.
    EXPECT_EQ(drawn->getNumPoints(), 2);
    EXPECT_EQ(paths().size(), 3u);
}

TEST_F(KxPathEditToolTest, ShiftHoldsTheDraggedHandleOnALineThroughThePoint) {
    KxSetToolCommand::setTool(QbString("Pen"));
    click(plat::ui::Point{50, 100});
    const plat::ui::Point at{100, 100};
    mouse(MouseAction::LeftDown, at);
    // Mostly right, a little up: on the horizontal.
    mouse(MouseAction::Move, {at.x + 40, at.y - 6}, nullptr, true);
    // 40 pixels right and 6 up is about 9 degrees, nearest to the horizontal. The handle keeps the
    // point's y but must still reach out to the right.
    KxPathPoint* point = paths().at(0)->getPoint(1);
    ASSERT_TRUE(point->hasRightHandle());
    EXPECT_NEAR(point->getRightHandle()[1], point->getPoint()[1], 1e-5);
    EXPECT_GT(point->getRightHandle()[0], point->getPoint()[0] + 0.5f);
    // Up and right alike: on the diagonal.
    mouse(MouseAction::Move, {at.x + 30, at.y - 32}, nullptr, true);
    // 30 right and 32 up is about 47 degrees, so the diagonal is nearest and both offsets come out
    // equal. The same drag goes from one line to the other, so the line is chosen anew at each
    // move.
    const SbVec3f d = point->getRightHandle() - point->getPoint();
    EXPECT_NEAR(d[0], d[1], 1e-5);
    mouse(MouseAction::LeftUp, {at.x + 30, at.y - 32}, nullptr, true);
}

TEST_F(KxPathEditToolTest, SwitchingToolCentresTheDrawnPathWithoutMovingIt) {
    KxSetToolCommand::setTool(QbString("Pen"));
    click(plat::ui::Point{40, 60});
    click(plat::ui::Point{120, 60});
    click(plat::ui::Point{120, 160});
    KxPathAsset* path = paths().at(0);
    const std::vector<SbVec3f> world = worldPoints(path);
    // Leaving the pen runs its doDeactivateTool, which calls centerPath on the node before
    // removing it.
    KxSetToolCommand::setTool(QbString("Selection"));
    EXPECT_EQ(toolCount<KxPenTool>(), 0);
    const std::vector<SbVec3f> after = worldPoints(path);
    ASSERT_EQ(after.size(), world.size());
    for (size_t i = 0; i < world.size(); ++i) EXPECT_TRUE(after[i].equals(world[i], 1e-4f));
    SbBox3f box;
    for (const PointState& p : pointsOf(path)) box.extendBy(p.at);
    EXPECT_TRUE(box.getCenter().equals(SbVec3f(0, 0, 0), 1e-5f));
    EXPECT_FALSE(box.getCenter().equals(world[0], 1e-3f));
}

TEST_F(KxPathEditToolTest, ChoosingThePenAgainReplacesItsNodeAndCentresThePath) {
    KxSetToolCommand::setTool(QbString("Pen"));
    click(plat::ui::Point{40, 60});
    click(plat::ui::Point{100, 60});
    KxSetToolCommand::setTool(QbString("Pen"));
    // Choosing the tool that is already active still deactivates it first. If it did not, the old
    // node would stay beside the new one, and the path would not be centred.
    ASSERT_EQ(toolCount<KxPenTool>(), 1);
    EXPECT_TRUE(dynamic_cast<KxPenTool*>(doc->getToolGroup()->getChild(0)) != nullptr);
    SbBox3f box;
    for (const PointState& p : pointsOf(paths().at(0))) box.extendBy(p.at);
    EXPECT_TRUE(box.getCenter().equals(SbVec3f(0, 0, 0), 1e-5f));
}

// The end the pen draws at belongs to its document: continuing a path at
// its beginning in one document leaves another drawing at its path's end.
TEST_F(KxPathEditToolTest, APathDrawnInASecondDocumentStartsFresh) {
    KxPathAsset* first = makePath({SbVec3f(-1, 0, 0), SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)});
    KxSetToolCommand::setTool(QbString("Pen"));
    KxDoc* second = newDocument();
    ASSERT_NE(second, doc);
    KxTarnelViewer* view = second->getViewer();
    view->resize(200, 200);
    // Sets up a pen in the second document by hand, with the same steps as kxPathToolActivate:
    // make the node, give it its meta manager and insert it at the front.
    auto* pen = new KxPenTool;
    pen->setMetaMgr(second->getMetaMgr());
    second->getToolGroup()->insertChild(pen, 0);
    KxPathAsset* other = makePath({SbVec3f(-1, -1, 0), SbVec3f(1, -1, 0)}, false, second);
    // The second document goes on at the end of its path...
    click(SbVec3f(1, -1, 0), view);
    // A valid asset id means that the pen has taken up a path. The click on the last point did
    // that and left the path's points alone.
    ASSERT_TRUE(pen->getAssetId()->isValid());
    // ...the first at the beginning of its own.
    click(SbVec3f(-1, 0, 0));
    click(SbVec3f(-1.5f, 0.5f, 0));
    // The first click took up the beginning and the second put a point in front of it, so the new
    // point is at index 0 and the old ones moved up.
    ASSERT_EQ(first->getNumPoints(), 4);
    EXPECT_TRUE(first->getPoint(0)->getPoint().equals(SbVec3f(-1.5f, 0.5f, 0), 1e-3f));

    // Back in the second document after drawing backwards in the first. If the two pens shared the
    // end they draw at, this point would land at index 0 and not at index 2.
    click(SbVec3f(1.5f, -1.5f, 0), view);
    ASSERT_EQ(other->getNumPoints(), 3);
    EXPECT_TRUE(other->getPoint(2)->getPoint().equals(SbVec3f(1.5f, -1.5f, 0), 1e-3f));
    // A new path there is drawn forwards.
    KxSetToolCommand::setTool(QbString("Selection"));
    auto* fresh = new KxPenTool;
    fresh->setMetaMgr(second->getMetaMgr());
    second->getToolGroup()->insertChild(fresh, 0);
    click(plat::ui::Point{50, 40}, view);
    click(plat::ui::Point{150, 40}, view);
    ASSERT_EQ(paths(second).size(), 2u);
    KxPathAsset* drawn = paths(second)[1] == other ? paths(second)[0] : paths(second)[1];
    ASSERT_EQ(drawn->getNumPoints(), 2);
    // The clicks went from left to right, so point 0 must be the left one. Drawing at the
    // beginning would have reversed the order.
    EXPECT_LT(drawn->getPoint(0)->getPoint()[0], drawn->getPoint(1)->getPoint()[0]);
}

// After a temporary tool the pen goes on with the selected, sub-selected
// path at its last point.
TEST_F(KxPathEditToolTest, ResumeGoesOnWithTheSubSelectedPath) {
    KxPathAsset* path = makePath({SbVec3f(-1, 0, 0), SbVec3f(0, 0, 0)});
    auto* select = new KxSetSelectionCmd(QbString(), doc->getMetaMgr());
    select->setSelection(path);
    ASSERT_NE(KxCmdMgr::executeFor(doc->getMetaMgr(), select), QbCmd::Failed);
    auto* subSelect = new KxSubSelectCmd(QbString(), doc->getMetaMgr());
    subSelect->setElement(path);
    ASSERT_NE(KxCmdMgr::executeFor(doc->getMetaMgr(), subSelect), QbCmd::Failed);
    KxSetToolCommand::setTool(QbString("Pen"));
    auto* pen = dynamic_cast<KxPenTool*>(doc->getToolGroup()->getChild(0));
    ASSERT_NE(pen, nullptr);
    // The program's key filter reaches the pen through the installed
    // resumer, which leaves a typing request to the text tool.
    EXPECT_FALSE(KxToolCommands::resume(pen, false));
    // With false the resumer gives up before it calls resume(). This also shows that choosing the
    // pen does not by itself take up the path that is already sub-selected.
    EXPECT_FALSE(pen->getAssetId()->isValid());
    EXPECT_TRUE(KxToolCommands::resume(pen, true));
    ASSERT_TRUE(pen->getAssetId()->isValid());
    EXPECT_EQ(pen->getAssetId()->getIdNum(), path->getId()->getIdNum());
    // A press far from both ends adds a point after the last.
    click(SbVec3f(1, 1, 0));
    // The third point proves that resume() set the path as well as the end to draw at, since this
    // press is too far from the path to have picked it.
    ASSERT_EQ(path->getNumPoints(), 3);
    EXPECT_TRUE(path->getPoint(2)->getPoint().equals(SbVec3f(1, 1, 0), 1e-3f));
    EXPECT_EQ(paths().size(), 1u);
}

TEST_F(KxPathEditToolTest, APressNearAnEndOfAnOpenPathContinuesIt) {
    KxPathAsset* path = makePath({SbVec3f(-1, 0, 0), SbVec3f(1, 0, 0)});
    KxSetToolCommand::setTool(QbString("Pen"));
    click(SbVec3f(1, 0, 0));
    // The press on the end only takes the path up: the count stays at 2, and the end point becomes
    // selected. The next press is the one that adds a point.
    EXPECT_EQ(path->getNumPoints(), 2);
    EXPECT_TRUE(path->getPoint(1)->isSelected());
    click(SbVec3f(1, 1, 0));
    ASSERT_EQ(path->getNumPoints(), 3);
    EXPECT_TRUE(path->getPoint(2)->getPoint().equals(SbVec3f(1, 1, 0), 1e-3f));
    EXPECT_EQ(paths().size(), 1u);
}

// ---- add and delete anchor ----

TEST_F(KxPathEditToolTest, AddAnchorInsertsOnTheCurveAsOneUndoableStep) {
    KxPathAsset* path = makePath({SbVec3f(-1, 0, 0), SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)});
    // Handles on the middle point bend both segments, so the comparison after undo checks the
    // handles as well as the positions.
    path->getPoint(1)->setLeftHandle(SbVec3f(-0.3f, 0.4f, 0));
    path->getPoint(1)->setRightHandle(SbVec3f(0.3f, -0.4f, 0));
    path->updatePath();
    path->reparamPath();
    const std::vector<PointState> before = pointsOf(path);
    unrelatedStep();
    KxSetToolCommand::setTool(QbString("AddAnchor"));
    // 0.75 lies on the second of the two segments, between points 1 and 2, so the inserted point
    // must get index 2 and the old last point index 3.
    const SbVec3f onCurve = path->evaluate(0.75f);
    click(onCurve);
    ASSERT_EQ(path->getNumPoints(), 4);
    // The looser tolerance allows for the click having been rounded to a whole pixel.
    EXPECT_TRUE(path->getPoint(2)->getPoint().equals(onCurve, 0.02f));
    EXPECT_TRUE(path->getPoint(2)->isSelected());
    EXPECT_EQ(path->getNumSelectedPoints(), 1);
    EXPECT_EQ(undoName(), "Add Point");
    undo();
    expectSamePoints(pointsOf(path), before);
    EXPECT_EQ(undoName(), "Convert Point");

    // On a point: message 1 and nothing inserted; a drag inserts nothing.
    expectMessage(1);
    click(SbVec3f(1, 0, 0));
    const plat::ui::Point on = pixelOf(path->evaluate(0.25f));
    mouse(MouseAction::LeftDown, on);
    mouse(MouseAction::LeftUp, {on.x + 4, on.y});
    // The press was on the curve, where a click would have inserted a point. The release 4 pixels
    // away is what prevents it.
    EXPECT_EQ(path->getNumPoints(), 3);
}

TEST_F(KxPathEditToolTest, AddAnchorOnTheClosingSegmentAppendsThePoint) {
    KxPathAsset* path = makePath(
        {SbVec3f(-1, -1, 0), SbVec3f(1, -1, 0), SbVec3f(1, 1, 0), SbVec3f(-1, 1, 0)}, true);
    KxSetToolCommand::setTool(QbString("AddAnchor"));
    click(SbVec3f(-1, 0, 0));
    // The closing segment runs from point 3 at (-1, 1) to point 0 at (-1, -1). A point halfway
    // along it goes to the end of the list as index 4, so the existing indices stay as they are.
    ASSERT_EQ(path->getNumPoints(), 5);
    EXPECT_TRUE(path->getPoint(4)->getPoint().equals(SbVec3f(-1, 0, 0), 0.02f));
}

TEST_F(KxPathEditToolTest, DeleteAnchorRemovesThePointNearestTheClick) {
    KxPathAsset* path = makePath({SbVec3f(-1, 0, 0), SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)});
    path->getPoint(1)->setLeftHandle(SbVec3f(-0.3f, 0.4f, 0));
    path->getPoint(1)->setRightHandle(SbVec3f(0.3f, 0.4f, 0));
    path->updatePath();
    path->reparamPath();
    const std::vector<PointState> before = pointsOf(path);
    KxSetToolCommand::setTool(QbString("DeleteAnchor"));
    // Number and module come from the arguments that the command's constructor passes on to
    // KxSetToolCommand.
    EXPECT_EQ(viewer->getCursorId(), 1700);
    EXPECT_EQ(viewer->getAltCursorId(), 0);
    EXPECT_EQ(KxTarnelViewer::getCursorModule(), "pathedittool");
    const uint32_t steps = undoSteps();
    click(SbVec3f(0, 0, 0));
    ASSERT_EQ(path->getNumPoints(), 2);
    EXPECT_EQ(undoName(), "Delete Point");
    undo();
    // The count is back where it was before the click, so the deletion was exactly one step.
    EXPECT_EQ(undoSteps(), steps);
    expectSamePoints(pointsOf(path), before);
    // On the segment 3 pixels from its end point: that point goes.
    const plat::ui::Point end = pixelOf(SbVec3f(1, 0, 0));
    click({end.x - 3, end.y});
    ASSERT_EQ(path->getNumPoints(), 2);
    // The end at (1, 0, 0) went, which leaves the former middle point as the last one.
    EXPECT_TRUE(path->getPoint(1)->getPoint().equals(SbVec3f(0, 0, 0), 1e-6f));
}

TEST_F(KxPathEditToolTest, DeleteAnchorRefusesWithAMessage) {
    KxPathAsset* longPath = makePath({SbVec3f(-1.5f, -0.5f, 0), SbVec3f(1.5f, -0.5f, 0)});
    KxPathAsset* single = makePath({SbVec3f(0, 0.8f, 0)});
    KxSetToolCommand::setTool(QbString("DeleteAnchor"));
    // The middle of a long segment is near neither end.
    expectMessage(2);
    click(SbVec3f(0, -0.5f, 0));
    EXPECT_EQ(longPath->getNumPoints(), 2);
    // A different refusal from the one above: here the click does hit a point, but it is the
    // path's only one, and it stays.
    expectMessage(11);
    click(SbVec3f(0, 0.8f, 0));
    EXPECT_EQ(single->getNumPoints(), 1);
}

// A press that found nothing leaves its release idle, even where the press
// before it acted.
TEST_F(KxPathEditToolTest, AReleaseAfterAFailedPressDoesNothing) {
    // Each row clicks the same place twice. Deleting the middle of three points leaves 2 and a
    // long segment with no point near the click, so message 2 follows. Adding between two points
    // leaves 4 with one right under the click, so message 1 follows. The rows use different
    // heights, because the first row's path is still in the document when the second runs.
    const struct {
        const char* tool;
        SbVec3f at;
        unsigned int message;
        int pointsAfterFirstClick;
    } rows[] = {{"DeleteAnchor", SbVec3f(0, 0.5f, 0), 2, 2},
                {"AddAnchor", SbVec3f(0.5f, -0.5f, 0), 1, 4}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tool);
        const float y = r.at[1];
        KxPathAsset* path = makePath({SbVec3f(-1, y, 0), SbVec3f(0, y, 0), SbVec3f(1, y, 0)});
        KxSetToolCommand::setTool(QbString(r.tool));
        click(r.at);
        ASSERT_EQ(path->getNumPoints(), r.pointsAfterFirstClick);
        // The same place again finds no point (delete) or a point (add).
        const uint32_t steps = undoSteps();
        expectMessage(r.message);
        click(r.at);
        // Checked inside the loop, so a missing message is reported for the row that should have
        // shown it.
        harness.prompts().verify();
        EXPECT_EQ(path->getNumPoints(), r.pointsAfterFirstClick);
        EXPECT_EQ(undoSteps(), steps);
    }
}

// Helix and spiral paths are generated: no path tool takes them.
TEST_F(KxPathEditToolTest, TheToolsLeaveGeneratedPathsAlone) {
    // The three points are ordinary ones, so the class of the path is what makes the tools pass it
    // by.
    KxHelixAsset* helix =
        makePath<KxHelixAsset>({SbVec3f(-1, 0, 0), SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)});
    const struct {
        const char* tool;
        unsigned int message;
    } rows[] = {{"AddAnchor", 1}, {"DeleteAnchor", 2}, {"ConvertAnchor", 4}, {"Scissors", 3}};
    for (const auto& r : rows) {
        KxSetToolCommand::setTool(QbString(r.tool));
        expectMessage(r.message);
        // Expected twice because there are two clicks, one on a point and one between points. Each
        // tool answers both with the message it shows when it finds nothing to work on.
        expectMessage(r.message);
        click(SbVec3f(0, 0, 0));
        click(SbVec3f(0.5f, 0, 0));
        harness.prompts().verify();
        EXPECT_EQ(helix->getNumPoints(), 3) << r.tool;
    }
    // The pen near its end starts a path of its own.
    KxSetToolCommand::setTool(QbString("Pen"));
    click(SbVec3f(1, 0, 0));
    EXPECT_EQ(helix->getNumPoints(), 3);
    // The helix is one of the two, as paths() counts derived classes. The other is the path that
    // the pen started at the same place.
    EXPECT_EQ(paths().size(), 2u);
}

// ---- convert anchor ----

TEST_F(KxPathEditToolTest, ConvertAnchorMakesACornerOrPullsOutSmoothHandles) {
    KxPathAsset* path = makePath({SbVec3f(-1, 0, 0), SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)});
    path->getPoint(1)->setLeftHandle(SbVec3f(-0.3f, 0.4f, 0));
    path->getPoint(1)->setRightHandle(SbVec3f(0.3f, -0.4f, 0));
    // Selects a point other than the one to be converted, so that undo can be seen to restore the
    // point selection as well as the handles.
    path->selectPoint(0);
    path->updatePath();
    path->reparamPath();
    const std::vector<PointState> before = pointsOf(path);
    KxSetToolCommand::setTool(QbString("ConvertAnchor"));
    const plat::ui::Point middle = pixelOf(SbVec3f(0, 0, 0));
    const uint32_t steps = undoSteps();
    click(middle);
    KxPathPoint* point = path->getPoint(1);
    EXPECT_FALSE(point->hasLeftHandle() || point->hasRightHandle());
    EXPECT_TRUE(point->isSelected());
    EXPECT_EQ(path->getNumSelectedPoints(), 1);
    EXPECT_EQ(undoName(), "Convert Point");
    // One step: the handles and the former point selection come back.
    undo();
    // Counted and not compared by name, since the step from unrelatedStep and the convert step
    // share one name.
    EXPECT_EQ(undoSteps(), steps);
    expectSamePoints(pointsOf(path), before);
    EXPECT_TRUE(path->getPoint(0)->isSelected());
    EXPECT_FALSE(point->isSelected());

    // A drag: the right handle under the cursor, the left one mirrored.
    const plat::ui::Point to{middle.x + 30, middle.y - 20};
    mouse(MouseAction::LeftDown, middle);
    mouse(MouseAction::Move, {middle.x + 10, middle.y - 5});
    mouse(MouseAction::Move, to);
    mouse(MouseAction::LeftUp, to);
    ASSERT_TRUE(point->hasLeftHandle() && point->hasRightHandle());
    EXPECT_TRUE(point->getRightHandle().equals(onPlane(to), 1e-3f));
    // The converted point is at the origin, so mirroring a handle through it amounts to negating
    // it.
    EXPECT_TRUE(point->getLeftHandle().equals(onPlane(to) * -1.0f, 1e-3f));
    undo();
    // The press, the two moves and the release make one step together, the same as a plain click.
    EXPECT_EQ(undoSteps(), steps);
    expectSamePoints(pointsOf(path), before);
}

TEST_F(KxPathEditToolTest, ShiftDuringAConvertDragReplacesTheHandleAtOnce) {
    KxPathAsset* path = makePath({SbVec3f(-1, 0, 0), SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)});
    KxSetToolCommand::setTool(QbString("ConvertAnchor"));
    const plat::ui::Point middle = pixelOf(SbVec3f(0, 0, 0));
    const plat::ui::Point to{middle.x + 40, middle.y - 6};
    mouse(MouseAction::LeftDown, middle);
    mouse(MouseAction::Move, to);
    KxPathPoint* point = path->getPoint(1);
    ASSERT_TRUE(point->hasRightHandle());
    EXPECT_TRUE(point->getRightHandle().equals(onPlane(to), 1e-3f));
    // The key event comes with no pointer move, so the tool has to work the handle out again from
    // the last pointer position it saw.
    plat::ui::KeyEvent shift;
    shift.kind = plat::ui::KeyEvent::Down;
    shift.mods.shift = true;
    viewer->userKey(shift);
    // On the horizontal through the point.
    EXPECT_NEAR(point->getRightHandle()[1], 0.0f, 1e-5);
    // Shift removes the vertical part and keeps the x under the cursor. Letting go of the key,
    // again without a move, puts the handle back under the cursor.
    EXPECT_NEAR(point->getRightHandle()[0], onPlane(to)[0], 1e-3);
    shift.kind = plat::ui::KeyEvent::Up;
    shift.mods.shift = false;
    viewer->userKey(shift);
    EXPECT_TRUE(point->getRightHandle().equals(onPlane(to), 1e-3f));
    mouse(MouseAction::LeftUp, to);
}

TEST_F(KxPathEditToolTest, ConvertAnchorShowsItsMessageAwayFromPoints) {
    KxPathAsset* path = makePath({SbVec3f(-1.5f, 0, 0), SbVec3f(1.5f, 0, 0)});
    const std::vector<PointState> before = pointsOf(path);
    KxSetToolCommand::setTool(QbString("ConvertAnchor"));
    // Two ways to miss: the middle of a long segment, which hits the path but no point of it, and
    // then empty space near the window's corner.
    expectMessage(4);
    click(SbVec3f(0, 0, 0));
    expectMessage(4);
    click(plat::ui::Point{10, 10});
    expectSamePoints(pointsOf(path), before);
}

// ---- scissors ----

class KxScissorsToolTest : public KxPathEditToolTest {
protected:
    // The scissors take a point only within 0.01 of it: the points lie
    // under pixel centres, so a click on one hits it exactly.
    SbVec3f snap(const SbVec3f& world) { return onPlane(pixelOf(world)); }
    // Five points in a row, 0.8 apart, with indices 0 to 4 from left to right. Each is moved to
    // the spot under its pixel, so clicking the round coordinate, such as (0.8, 0, 0), goes to
    // that same pixel and hits the point.
    KxPathAsset* fivePoints() {
        return makePath({snap(SbVec3f(-1.6f, 0, 0)), snap(SbVec3f(-0.8f, 0, 0)),
                         snap(SbVec3f(0, 0, 0)), snap(SbVec3f(0.8f, 0, 0)),
                         snap(SbVec3f(1.6f, 0, 0))});
    }
    // The corners run anticlockwise from the lower left, so the closing segment is the left side,
    // from point 3 up at (-1, 1) down to point 0.
    KxPathAsset* square() {
        return makePath({snap(SbVec3f(-1, -1, 0)), snap(SbVec3f(1, -1, 0)), snap(SbVec3f(1, 1, 0)),
                         snap(SbVec3f(-1, 1, 0))},
                        true);
    }
    static std::vector<SbVec3f> at(const KxPathAsset* path) {
        std::vector<SbVec3f> out;
        for (const PointState& p : pointsOf(path)) out.push_back(p.at);
        return out;
    }
    // The expected positions are the round coordinates, while the real points were moved to
    // pixels, hence the wider tolerance.
    static void expectAt(const KxPathAsset* path, const std::vector<SbVec3f>& want) {
        const std::vector<SbVec3f> got = at(path);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_TRUE(got[i].equals(want[i], 0.02f)) << "point " << i;
    }
    // Finds the new half after a cut and is meant for a document with two paths. Gives null when
    // nothing was cut off, so callers test the result before using it.
    KxPathAsset* other(const KxPathAsset* path) {
        for (KxPathAsset* p : paths())
            if (p != path) return p;
        return nullptr;
    }
};

TEST_F(KxScissorsToolTest, CuttingInsideASegmentSplitsAnOpenPathInOneStep) {
    KxPathAsset* path = fivePoints();
    const std::vector<PointState> before = pointsOf(path);
    KxSetToolCommand::setTool(QbString("Scissors"));
    click(SbVec3f(-0.4f, 0, 0));
    // The cut falls between points 1 and 2. A point is added there and ends up in both halves:
    // five points become 3 and 4, seven in total.
    expectAt(path, {SbVec3f(-1.6f, 0, 0), SbVec3f(-0.8f, 0, 0), SbVec3f(-0.4f, 0, 0)});
    KxPathAsset* made = other(path);
    ASSERT_NE(made, nullptr);
    expectAt(made,
             {SbVec3f(-0.4f, 0, 0), SbVec3f(0, 0, 0), SbVec3f(0.8f, 0, 0), SbVec3f(1.6f, 0, 0)});
    EXPECT_TRUE(selection()->elementIsSelected(made));
    EXPECT_TRUE(subSelection()->elementIsSubSelected(made));
    EXPECT_TRUE(made->getPoint(0)->isSelected());
    // The half that is split off gets the same treatment as a path newly drawn with the pen: one
    // hide effect started by the on-load initiator.
    ASSERT_EQ(made->getEffectList().size(), 1u);
    const KxEffect* hide = made->getEffectList()[0];
    ASSERT_EQ(hide->getNumInputWires(), 1u);
    EXPECT_EQ(hide->getInputWire(0)->getFromEffect(), doc->getOnLoadInitiator());
    EXPECT_EQ(text(hide->getInputWire(0)->getFromName()), "loadTime");
    EXPECT_EQ(undoName(), "Cut Path");
    undo();
    // The undo takes the new path out of the document, so its pointer is not used from here on.
    EXPECT_EQ(paths().size(), 1u);
    expectSamePoints(pointsOf(path), before);
}

// The cut at a point heads its own step: undo leaves the step before it.
TEST_F(KxScissorsToolTest, CuttingAnOpenPathAtAPointIsItsOwnUndoStep) {
    KxPathAsset* path = fivePoints();
    const std::vector<PointState> before = pointsOf(path);
    KxSetToolCommand::setTool(QbString("Scissors"));
    unrelatedStep();
    click(SbVec3f(0, 0, 0));
    // Cutting at an existing point adds none. Point 2 ends one half and begins the other, so five
    // points become 3 and 3.
    expectAt(path, {SbVec3f(-1.6f, 0, 0), SbVec3f(-0.8f, 0, 0), SbVec3f(0, 0, 0)});
    KxPathAsset* made = other(path);
    ASSERT_NE(made, nullptr);
    expectAt(made, {SbVec3f(0, 0, 0), SbVec3f(0.8f, 0, 0), SbVec3f(1.6f, 0, 0)});
    EXPECT_EQ(undoName(), "Cut Path");
    undo();
    EXPECT_EQ(paths().size(), 1u);
    expectSamePoints(pointsOf(path), before);
    EXPECT_EQ(undoName(), "Convert Point");
}

TEST_F(KxScissorsToolTest, TheEndsOfAnOpenPathCannotBeCut) {
    KxPathAsset* path = fivePoints();
    KxSetToolCommand::setTool(QbString("Scissors"));
    for (const SbVec3f& end : {SbVec3f(-1.6f, 0, 0), SbVec3f(1.6f, 0, 0)}) {
        expectMessage(3);
        click(end);
        // Neither half would have a segment if the cut were made at an end, so the path stays
        // whole and message 3 is shown.
        EXPECT_EQ(paths().size(), 1u);
        EXPECT_EQ(path->getNumPoints(), 5);
    }
    // A press that moved 5 pixels cuts nothing.
    const plat::ui::Point on = pixelOf(SbVec3f(-0.4f, 0, 0));
    // The press is at the place where a plain click splits the same path, so the movement alone
    // accounts for nothing being cut.
    mouse(MouseAction::LeftDown, on);
    mouse(MouseAction::LeftUp, {on.x + 3, on.y + 4});
    EXPECT_EQ(path->getNumPoints(), 5);
}

TEST_F(KxScissorsToolTest, CuttingAClosedPathOpensItAtTheCut) {
    const SbVec3f p0(-1, -1, 0), p1(1, -1, 0), p2(1, 1, 0), p3(-1, 1, 0);
    struct Case {
        SbVec3f click;
        std::vector<SbVec3f> want;
    };
    // The point that is cut comes first, the others follow in their old order around the path, and
    // a copy of it ends the list. Four points thus become five. A cut inside a segment first adds
    // a point, so that case ends with six. The cases share one path and rely on the undo at the
    // end of each round to close it again.
    const Case cases[] = {
        {p2, {p2, p3, p0, p1, p2}},
        {p0, {p0, p1, p2, p3, p0}},
        // Inside the closing segment: a point is added after point 3.
        {SbVec3f(-1, 0, 0), {SbVec3f(-1, 0, 0), p0, p1, p2, p3, SbVec3f(-1, 0, 0)}},
    };
    KxPathAsset* path = square();
    KxSetToolCommand::setTool(QbString("Scissors"));
    unrelatedStep();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want.size());
        const uint32_t steps = undoSteps();
        click(c.click);
        EXPECT_FALSE(path->isClosed());
        expectAt(path, c.want);
        // The first and last points lie in the same place after the cut, and both are selected.
        EXPECT_TRUE(path->getPoint(0)->isSelected());
        EXPECT_TRUE(path->getPoint(path->getNumPoints() - 1)->isSelected());
        EXPECT_EQ(undoName(), "Cut Path");
        // The whole cut is one step: one undo gives the closed path back and
        // leaves the step before it.
        undo();
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(undoName(), "Convert Point");
        EXPECT_TRUE(path->isClosed());
        expectAt(path, {p0, p1, p2, p3});
    }
}

TEST_F(KxScissorsToolTest, TheAlternativeSelectsBothPathsAndGoesBackToSelection) {
    setenv("KX_SCISSORS_ALTERNATIVE", "", 1);
    KxPathAsset* path = fivePoints();
    KxSetToolCommand::setTool(QbString("Scissors"));
    click(SbVec3f(0, 0, 0));
    KxPathAsset* made = other(path);
    ASSERT_NE(made, nullptr);
    // Both halves end up selected as whole paths, and the new one is not sub-selected, in contrast
    // to the ordinary cut.
    EXPECT_TRUE(selection()->elementIsSelected(made));
    EXPECT_TRUE(selection()->elementIsSelected(path));
    EXPECT_FALSE(subSelection()->elementIsSubSelected(made));
    EXPECT_EQ(current(), "Selection");
    // The tool has changed by the time the click returns, and the deactivation has already taken
    // the scissors node out of the tool group.
    EXPECT_EQ(toolCount<KxScissorsTool>(), 0);
    // The hide effect came after the switch.
    EXPECT_EQ(made->getEffectList().size(), 1u);
}

// ---- the switch commands ----

TEST_F(KxPathEditToolTest, TheSwitchCommandsNameTheirToolsAndCursors) {
    struct Row {
        const char* tool;
        int cursor;
    };
    // These numbers must agree with the table of KX_SET_PATH_TOOL_SOURCE lines in
    // KxSetPathToolCommands.cpp.
    const Row rows[] = {{"Pen", 1702},
                        {"AddAnchor", 1704},
                        {"DeleteAnchor", 1700},
                        {"ConvertAnchor", 1703},
                        {"Scissors", 1701}};
    for (const Row& r : rows) {
        KxSetToolCommand::setTool(QbString(r.tool));
        EXPECT_EQ(current(), r.tool);
        EXPECT_EQ(viewer->getCursorId(), r.cursor) << r.tool;
        EXPECT_EQ(doc->getToolGroup()->getNumChildren() > 0, true);
        // The active tool is looked for at index 0, where kxPathToolActivate inserts it.
        EXPECT_TRUE(doc->getToolGroup()->getChild(0)->isOfType(KxPathEditTool::getClassTypeId()));
    }
    KxSetToolCommand::setTool(QbString("Selection"));
    // Counting the common base class checks in one go that none of the five switches left a node
    // behind.
    EXPECT_EQ(toolCount<KxPathEditTool>(), 0);
    auto* pen = new KxSetPenToolCommand;
    EXPECT_TRUE(pen->isOfType(QbString("KxSetPenToolCommand")));
    EXPECT_TRUE(pen->isOfType(KxSetToolCommand::doGetType()));
    // A command answers to its own class name and to its base's, the latter through
    // KxSetToolCommand::isOfType, but not to that of a sibling.
    EXPECT_FALSE(pen->isOfType(QbString("KxSetScissorsToolCommand")));
}

}  // namespace
