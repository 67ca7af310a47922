#include <basics/QbTaskRegistrar.h>
#include <goaldrive/KxGoalDriveEffect.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/ZvRoute.h>

#include <cmdtestsupport/KxCmdTestFakes.h>

#include "GoalCloneFixture.h"

namespace {

using KxGoalDriveEffectTest = MotionEffectFixture;

// Position and orientation both follow the target; the speed does not set
// the run time; the clone shows from the start.
TEST_F(KxGoalDriveEffectTest, BuildsToFollowPositionAndOrientation) {
    KxResourceMgr::Register(QbString("goaldrive"));
    auto* e = new KxGoalDriveEffect(&meta);
    effects.addEffect(e, 0);
    effects.setAsset(e, asset, 0, 0);
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(subEffectBool(*e, 1, "evalOrientation"), 1);
    EXPECT_EQ(subEffectBool(*e, 1, "evalBoth"), 1);
    SoField* speed = e->getSubEffect(1)->findFieldByName(QbString("velocityDuration"));
    SoField* duration = e->getSubEffect(0)->findFieldByName(QbString("setFixedDuration"));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(ZvRoute::routeExists(speed, duration), 0);
    EXPECT_EQ(e->getCloneHidden(), 0);
    EXPECT_EQ(e->getDefaultName(), QbString("Goal Drive"));
}

TEST_F(KxGoalDriveEffectTest, RegistersItsTasksAndCreateCommand) {
    for (const char* task :
         {"FuncRegisterKxGoalDriveDll", "FuncKxGoalDriveEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    KxCreateGoalDriveCmd cmd(KxCreateGoalDriveCmd::doGetType(), nullptr);
    kxExpectCmdTypes(cmd, "KxCreateGoalDriveCmd", {"KxCreateGoalMoveCmd"});
}

}  // namespace

namespace {

using KxGoalDriveCloneTest = GoalCloneFixture;

// The clone takes the target's orientation (seen from the asset's parent)
// with the pivot on the target; the rehearsal gives the asset both.
TEST_F(KxGoalDriveCloneTest, CloneShowsTheTargetsOrientation) {
    const SbRotation turned(SbVec3f(0, 0, 1), 1.5f);
    KxGoalDriveEffect* e = goalOn<KxGoalDriveEffect>(asset, aim(SbVec3f(0, 3, 0), turned));
    selectGoal(e);
    ASSERT_TRUE(cloneShown(e));
    EXPECT_TRUE(e->getCloneNode()->rotation.getValue().equals(turned, 1e-5f));
    EXPECT_EQ(e->getCloneNode()->center.getValue(), SbVec3f(1, 2, 3));
    EXPECT_TRUE(kxNear(cloneWorldPoint(e, SbVec3f(1, 2, 3)), SbVec3f(0, 3, 0)));

    e->moveAssetToRehearsalPosition();
    EXPECT_TRUE(asset->getTransform()->rotation.getValue().equals(turned, 1e-4f));
    EXPECT_TRUE(kxNear(assetWorldPoint(e, SbVec3f(1, 2, 3)), SbVec3f(0, 3, 0)));
    deselectGoal(e);
}

// In a turned group the clone's rotation undoes the group's.
TEST_F(KxGoalDriveCloneTest, CloneInATurnedGroupUndoesTheGroupsTurn) {
    KxBasicGroupAsset* holder = group({asset});
    const SbRotation groupTurn(SbVec3f(0, 1, 0), 0.7f);
    holder->getTransform()->rotation.setValue(groupTurn);
    const SbRotation turned(SbVec3f(0, 0, 1), 1.5f);
    KxGoalDriveEffect* e = goalOn<KxGoalDriveEffect>(asset, aim(SbVec3f(0, 3, 0), turned));
    selectGoal(e);
    EXPECT_TRUE(e->getCloneNode()->rotation.getValue().equals(turned * groupTurn.inverse(), 1e-4f));
    EXPECT_TRUE(kxNear(cloneWorldPoint(e, SbVec3f(1, 2, 3)), SbVec3f(0, 3, 0)));
    deselectGoal(e);
}

}  // namespace
