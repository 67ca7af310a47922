/*
 * Checks a move effect's structure once it has an asset, and the registration of its tasks and
 * create command. The fixture supplies the document, the managers and the leaf asset.
 */
#include <basics/QbTaskRegistrar.h>
#include <move/KxMoveEffect.h>

#include <cmdtestsupport/KxCmdTestFakes.h>

#include "MotionEffectFixture.h"

#include <vector>

namespace {

class KxMoveEffectTest : public MotionEffectFixture {
protected:
    // The effect joins the manager first and gets the asset second, so the tests see its node
    // properties already filled.
    KxMoveEffect* added() {
        auto* e = new KxMoveEffect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, asset, 0, 0);
        return e;
    }
};

// Four sub-effects on a clock that runs for its fixed duration; the asset's
// nodes in the properties; no cycle taps; no tri-skewer.
TEST_F(KxMoveEffectTest, BuildsTheOneShotChainOnTheAsset) {
    KxMoveEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getNumSubEffects(), 4u);
    EXPECT_EQ(subEffectBool(*e, 0, "fixedDurationFlag"), 1);
    // Of the eight modify attributes, the policy sets number 1 alone.
    EXPECT_EQ(kxModifiedAttributes(*e->getPolicy()), std::vector<int>{1});
    EXPECT_EQ(kxNodeProperty(*e, "_assetXform"), asset->getTransform());
    EXPECT_EQ(kxNodeProperty(*e, "_asset"), asset->getProto());
    EXPECT_EQ(kxNodeProperty(*e, "_startProto"), e->getSubEffect(2)->getProto());
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_END_CYCLE_TIME), -1);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_STOP_TIME), 0);
    // The slot is checked before the asset is looked at, so slot 1 gives 0 even with a null asset.
    EXPECT_EQ(e->setAsset(nullptr, 1), 0);
    e->onSelectEffect();
    e->setupDraggers();
    EXPECT_FALSE(motion.getTriSkewerEnabled());
    EXPECT_TRUE(skewer->log.empty());
}

TEST_F(KxMoveEffectTest, RegistersItsTasksAndCreateCommand) {
    for (const char* task : {"FuncRegisterKxMoveDll", "FuncKxMoveEffectForceInitOfTypeID",
                             "FuncKxMoveSubEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    KxCreateMoveCmd cmd(KxCreateMoveCmd::doGetType(), nullptr);
    kxExpectCmdTypes(cmd, "KxCreateMoveCmd", {"KxCreateTurnCmd", "KxCreateSpinCmd"});
    // This command is allocated with new because it is run; the one above stays on the stack,
    // since only its types are checked.
    ASSERT_EQ(run(new KxCreateMoveCmd(KxCreateMoveCmd::doGetType(), nullptr)), QbCmd::Executed);
}

}  // namespace
