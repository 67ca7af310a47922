#include <framework/KxPropertyTable.h>
#include <light/KxLightAsset.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SbRotation.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>
#include <trailmove/KxTrailCmds.h>
#include <trailmove/KxTrailMoveEffect.h>

#include <cmath>
#include <string>

#include "TrailEffectFixture.h"

namespace {

constexpr float kQuarterTurn = 1.5707964f;

// Adds comparisons with a tolerance of 1e-4, since positions pass through several float matrices
// and rarely match exactly, and short ways to read a clone's place and a light's switch.
class KxTrailRehearsalTest : public TrailEditingFixture {
protected:
    static bool near(const SbVec3f& a, const SbVec3f& b) { return (a - b).length() < 1e-4f; }
    static bool near(const SbMatrix& a, const SbMatrix& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::fabs(a[r][c] - b[r][c]) > 1e-4f) return false;
        return true;
    }
    // Sends the point (0, 0, 0) through the matrix, which gives the place where the node's own
    // origin ends up.
    static SbVec3f origin(const SbMatrix& m) {
        SbVec3f at;
        m.multVecMatrix(SbVec3f(0, 0, 0), at);
        return at;
    }
    SbVec3f cloneOrigin(KxTrailEffectFrame* e) {
        return origin(e->getMatrixToWorld(e->getCloneNode(), nullptr));
    }
    static int showOf(KxAsset* light) {
        // Starts at -1 so that a property that can't be read isn't taken for off (0) or on (1).
        int show = -1;
        light->getPropertyTable().getValue(QbString("show"), show);
        return show;
    }
};

TEST_F(KxTrailRehearsalTest, CloneStandsOnThePathAtTheParameterAndLeavesWithTheSelection) {
    KxAsset* moved = movable();
    // With the centre at the origin, the clone's origin itself lies on the path. The fixture's
    // path then gives x = 1 at 0.25 and x = 3 at 0.75.
    moved->getTransform()->center.setValue(SbVec3f(0, 0, 0));
    auto* e = trail<KxTrailMoveEffect>(moved, path());
    e->setCurrentParam(0.25F);
    // Not selected: placing shows no clone.
    EXPECT_EQ(e->getCloneNode(), nullptr);

    e->onSelectEffect();
    ASSERT_NE(e->getCloneNode(), nullptr);
    EXPECT_EQ(e->getXformIsAttached(), 1);
    EXPECT_STREQ(e->getCloneNode()->getName().getString(), "CLONE");
    EXPECT_TRUE(near(cloneOrigin(e), SbVec3f(1, 0, 0)));
    // Reverse runs from the path's end: 0.25 stands at 0.75.
    e->getPropertyTable().setValue(QbString("reverse"), 1);
    // The property was set directly, so the same parameter is set once more to have the clone
    // placed again.
    e->setCurrentParam(0.25F);
    EXPECT_TRUE(near(cloneOrigin(e), SbVec3f(3, 0, 0)));

    e->onDeselectEffect();
    EXPECT_EQ(e->getXformIsAttached(), 0);
    EXPECT_LT(doc.content->findChild(e->getCloneNode()), 0);
}

TEST_F(KxTrailRehearsalTest, HiddenCloneIsPlacedButLeftOutOfTheScene) {
    auto* e = trail<KxTrailMoveEffect>(movable(), path());
    // Unselected: a copy of the command only turns the flag.
    KxHideCloneCmd made(QbString("hide"), &meta);
    // The object on the stack is only a pattern. Its copy is what runs, so the element id has to
    // survive clone().
    made.setElementId(e->getId());
    ASSERT_EQ(run(made.clone()), QbCmd::Executed);
    EXPECT_EQ(e->getCloneHidden(), 1);
    EXPECT_EQ(e->getCloneNode(), nullptr);
    e->onSelectEffect();
    ASSERT_NE(e->getCloneNode(), nullptr);
    // The clone exists and counts as attached, but it is not among the children of the scene's
    // content.
    EXPECT_LT(doc.content->findChild(e->getCloneNode()), 0);
    EXPECT_EQ(e->getXformIsAttached(), 1);
    // Shown through the command: the clone joins the scene at once, and
    // undo hides it again.
    auto* cmd = new KxHideCloneCmd(QbString("hide"), &meta);
    // The command toggles: the same kind of command that hid the clone above now shows it, because
    // the flag stands at 1.
    cmd->setElementId(e->getId());
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(e->getCloneHidden(), 0);
    EXPECT_GE(doc.content->findChild(e->getCloneNode()), 0);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e->getCloneHidden(), 1);
    EXPECT_LT(doc.content->findChild(e->getCloneNode()), 0);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(e->getCloneHidden(), 0);
    e->onDeselectEffect();
}

TEST_F(KxTrailRehearsalTest, MovingTheAssetToTheCloneInATransformedGroupIsOneUndoStep) {
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "clone hidden" : "clone shown");
        KxAsset* moved = movable();
        KxBasicGroupAsset* holder = group({moved});
        // The group's shift and quarter turn make its local space differ from the world, so
        // copying the clone's world placement straight into the asset's transform would miss.
        holder->getTransform()->translation.setValue(SbVec3f(1, 2, 0));
        holder->getTransform()->rotation.setValue(SbRotation(SbVec3f(0, 0, 1), kQuarterTurn));
        KxAsset* along = path();
        auto* e = trail<KxTrailMoveEffect>(moved, along);
        e->setCloneHidden(hidden ? 1 : 0);
        e->onSelectEffect();
        e->setCurrentParam(0.5F);
        const SbMatrix before = e->getMatrixToWorld(moved->getTransform(), along->getTransform());
        // Where the clone stands, shown for the computation when hidden.
        e->setCloneHidden(0);
        // Detaching and attaching again puts the clone up under the changed flag; the same pair
        // further down returns it to the state under test.
        e->detachEffectXform();
        e->attachEffectXform();
        const SbMatrix clone = e->getMatrixToWorld(e->getCloneNode(), nullptr);
        e->setCloneHidden(hidden ? 1 : 0);
        e->detachEffectXform();
        e->attachEffectXform();

        const uint32_t steps = cmds.getNumExecuted();
        e->moveAssetToRehearsalPosition();
        // However many transform values change, the history may grow by only one command, so the
        // single undo below brings the old matrix back.
        EXPECT_EQ(cmds.getNumExecuted(), steps + 1);
        EXPECT_TRUE(near(e->getMatrixToWorld(moved->getTransform(), along->getTransform()), clone));
        EXPECT_EQ(e->getCloneHidden(), hidden ? 1 : 0);
        // A visible clone may hang under the content or under the group's scale transform, and
        // either place counts. When hidden it must be in neither.
        EXPECT_EQ(doc.content->findChild(e->getCloneNode()) >= 0 ||
                      holder->getScaleTransform()->findChild(e->getCloneNode()) >= 0,
                  !hidden);
        ASSERT_EQ(undo(), QbCmd::Unexecuted);
        EXPECT_TRUE(
            near(e->getMatrixToWorld(moved->getTransform(), along->getTransform()), before));
        e->onDeselectEffect();
    }
}

TEST_F(KxTrailRehearsalTest, DraggedCentreIsReadBackAsOneUndoStepAndKeptAfterDeselecting) {
    KxAsset* moved = movable();
    moved->getTransform()->center.setValue(SbVec3f(0, 0, 0));
    auto* e = trail<KxTrailMoveEffect>(moved, path());
    e->onSelectEffect();
    e->setupDraggers();
    EXPECT_TRUE(motion.getTriSkewerEnabled());
    const uint32_t steps = cmds.getNumExecuted();

    // Stands for the user's drag. The motion callback below only previews the new centre; the sync
    // callback after it ends the drag and records the command.
    skewer->offsetCenter = SbVec3f(0, 1, 0);
    e->respondToMotionMiddle(nullptr);
    // Followed live: the pivot moves, nothing is recorded yet.
    EXPECT_TRUE(near(moved->getTransform()->center.getValue(), SbVec3f(0, 1, 0)));
    EXPECT_EQ(cmds.getNumExecuted(), steps);
    skewer->invokeSyncDataCallbacks();
    EXPECT_EQ(cmds.getNumExecuted(), steps + 1);
    SbVec3f center;
    e->getPropertyTable().getValue(QbString("center"), center);
    EXPECT_TRUE(near(center, SbVec3f(0, 1, 0)));
    // The pivot's point lands on the path.
    SbVec3f pivot;
    // The parameter was never set, so it is 0, and the new centre (0, 1, 0), taken through the
    // clone's matrix, must land on the path's start at (0, 0, 0).
    e->getMatrixToWorld(e->getCloneNode(), nullptr).multVecMatrix(center, pivot);
    EXPECT_TRUE(near(pivot, SbVec3f(0, 0, 0)));

    // Undo takes the pivot back, on the asset and on the clone.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    e->getPropertyTable().getValue(QbString("center"), center);
    EXPECT_TRUE(near(center, SbVec3f(0, 0, 0)));
    EXPECT_TRUE(near(moved->getTransform()->center.getValue(), SbVec3f(0, 0, 0)));
    // Redone so that deselecting has something to tell apart: the effect keeps (0, 1, 0) in its
    // property while the asset gets its own centre (0, 0, 0) back.
    ASSERT_EQ(redo(), QbCmd::Executed);

    e->unSetupDraggers();
    e->onDeselectEffect();
    EXPECT_FALSE(motion.getTriSkewerEnabled());
    e->getPropertyTable().getValue(QbString("center"), center);
    EXPECT_TRUE(near(center, SbVec3f(0, 1, 0)));
    EXPECT_TRUE(near(moved->getTransform()->center.getValue(), SbVec3f(0, 0, 0)));
}

TEST_F(KxTrailRehearsalTest, SettingUpTheDraggerBeforeSelectingKeepsTheMotionCentre) {
    KxAsset* moved = movable();
    moved->getTransform()->center.setValue(SbVec3f(0, 0, 0));
    auto* e = trail<KxTrailMoveEffect>(moved, path());
    e->getPropertyTable().setValue(QbString("center"), SbVec3f(0, 1, 0));
    // The dragger sits on the asset's own centre until the clone shows.
    skewer->offsetCenter = SbVec3f(0, 0, 0);
    // Called before selection on purpose. At this point the dragger still reports (0, 0, 0), and
    // reading that back would overwrite the stored centre (0, 1, 0).
    e->setupDraggers();
    e->onSelectEffect();
    SbVec3f center;
    e->getPropertyTable().getValue(QbString("center"), center);
    EXPECT_TRUE(near(center, SbVec3f(0, 1, 0)));
    EXPECT_TRUE(near(moved->getTransform()->center.getValue(), SbVec3f(0, 1, 0)));
    e->unSetupDraggers();
    e->onDeselectEffect();
}

TEST_F(KxTrailRehearsalTest, SelectedLightShinesFromTheCloneButIsSavedSwitchedOn) {
    // Both values are tried because deselecting has to restore the earlier state: a light that was
    // off must not come back on.
    for (int show : {1, 0}) {
        SCOPED_TRACE(show);
        auto* light = new KxLightAsset(&meta);
        light->genVrml();
        ASSERT_EQ(assets.addAsset(light, 0, 0), 1);
        light->getPropertyTable().setValue(QbString("show"), show);
        auto* e = trail<KxTrailMoveEffect>(light, path());
        e->onSelectEffect();
        // While selected, the light itself is off and its clone shines in its place.
        EXPECT_EQ(showOf(light), 0);
        ASSERT_GE(e->getCloneNode()->getNumChildren(), 2);

        // Only a light that was on can be checked this way, since one that was off may rightly be
        // saved with "show FALSE".
        if (show == 1) {
            auto* files = new KxFileMgr(&meta);
            const std::string saved = scratch.file("light.wrl");
            ASSERT_TRUE(files->saveToPath(saved, doc.content, KxFileMgr::WRITE_PROJECT, 0));
            const std::string text = scratch.read("light.wrl");
            // The light is off at this moment, so the save has to write its original value and
            // also leave the clone out.
            EXPECT_EQ(text.find("show FALSE"), std::string::npos) << text;
            EXPECT_EQ(text.find("CLONE"), std::string::npos) << text;
            // Editing goes on after the save.
            EXPECT_EQ(showOf(light), 0);
            EXPECT_EQ(e->getXformIsAttached(), 1);
        }
        e->onDeselectEffect();
        EXPECT_EQ(showOf(light), show);
    }
}

}  // namespace
