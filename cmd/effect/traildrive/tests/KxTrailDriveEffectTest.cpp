#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <ease/KxEaseSubEffect.h>
#include <effectcore/KxEffectCore.h>
#include <managers/KxEffectMgr.h>
#include <scenecore/SoSFNode.h>
#include <traildrive/KxTrailDriveEffect.h>
#include <trailmove/KxTrailMoveEffect.h>

#include <memory>

#include "TrailEffectFixture.h"

namespace {

using KxTrailDriveTest = TrailEffectFixture;

TEST_F(KxTrailDriveTest, StartUpRegistersBothTypesAndTheRegistryCopyBuildsTheEffect) {
    QbTaskRegistrar tasks;
    for (const char* task :
         {"FuncRegisterKxTrailDriveDll", "FuncKxBasicTrailDriveEffectForceInitOfTypeID",
          "FuncKxTrailDriveEffectForceInitOfTypeID",
          "FuncKxLoopingTrailDriveEffectForceInitOfTypeID"})
        EXPECT_TRUE(tasks.isMember(QbString(task))) << task;
    RegisterKxTrailDriveDll();
    struct Row {
        const char* effect;
        const char* command;
        unsigned int nameId;
    };
    for (const Row& row : {Row{"KxTrailDriveEffect", "KxCreateTrailDriveCmd", 6},
                           Row{"KxLoopingTrailDriveEffect", "KxCreateLoopingTrailDriveCmd", 15}}) {
        SCOPED_TRACE(row.effect);
        const KxEffectType* type = KxEffectMgr::getEffectType(QbString(row.effect));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->module, QbString("traildrive"));
        EXPECT_EQ(type->createCommand, QbString(row.command));
        EXPECT_EQ(type->nameId, row.nameId);
    }

    path();
    QbCmdRegistryHandle commands;
    auto* copy = dynamic_cast<KxCreateLoopingTrailDriveCmd*>(
        commands.create(QbString("KxCreateLoopingTrailDriveCmd")));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(run(copy), QbCmd::Executed);
    auto* made = dynamic_cast<KxLoopingTrailDriveEffect*>(copy->getEffect());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isBuiltOK(), 1);
    EXPECT_EQ(made->getDefaultName(), QbString("Looping Trail Drive"));
    EXPECT_EQ(made->getDllName(), QbString("traildrive"));
}

TEST_F(KxTrailDriveTest, DriveAlsoTurnsTheAssetAlongThePath) {
    struct Check {
        uint32_t from;
        const char* out;
        uint32_t to;
        const char* in;
    };
    constexpr Check kDriveRoutes[] = {{2, "effectStarted", 0, "start"},
                                      {2, "worldPosition", 1, "set_position"},
                                      {2, "worldOrientation", 1, "set_orientation"},
                                      {0, "stopTime", 3, "stop"},
                                      {0, "interruptTime", 3, "stop"}};
    KxAsset* box = movable(true);
    KxPathAsset* along = path();
    auto* once = trail<KxTrailDriveEffect>(box, along);
    auto* looping = trail<KxLoopingTrailDriveEffect>(box, along);
    EXPECT_EQ(once->getNumSubEffects(), 5u);
    EXPECT_EQ(looping->getNumSubEffects(), 4u);
    for (const KxEffect* e : {static_cast<KxEffect*>(once), static_cast<KxEffect*>(looping)})
        for (const Check& r : kDriveRoutes)
            EXPECT_TRUE(routed(e, r.from, r.out, r.to, r.in)) << r.out;
    EXPECT_TRUE(routed(once, 4, "eased", 2, "set_fraction"));
    EXPECT_TRUE(routed(looping, 0, "fraction", 2, "set_fraction"));
    EXPECT_EQ(intProperty(looping, "easeFraction"), 1);
    EXPECT_EQ(once->isOkToApply(along), 0);
}

TEST_F(KxTrailDriveTest, DriveRefusesAnAssetThatCannotTurnWhereMoveTakesIt) {
    path();
    KxAsset* slides = movable(false);
    KxAsset* turns = movable(true);
    EXPECT_EQ(KxTrailMoveEffect::okToApply(slides), 1);
    EXPECT_EQ(KxTrailDriveEffect::okToApply(slides), 0);
    EXPECT_EQ(KxLoopingTrailDriveEffect::okToApply(slides), 0);
    EXPECT_EQ(KxTrailDriveEffect::okToApply(turns), 1);
    EXPECT_TRUE(KxTrailDriveEffect::mygPolicy->doesModify(KxEffectPolicy::ROTATION));
}

}  // namespace
