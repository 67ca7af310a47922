#include <goalmove/KxGoalMoveEffect.h>
#include <light/KxLightAsset.h>
#include <managers/KxFileMgr.h>

#include "GoalCloneFixture.h"

void FuncRegisterKxLightAssetDll();

namespace {

using KxGoalCloneTest = GoalCloneFixture;

// Selecting shows the clone with the pivot on the target and the asset's
// own orientation; the asset turns about the pivot meanwhile and gets its
// own centre back when deselected, in place.
TEST_F(KxGoalCloneTest, MoveCloneSitsWithItsPivotOnTheTarget) {
    asset->getTransform()->rotation.setValue(SbRotation(SbVec3f(0, 1, 0), 0.5f));
    KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(asset, aim(SbVec3f(0, 3, 0)));
    e->getPropertyTable().setValue(QbString("center"), SbVec3f(0, 1, 0));
    const SbVec3f pivotBefore = assetWorldPoint(e, SbVec3f(0, 1, 0));

    selectGoal(e);
    ASSERT_EQ(e->getXformIsAttached(), 1);
    ASSERT_TRUE(cloneShown(e));
    EXPECT_EQ(e->getCloneNode()->getName(), SbName("CLONE"));
    EXPECT_GE(e->getCloneNode()->findChild(asset->getScaleTransform()), 0);
    EXPECT_EQ(assetCenter(), SbVec3f(0, 1, 0));
    EXPECT_TRUE(kxNear(assetWorldPoint(e, SbVec3f(0, 1, 0)), pivotBefore));
    EXPECT_TRUE(kxNear(cloneWorldPoint(e, SbVec3f(0, 1, 0)), SbVec3f(0, 3, 0)));
    EXPECT_TRUE(e->getCloneNode()->rotation.getValue().equals(
        asset->getTransform()->rotation.getValue(), 1e-5f));
    EXPECT_EQ(vec(*e, "offset"), SbVec3f(0, -1, 0));

    deselectGoal(e);
    EXPECT_FALSE(cloneShown(e));
    EXPECT_EQ(assetCenter(), SbVec3f(1, 2, 3));
    EXPECT_TRUE(kxNear(asset->getTransform()->translation.getValue(), SbVec3f(0, 0, 0)));
    EXPECT_EQ(vec(*e, "center"), SbVec3f(0, 1, 0));
}

// Inside a group the clone hangs in the group's scale transform, and still
// puts the pivot on the target.
TEST_F(KxGoalCloneTest, CloneOfAGroupedAssetHangsInTheGroup) {
    KxBasicGroupAsset* holder = group({asset});
    holder->getTransform()->translation.setValue(SbVec3f(5, 0, 0));
    KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(asset, aim(SbVec3f(0, 3, 0)));
    selectGoal(e);
    EXPECT_GE(holder->getScaleTransform()->findChild(e->getCloneNode()), 0);
    EXPECT_FALSE(cloneShown(e));
    EXPECT_TRUE(kxNear(cloneWorldPoint(e, SbVec3f(1, 2, 3)), SbVec3f(0, 3, 0)));
    deselectGoal(e);
    EXPECT_LT(holder->getScaleTransform()->findChild(e->getCloneNode()), 0);
}

// A finished drag of the pivot is one undoable step that sets "center" and
// "offset" together (it used to write them with no undo); the clone
// follows at once; a drag still going records nothing.
TEST_F(KxGoalCloneTest, PivotDragIsOneUndoableStep) {
    KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(asset, aim(SbVec3f(0, 3, 0)));
    selectGoal(e);
    cmds.resetDirty(false);
    doc.modified = false;
    const uint32_t before = cmds.getNumExecuted();

    skewer->offsetCenter = SbVec3f(0, 0, 2);
    e->respondToMotionMiddle(nullptr);
    EXPECT_EQ(cmds.getNumExecuted(), before);
    EXPECT_TRUE(kxNear(cloneWorldPoint(e, SbVec3f(0, 0, 2)), SbVec3f(0, 3, 0)));
    EXPECT_EQ(vec(*e, "offset"), SbVec3f(-1, -2, -3));
    skewer->invokeSyncDataCallbacks();
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(vec(*e, "center"), SbVec3f(0, 0, 2));
    EXPECT_EQ(vec(*e, "offset"), SbVec3f(0, 0, -2));
    EXPECT_EQ(assetCenter(), SbVec3f(0, 0, 2));
    EXPECT_TRUE(kxNear(cloneWorldPoint(e, SbVec3f(0, 0, 2)), SbVec3f(0, 3, 0)));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(vec(*e, "center"), SbVec3f(1, 2, 3));
    EXPECT_EQ(vec(*e, "offset"), SbVec3f(-1, -2, -3));
    EXPECT_EQ(cmds.getNumExecuted(), before);
    // Deselecting keeps what undo restored.
    deselectGoal(e);
    EXPECT_EQ(vec(*e, "center"), SbVec3f(1, 2, 3));
    EXPECT_EQ(assetCenter(), SbVec3f(1, 2, 3));
    EXPECT_TRUE(skewer->syncCallbacks.empty());
}

// The asset takes the clone's place in one undoable step; a hidden clone
// is used for it and hidden again.
TEST_F(KxGoalCloneTest, RehearsalMovesTheAssetToTheClone) {
    for (int hidden : {0, 1}) {
        SCOPED_TRACE(hidden);
        asset->getTransform()->translation.setValue(SbVec3f(0, 0, 0));
        KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(asset, aim(SbVec3f(0, 3, 0)));
        e->setCloneHidden(hidden);
        selectGoal(e);
        EXPECT_EQ(cloneShown(e), hidden == 0);
        const uint32_t before = cmds.getNumExecuted();
        e->moveAssetToRehearsalPosition();
        EXPECT_EQ(cmds.getNumExecuted(), before + 1);
        EXPECT_TRUE(kxNear(assetWorldPoint(e, SbVec3f(1, 2, 3)), SbVec3f(0, 3, 0)));
        EXPECT_EQ(e->getCloneHidden(), hidden);
        EXPECT_EQ(cloneShown(e), hidden == 0);

        ASSERT_EQ(undo(), QbCmd::Unexecuted);
        EXPECT_TRUE(kxNear(assetWorldPoint(e, SbVec3f(1, 2, 3)), SbVec3f(1, 2, 3)));
        deselectGoal(e);
    }
}

// Without a target nothing is attached and the rehearsal does nothing.
TEST_F(KxGoalCloneTest, NoTargetNoClone) {
    KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(asset, nullptr);
    selectGoal(e);
    EXPECT_EQ(e->getXformIsAttached(), 0);
    EXPECT_EQ(e->getCloneNode(), nullptr);
    const uint32_t before = cmds.getNumExecuted();
    e->moveAssetToRehearsalPosition();
    EXPECT_EQ(cmds.getNumExecuted(), before);
    EXPECT_EQ(assetCenter(), SbVec3f(1, 2, 3));
    deselectGoal(e);
}

// Choosing another target while selected moves the clone to it.
TEST_F(KxGoalCloneTest, NewTargetMovesTheClone) {
    KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(asset, aim(SbVec3f(0, 3, 0)));
    selectGoal(e);
    effects.setAsset(e, aim(SbVec3f(4, 0, 0), SbRotation::identity(), "Other"), 1, 0);
    ASSERT_TRUE(cloneShown(e));
    EXPECT_TRUE(kxNear(cloneWorldPoint(e, SbVec3f(1, 2, 3)), SbVec3f(4, 0, 0)));
    deselectGoal(e);
    EXPECT_FALSE(cloneShown(e));
}

// The hide-clone command shows or hides a displayed clone at once.
TEST_F(KxGoalCloneTest, HideCloneCommandUpdatesTheScene) {
    KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(asset, aim(SbVec3f(0, 3, 0)));
    selectGoal(e);
    ASSERT_TRUE(cloneShown(e));
    auto* cmd = new KxHideMoveTargetCloneCmd(QbString(), &meta);
    cmd->setElementId(e->getId());
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_FALSE(cloneShown(e));
    EXPECT_EQ(e->getXformIsAttached(), 1);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(cloneShown(e));
    deselectGoal(e);
}

class KxGoalLightTest : public GoalCloneFixture {
protected:
    void SetUp() override {
        GoalCloneFixture::SetUp();
        FuncRegisterKxLightAssetDll();
    }
    KxLightAsset* light() {
        auto* cmd = new KxCreateLightAssetCommand(QbString("Create Light"), nullptr);
        EXPECT_EQ(run(cmd), QbCmd::Executed);
        return dynamic_cast<KxLightAsset*>(cmd->getAsset());
    }
    static int show(KxAsset* a) {
        int on = -1;
        a->getPropertyTable().getValue(QbString("show"), on);
        return on;
    }
};

// While attached the light is off and its copy lights the clone; detaching
// puts back what the light had, on or off.
TEST_F(KxGoalLightTest, LightIsOffOnlyWhileAttached) {
    KxLightAsset* lamp = light();
    ASSERT_NE(lamp, nullptr);
    KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(lamp, aim(SbVec3f(0, 3, 0)));
    for (int was : {1, 0}) {
        SCOPED_TRACE(was);
        lamp->getPropertyTable().setValue(QbString("show"), was);
        selectGoal(e);
        EXPECT_EQ(show(lamp), 0);
        ASSERT_NE(e->getLightCopy(), nullptr);
        EXPECT_GE(e->getCloneNode()->findChild(e->getLightCopy()), 0);
        deselectGoal(e);
        EXPECT_EQ(show(lamp), was);
        EXPECT_LT(e->getCloneNode()->findChild(e->getLightCopy()), 0);
    }
    // The target going away while attached still gives the light back.
    lamp->getPropertyTable().setValue(QbString("show"), 1);
    e->getPropertyTable().setValue(QbString("center"), SbVec3f(0, 5, 0));
    const SbVec3f ownCenter = lamp->getTransform()->center.getValue();
    selectGoal(e);
    // As the target's own destruction does it.
    KxAsset* goal = e->getAsset(1);
    e->removeAssetRef(goal);
    goal->unlinkEffect(e);
    goal->unlinkSecondaryEffect(e);
    deselectGoal(e);
    EXPECT_EQ(show(lamp), 1);
    EXPECT_EQ(lamp->getTransform()->center.getValue(), ownCenter);
}

// Saving while the effect is selected writes the light switched on, and
// the editing goes on after.
TEST_F(KxGoalLightTest, SavingWhileSelectedKeepsTheLightOn) {
    KxLightAsset* lamp = light();
    ASSERT_NE(lamp, nullptr);
    KxGoalMoveEffect* e = goalOn<KxGoalMoveEffect>(lamp, aim(SbVec3f(0, 3, 0)));
    selectGoal(e);
    ASSERT_EQ(show(lamp), 0);
    KxFileMgr files(&meta);
    const std::string path = scratch.file("lit.wrl");
    ASSERT_TRUE(files.saveToPath(path, doc.content, KxFileMgr::WRITE_PROJECT, 0));
    const std::string text = scratch.read("lit.wrl");
    EXPECT_NE(text.find("Light {"), std::string::npos) << text;
    EXPECT_EQ(text.find("show FALSE"), std::string::npos) << text;
    EXPECT_EQ(e->getXformIsAttached(), 1);
    EXPECT_EQ(show(lamp), 0);
    deselectGoal(e);
    EXPECT_EQ(show(lamp), 1);
}

}  // namespace
