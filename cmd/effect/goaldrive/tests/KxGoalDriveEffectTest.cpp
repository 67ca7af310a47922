#include <basics/QbTaskRegistrar.h>
#include <goaldrive/KxGoalDriveEffect.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/ZvRoute.h>

#include <cmdtestsupport/KxCmdTestFakes.h>

#include "MotionEffectFixture.h"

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
