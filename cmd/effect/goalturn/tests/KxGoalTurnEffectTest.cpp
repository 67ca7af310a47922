#include <basics/QbTaskRegistrar.h>
#include <goalturn/KxGoalTurnEffect.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/ZvRoute.h>

#include <cmdtestsupport/KxCmdTestFakes.h>

#include "MotionEffectFixture.h"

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

}  // namespace
