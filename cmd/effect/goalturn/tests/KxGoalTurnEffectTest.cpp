#include <basics/QbTaskRegistrar.h>
#include <goalturn/KxGoalTurnEffect.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/ZvRoute.h>

#include <cmdtestsupport/KxCmdTestFakes.h>

#include <ease/KxEaseSubEffect.h>
#include <goalturn/KxGoalTurnPropPage.h>
#include <platformui/Controls.h>
#include <uikit/uikit.h>

#include "GoalPageFixture.h"

#include <string>
#include <vector>

namespace {

using KxGoalTurnEffectTest = MotionEffectFixture;

// Only the orientation changes; the speed does not set the run time; the
// clone starts hidden.
TEST_F(KxGoalTurnEffectTest, BuildsToTurnOnly) {
    KxResourceMgr::Register(QbString("goalturn"));
    auto* e = new KxGoalTurnEffect(&meta);
    effects.addEffect(e, 0);
    effects.setAsset(e, asset, 0, 0);
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(subEffectBool(*e, 1, "evalOrientation"), 1);
    EXPECT_EQ(subEffectBool(*e, 1, "evalBoth"), 0);
    SoField* speed = e->getSubEffect(1)->findFieldByName(QbString("velocityDuration"));
    SoField* duration = e->getSubEffect(0)->findFieldByName(QbString("setFixedDuration"));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(ZvRoute::routeExists(speed, duration), 0);
    EXPECT_EQ(e->getCloneHidden(), 1);
    EXPECT_EQ(e->getDefaultName(), QbString("Goal Turn"));
}

TEST_F(KxGoalTurnEffectTest, RegistersItsTasksAndCreateCommand) {
    for (const char* task : {"FuncRegisterKxGoalTurnDll", "FuncKxGoalTurnEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    KxCreateGoalTurnCmd cmd(KxCreateGoalTurnCmd::doGetType(), nullptr);
    kxExpectCmdTypes(cmd, "KxCreateGoalTurnCmd", {"KxCreateGoalMoveCmd"});
}

using KxGoalTurnCloneTest = GoalCloneFixture;

// A new effect hides its clone: selecting takes the asset's own centre as
// the pivot where asked to, and puts nothing into the scene.
TEST_F(KxGoalTurnCloneTest, SelectingRecentresWithoutShowingTheClone) {
    KxGoalTurnEffect* e = goalOn<KxGoalTurnEffect>(asset, aim(SbVec3f(3, 0, 0)));
    e->getPropertyTable().setValue(QbString("center"), SbVec3f(9, 9, 9));
    e->getPropertyTable().setValue(QbString("defaultCenter"), 1);
    selectGoal(e);
    EXPECT_EQ(e->getXformIsAttached(), 1);
    EXPECT_NE(e->getCloneNode(), nullptr);
    EXPECT_FALSE(cloneShown(e));
    EXPECT_EQ(vec(*e, "center"), SbVec3f(1, 2, 3));
    int defaultCenter = -1;
    e->getPropertyTable().getValue(QbString("defaultCenter"), defaultCenter);
    EXPECT_EQ(defaultCenter, 0);
    deselectGoal(e);
    EXPECT_EQ(assetCenter(), SbVec3f(1, 2, 3));
}

// Shown, the clone stands where the asset stands, turned like the target
// about the pivot.
TEST_F(KxGoalTurnCloneTest, ShownCloneTurnsLikeTheTargetInPlace) {
    const SbRotation turned(SbVec3f(0, 1, 0), 1.2f);
    asset->getTransform()->translation.setValue(SbVec3f(2, 0, 0));
    KxGoalTurnEffect* e = goalOn<KxGoalTurnEffect>(asset, aim(SbVec3f(3, 0, 0), turned));
    e->setCloneHidden(0);
    selectGoal(e);
    ASSERT_TRUE(cloneShown(e));
    EXPECT_TRUE(e->getCloneNode()->rotation.getValue().equals(turned, 1e-5f));
    EXPECT_EQ(e->getCloneNode()->center.getValue(), SbVec3f(1, 2, 3));
    EXPECT_TRUE(kxNear(cloneWorldPoint(e, SbVec3f(1, 2, 3)), assetWorldPoint(e, SbVec3f(1, 2, 3))));
    deselectGoal(e);
}

// A finished drag sets the pivot in one undoable step; deselecting keeps it
// in "center" and gives the asset its own centre back.
TEST_F(KxGoalTurnCloneTest, PivotDragThenDeselect) {
    KxGoalTurnEffect* e = goalOn<KxGoalTurnEffect>(asset, aim(SbVec3f(3, 0, 0)));
    selectGoal(e);
    const uint32_t before = cmds.getNumExecuted();
    skewer->offsetCenter = SbVec3f(0, 5, 0);
    e->respondToMotionEnd(nullptr);
    EXPECT_GT(cmds.getNumExecuted(), before);
    EXPECT_EQ(e->getCloneNode()->center.getValue(), SbVec3f(0, 5, 0));
    deselectGoal(e);
    EXPECT_EQ(vec(*e, "center"), SbVec3f(0, 5, 0));
    EXPECT_EQ(assetCenter(), SbVec3f(1, 2, 3));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(vec(*e, "center"), SbVec3f(1, 2, 3));
    EXPECT_EQ(cmds.getNumExecuted(), before);
}

// With the clone hidden the rehearsal is still one "set transform" step:
// the asset is turned like the target, stays where it is, and the clone
// stays hidden.
TEST_F(KxGoalTurnCloneTest, RehearsalTurnsTheAssetAndKeepsTheCloneHidden) {
    const SbRotation turned(SbVec3f(0, 1, 0), 1.2f);
    KxGoalTurnEffect* e = goalOn<KxGoalTurnEffect>(asset, aim(SbVec3f(3, 0, 0), turned));
    selectGoal(e);
    const SbVec3f pivot = assetWorldPoint(e, SbVec3f(1, 2, 3));
    const uint32_t before = cmds.getNumExecuted();
    e->moveAssetToRehearsalPosition();
    ASSERT_EQ(cmds.getNumExecuted(), before + 1);
    EXPECT_TRUE(asset->getTransform()->rotation.getValue().equals(turned, 1e-4f));
    EXPECT_TRUE(kxNear(assetWorldPoint(e, SbVec3f(1, 2, 3)), pivot));
    EXPECT_EQ(e->getCloneHidden(), 1);
    EXPECT_FALSE(cloneShown(e));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(asset->getTransform()->rotation.getValue().equals(SbRotation::identity(), 1e-5f));
    deselectGoal(e);
}

// A version-10 file gains the ease and runs once for its former interval.
TEST_F(KxGoalTurnCloneTest, UpgradesVersionTenFiles) {
    KxGoalTurnEffect* e = goalOn<KxGoalTurnEffect>(asset, aim(SbVec3f(3, 0, 0)));
    KxSubEffect* ease = e->getSubEffect(2);
    e->removeSubEffect(ease);
    ease->destroy();
    delete ease;
    e->getPropertyTable().setValue(QbString("loop"), 1);
    ASSERT_EQ(e->reconnect(doc.content, 10), 1);
    ASSERT_EQ(e->getNumSubEffects(), 4u);
    EXPECT_TRUE(e->getSubEffect(3)->isOfType(KxEaseSubEffect::getClassTypeId()));
    e->fixAssetXforms(10);
    EXPECT_EQ(subEffectBool(*e, 0, "loop"), 0);
    EXPECT_EQ(subEffectBool(*e, 0, "fixedDurationFlag"), 1);
}

namespace plui = plat::ui;

using KxGoalTurnPropPageTest = GoalPageFixture;

// The other targets, then the current one selected; choosing the current
// one issues nothing, another one is one undoable "set target".
TEST_F(KxGoalTurnPropPageTest, ChoosesTheTargetAsOneStep) {
    KxTargetAsset* t1 = aim(SbVec3f(3, 0, 0), SbRotation::identity(), "T1");
    KxTargetAsset* t2 = aim(SbVec3f(0, 0, 3), SbRotation::identity(), "T2");
    KxGoalTurnEffect* e = goalOn<KxGoalTurnEffect>(asset, t1);
    openPage(e);
    EXPECT_NE(dynamic_cast<KxGoalTurnPropPage*>(page), nullptr);
    EXPECT_EQ(entries(), (std::vector<std::string>{"T2", "T1"}));
    EXPECT_EQ(combo().current(), 1);
    EXPECT_FALSE(page->control<plui::Label>(page->ids.noTarget).visible());

    const uint32_t before = cmds.getNumExecuted();
    harness.select(*page, page->ids.combo, entry("T1"));
    EXPECT_EQ(cmds.getNumExecuted(), before);
    harness.select(*page, page->ids.combo, entry("T2"));
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    EXPECT_EQ(e->getAsset(1), t2);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e->getAsset(1), t1);

    effects.setAsset(e, nullptr, 1, 0);
    page->setEffect(e);
    EXPECT_TRUE(page->control<plui::Label>(page->ids.noTarget).visible());
}

// The box starts clear (the clone is hidden); each tick is one undoable
// hide-clone command, and a selected effect's clone follows at once.
TEST_F(KxGoalTurnPropPageTest, ShowCloneBoxIsOneStepEachTime) {
    KxGoalTurnEffect* e = goalOn<KxGoalTurnEffect>(asset, aim(SbVec3f(3, 0, 0)));
    selectGoal(e);
    openPage(e);
    auto& box = page->control<plui::CheckBox>(page->ids.showClone);
    EXPECT_EQ(box.check(), 0);
    const uint32_t before = cmds.getNumExecuted();
    harness.click(*page, page->ids.showClone);
    EXPECT_EQ(e->getCloneHidden(), 0);
    EXPECT_TRUE(cloneShown(e));
    harness.click(*page, page->ids.showClone);
    EXPECT_EQ(e->getCloneHidden(), 1);
    EXPECT_FALSE(cloneShown(e));
    EXPECT_EQ(cmds.getNumExecuted(), before + 2);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(cloneShown(e));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(cloneShown(e));
    deselectGoal(e);
}

// An effect that is not selected gets no display from the box: its asset
// keeps its own centre.
TEST_F(KxGoalTurnPropPageTest, BoxLeavesAnUnselectedEffectDetached) {
    KxGoalTurnEffect* e = goalOn<KxGoalTurnEffect>(asset, aim(SbVec3f(3, 0, 0)));
    e->getPropertyTable().setValue(QbString("center"), SbVec3f(0, 4, 0));
    openPage(e);
    harness.click(*page, page->ids.showClone);
    EXPECT_EQ(e->getCloneHidden(), 0);
    EXPECT_EQ(e->getXformIsAttached(), 0);
    EXPECT_EQ(assetCenter(), SbVec3f(1, 2, 3));
}

// A copy of the command acts on the same effect.
TEST_F(KxGoalTurnPropPageTest, CopiedHideCloneCommandActsOnTheSameEffect) {
    KxGoalTurnEffect* e = goalOn<KxGoalTurnEffect>(asset, aim(SbVec3f(3, 0, 0)));
    KxHideTurnTargetCloneCmd original(QbString(), &meta);
    original.setElementId(e->getId());
    QbCmd* copy = original.clone();
    ASSERT_EQ(run(copy), QbCmd::Executed);
    EXPECT_EQ(e->getCloneHidden(), 0);
    KxHideTurnTargetCloneCmd prototype(QbString(), nullptr);
    kxExpectCmdTypes(prototype, "KxHideTurnTargetCloneCmd", {"KxHideMoveTargetCloneCmd"});
    EXPECT_EQ(original.getLocalName(), QbString("Show or Hide Clone"));
}

// The inspector's pages are made once and shared by every goal-turn effect.
TEST_F(KxGoalTurnPropPageTest, InspectorPagesAreShared) {
    KxGoalTurnEffect* first = goalOn<KxGoalTurnEffect>(asset, nullptr);
    KxGoalTurnEffect* second = goalOn<KxGoalTurnEffect>(asset, nullptr);
    first->addPropertyInspectorPages(&meta, nullptr);
    KxCPropertyPage* own = KxGoalTurnEffect::mygInspOwnProp;
    KxCPropertyPage* timing = KxGoalTurnEffect::mygInspTimeProp;
    EXPECT_NE(dynamic_cast<KxGoalTurnPropPage*>(own), nullptr);
    EXPECT_NE(dynamic_cast<KxOneShotTimingPropPage*>(timing), nullptr);
    second->addPropertyInspectorPages(&meta, nullptr);
    EXPECT_EQ(KxGoalTurnEffect::mygInspOwnProp, own);
    EXPECT_EQ(KxGoalTurnEffect::mygInspTimeProp, timing);
    EXPECT_EQ(dynamic_cast<KxGoalTurnPropPage*>(own)->getEffect(), second);
}

}  // namespace
