/*
 * Checks the turn effect against a real effect manager and a recording tri-skewer. Each effect
 * test starts from an effect attached to the fixture's asset, then looks at its properties, taps
 * and sub-effects or drives a pivot drag through to undo. The last test covers the registered
 * tasks and the create command instead.
 */
#include <basics/QbTaskRegistrar.h>
#include <turn/KxTurnEffect.h>

#include <cmdtestsupport/KxCmdTestFakes.h>

#include "MotionEffectFixture.h"

#include <string>
#include <vector>

namespace {

class KxTurnEffectTest : public MotionEffectFixture {
protected:
    // The effect is added before its asset is set, and the asset goes through the manager rather
    // than straight to the effect.
    KxTurnEffect* added() {
        auto* e = new KxTurnEffect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, asset, 0, 0);
        return e;
    }
    // The odd start value makes a failed look-up visible, as it matches no centre expected here.
    static SbVec3f center(const KxEffect& e) {
        SbVec3f value(-1, -1, -1);
        e.getPropertyTable().getValue(QbString("center"), value);
        return value;
    }
};

// Four sub-effects on a clock that runs for its fixed duration; the asset's
// nodes in the properties; no cycle taps, and no stop taps when instant.
TEST_F(KxTurnEffectTest, BuildsTheOneShotChainOnTheAsset) {
    KxTurnEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getNumSubEffects(), 4u);
    EXPECT_EQ(subEffectBool(*e, 0, "fixedDurationFlag"), 1);
    EXPECT_EQ(kxModifiedAttributes(*e->getPolicy()), std::vector<int>{2});
    EXPECT_EQ(kxNodeProperty(*e, "_assetXform"), asset->getTransform());
    EXPECT_EQ(kxNodeProperty(*e, "_asset"), asset->getProto());
    // The pivot starts as the asset's own centre.
    EXPECT_EQ(center(*e), SbVec3f(1, 2, 3));
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_STOP), 0);
    // Setting this property to 1 removes the stop tap, so its index turns to -1, and brings the
    // duration down to 0.
    e->getPropertyTable().setValue(QbString("instantOrGradual"), 1);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP), -1);
    EXPECT_EQ(e->getDuration(), 0.0f);

    // A slot the effect does not have is refused with 0 and leaves the nodes alone, whereas null
    // in slot 0 returns 1 and clears them.
    EXPECT_EQ(e->setAsset(nullptr, 1), 0);
    EXPECT_EQ(kxNodeProperty(*e, "_asset"), asset->getProto());
    EXPECT_EQ(e->setAsset(nullptr, 0), 1);
    EXPECT_EQ(kxNodeProperty(*e, "_assetXform"), nullptr);
    EXPECT_EQ(kxNodeProperty(*e, "_asset"), nullptr);
}

// No axis: the tri-skewer shows only the pivot, and a drag brings back only
// "center", as one undo step.
TEST_F(KxTurnEffectTest, TriSkewerEditsOnlyThePivot) {
    KxTurnEffect* e = added();
    e->onSelectEffect();
    e->setupDraggers();
    // The log is compared in order, so a reordered or extra tri-skewer call fails too. The
    // picking, single and symmetric entries mirror the flags in the effect's configuration.
    EXPECT_EQ(skewer->log,
              (std::vector<std::string>{"clear", "picking0", "moveCenter1", "single0", "symmetric1",
                                        "markers0", "geometry0", "symmetricLimits1", "setup"}));
    EXPECT_EQ(skewer->numActiveAxes(), 0);
    skewer->activateOnly({3});
    // Stands in for a drag: the callback has the effect read this centre back and store it.
    skewer->offsetCenter = SbVec3f(4, 5, 6);
    skewer->invokeSyncDataCallbacks();
    EXPECT_EQ(center(*e), SbVec3f(4, 5, 6));
    // A successful undo reports Unexecuted, and one is enough to restore the old pivot.
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(center(*e), SbVec3f(1, 2, 3));
    e->unSetupDraggers();
    e->onDeselectEffect();
    EXPECT_FALSE(motion.getTriSkewerEnabled());
    // Neither the drag nor the deselection has moved the asset's own centre.
    EXPECT_EQ(assetCenter(), SbVec3f(1, 2, 3));
}

TEST_F(KxTurnEffectTest, RegistersItsTasksAndCreateCommand) {
    for (const char* task : {"FuncRegisterKxTurnDll", "FuncKxTurnEffectForceInitOfTypeID",
                             "FuncKxTurnSubEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    KxCreateTurnCmd cmd(KxCreateTurnCmd::doGetType(), nullptr);
    kxExpectCmdTypes(cmd, "KxCreateTurnCmd", {"KxCreateMoveCmd", "KxCreateSpinCmd"});
    ASSERT_EQ(run(new KxCreateTurnCmd(KxCreateTurnCmd::doGetType(), nullptr)), QbCmd::Executed);
}

}  // namespace
