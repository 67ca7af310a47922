/*
 * Tests the hand-roll effect from registration to its property page. The cases cover the start-up
 * tasks and create command, the routes and taps of a new effect, the counting of sensor users as
 * effects move between assets, the choice of mouse initiator, recovery after a missing PROTO, and
 * the page's undoable toggle. The class policy and its first-instance flag are static and outlive
 * a single effect, so the missing-PROTO case resets them before it begins.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <effectcore/KxEffectCore.h>
#include <framework/KxSubEffect.h>
#include <handroll/KxHandRollEffect.h>
#include <managers/KxEffectMgr.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <memory>
#include <string>

#include "HandFixture.h"

namespace {

using KxHandRollTest = HandFixture<KxHandRollEffect>;

// The names of the start-up tasks are checked first, then the registration function is called
// directly and its results are looked up by name, as a caller knowing only the strings would do.
TEST_F(KxHandRollTest, StartUpRegistersTheTypeAndItsCommand) {
    QbTaskRegistrar tasks;
    for (const char* task : {"FuncRegisterKxHandRollDll", "FuncKxHandRollEffectForceInitOfTypeID",
                             "FuncKxHandRollSubEffectForceInitOfTypeID"})
        EXPECT_TRUE(tasks.isMember(QbString(task))) << task;
    RegisterKxHandRollDll();
    const KxEffectType* type = KxEffectMgr::getEffectType(QbString("KxHandRollEffect"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->module, QbString("handroll"));
    EXPECT_EQ(type->createCommand, QbString("KxCreateHandRollCmd"));
    EXPECT_EQ(type->nameId, 4u);
    EXPECT_EQ(type->okToApply, &KxHandRollEffect::okToApply);
    EXPECT_TRUE(KxHandRollEffect::getClassTypeId().isDerivedFrom(KxEffect::getClassTypeId()));

    QbCmdRegistryHandle commands;
    std::unique_ptr<QbCmd> made(commands.create(QbString("KxCreateHandRollCmd")));
    ASSERT_NE(made, nullptr);
    // The command answers to its base type's name but not to that of the sibling drag command, so
    // the type check tells the hand commands apart.
    EXPECT_TRUE(made->isOfType(QbString("KxCreateEffectCommand")));
    EXPECT_FALSE(made->isOfType(QbString("KxCreateHandDragCmd")));
}

// A new effect: two sub-effects joined by the stop route, the start-motion
// pointing at the own instance, and the taps of the click and the release.
TEST_F(KxHandRollTest, CreatedEffectIsBuiltWithItsTapsAndRoutes) {
    // The effect is read from the command after it has run, so run must leave the command alive.
    auto* cmd = new KxCreateHandRollCmd(QbString("KxCreateHandRollCmd"), nullptr);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* roll = dynamic_cast<KxHandRollEffect*>(cmd->getEffect());
    ASSERT_NE(roll, nullptr);
    ASSERT_EQ(roll->isBuiltOK(), 1);
    ASSERT_EQ(roll->getNumSubEffects(), 2u);
    EXPECT_EQ(roll->getDefaultName(), QbString("Hand Roll"));
    EXPECT_EQ(roll->getDllName(), QbString("handroll"));
    EXPECT_EQ(roll->getDuration(), -1.0f);
    SoNode* own = roll->getSubEffect(0)->getProto();
    EXPECT_EQ(nodeProperty(roll, "_startProto"), own);
    EXPECT_EQ(nodeProperty(roll, "_stopProto"), own);
    // The route is checked from its receiving end: the field connected to the start motion's stop
    // must be the very stopTime field of sub-effect 0.
    SoField* stop = roll->getSubEffect(1)->findFieldByName(QbString("stop"));
    ASSERT_NE(stop, nullptr);
    SoField* from = nullptr;
    ASSERT_TRUE(stop->getConnectedField(from));
    EXPECT_EQ(from, roll->getSubEffect(0)->findFieldByName(QbString("stopTime")));

    KxEffectPolicy* policy = roll->getPolicy();
    EXPECT_TRUE(policy->doesModify(KxEffectPolicy::POINTER_SENSOR));
    ASSERT_EQ(policy->getNumAssets(), 1u);
    EXPECT_EQ(policy->getAsset(0)->name, QbString(""));
    // The asset slot is tied to neither of the two sub-effects, 0 and 1.
    EXPECT_EQ(policy->getAsset(0)->subEffectIndex, -1);

    // The start tap is the start motion's; the own "start" is no tap.
    const long start = roll->getTapIndex(KxEffect::TAP_START);
    ASSERT_GE(start, 0);
    EXPECT_EQ(policy->getInput(static_cast<uint32_t>(start))->subEffectIndex, 1u);
    const long interrupt = roll->getTapIndex(KxEffect::TAP_STOP);
    ASSERT_GE(interrupt, 0);
    EXPECT_EQ(policy->getInput(static_cast<uint32_t>(interrupt))->name, QbString("interrupt"));
    const long startTime = roll->getTapIndex(KxEffect::TAP_START_TIME);
    ASSERT_GE(startTime, 0);
    // Tap types the hand effect doesn't map fall through to KxEffect, which answers -1 for no tap
    // and keeps -2 and lower for pseudo taps. The reverse lookups below must therefore pass
    // negative indices on unchanged: -1 gives TAP_NONE and -3 gives TAP_PSEUDO_B.
    EXPECT_EQ(roll->getTapIndex(KxEffect::TAP_STOP_TIME), -1);
    EXPECT_EQ(roll->getTapIndex(KxEffect::TAP_PSEUDO_A), -2);
    EXPECT_EQ(roll->getInputTapTypeFromIndex(start), KxEffect::TAP_START);
    EXPECT_EQ(roll->getInputTapTypeFromIndex(interrupt), KxEffect::TAP_STOP);
    EXPECT_EQ(roll->getInputTapTypeFromIndex(-1), KxEffect::TAP_NONE);
    EXPECT_EQ(roll->getOutputTapTypeFromIndex(startTime), KxEffect::TAP_START_TIME);
    EXPECT_EQ(roll->getOutputTapTypeFromIndex(-3), KxEffect::TAP_PSEUDO_B);
}

// The asset's sphere sensor follows its users: moving an effect takes one
// from P and gives one to Q, a second effect on Q shares Q's sensor, and
// the last user leaving removes the sensor.
TEST_F(KxHandRollTest, MovingBetweenAssetsMovesOneSensorUser) {
    // User counts through the test, as P/Q: 2/0 after both effects are put on P, 1/1 once the
    // first moves, 0/2 once the second follows, and 0/1 after the first is detached.
    KxAsset* p = leaf();
    KxAsset* q = leaf();
    KxHandRollEffect* first = put(p);
    KxHandRollEffect* second = put(p);
    ASSERT_NE(p->getSphereSensor(), nullptr);
    EXPECT_EQ(users(p), 2);
    EXPECT_TRUE(routedIn(first, "_rotationChanged"));
    EXPECT_EQ(nodeProperty(first, "_assetXform"), p->getTransform());
    EXPECT_EQ(nodeProperty(first, "_asset"), p->getProto());

    // The effect has a single asset slot, 0. Slot 1 is refused with 0 and P keeps both users.
    EXPECT_EQ(first->setAsset(q, 1), 0);
    EXPECT_EQ(users(p), 2);
    ASSERT_EQ(first->setAsset(q, 0), 1);
    EXPECT_EQ(users(p), 1);
    EXPECT_EQ(users(q), 1);
    EXPECT_EQ(nodeProperty(first, "_assetXform"), q->getTransform());
    for (const char* field : {"_isActive", "_rotationChanged", "_trackPointChanged"})
        EXPECT_TRUE(routedIn(first, field)) << field;
    SoFieldList out;
    // The effect also drives the sensor: its _enabled_changed must lead somewhere after the move,
    // or the sensor on Q would not be switched by this effect.
    EXPECT_GT(first->getSubEffect(0)
                  ->findFieldByName(QbString("_enabled_changed"))
                  ->getForwardConnections(out),
              0);

    // The pointer is kept to show that the second effect joins the existing sensor and does not
    // replace it.
    ZvProtoUse* shared = q->getSphereSensor();
    second->setAsset(q, 0);
    EXPECT_EQ(q->getSphereSensor(), shared);
    EXPECT_EQ(users(q), 2);
    EXPECT_EQ(p->getSphereSensor(), nullptr);

    // Only the own asset, whatever the policy says.
    EXPECT_EQ(second->isOkToApply(q), 1);
    // The member check refuses P because the effect now sits on Q, while the static check in the
    // next line still accepts P as an asset for a hand roll in general.
    EXPECT_EQ(second->isOkToApply(p), 0);
    EXPECT_EQ(KxHandRollEffect::okToApply(p), 1);

    first->setAsset(nullptr, 0);
    // The second effect still uses Q's sensor, so one user remains.
    EXPECT_EQ(users(q), 1);
    EXPECT_EQ(nodeProperty(first, "_assetXform"), nullptr);
    EXPECT_FALSE(routedIn(first, "_isActive"));
    // Detaching again gives back no second user.
    first->setAsset(nullptr, 0);
    EXPECT_EQ(users(q), 1);
}

TEST_F(KxHandRollTest, FindMouseInitiatorPrefersTheSelectedOneElseTheLast) {
    // The probe is put on no asset: the search depends on the asset passed in, not on the one the
    // effect belongs to.
    KxHandRollEffect probe(&meta);
    KxAsset* bare = leaf();
    EXPECT_EQ(probe.findMouseInitiator(nullptr), nullptr);
    EXPECT_EQ(probe.findMouseInitiator(bare), nullptr);

    KxAsset* asset = leaf();
    put(asset);  // not an initiator: passed over
    auto* a = put<KxMouseInitiator>(asset);
    auto* b = put<KxMouseInitiator>(asset);
    auto* c = put<KxMouseInitiator>(asset);
    // One hand effect and three initiators.
    ASSERT_EQ(asset->getEffectList().size(), 4u);
    // The search replaces a by b, then stops at c because b is selected.
    select({b});
    EXPECT_EQ(probe.findMouseInitiator(asset), b);
    // With two selected, the earlier one in the asset's list wins: a is taken first and the search
    // stops at b.
    select({a, c});
    EXPECT_EQ(probe.findMouseInitiator(asset), a);
    // Nothing stops the search now, so each initiator replaces the one before and c is left.
    select({});
    EXPECT_EQ(probe.findMouseInitiator(asset), c);
    probe.destroy();
}

// A missing PROTO leaves an incomplete effect that reports so and leaves
// the class policy for the next complete instance.
TEST_F(KxHandRollTest, MissingProtoLeavesThePolicyForTheNextCompleteEffect) {
    // Earlier tests may already have built the class policy; without this reset the broken effect
    // would find a finished one and the checks for an empty policy would fail.
    freshClass();
    // Only the own PROTO is missing: the start motion's stays read.
    KxStartMotionSubEffect::loadProtoDef();
    ASSERT_NE(KxStartMotionSubEffect::mygProtoDef, nullptr);
    KxAsset* asset = leaf();
    harness.prompts().expect({"fieldsheet", 61495});
    withoutProtoFiles([] { KxHandRollSubEffect::loadProtoDef(); },
                      [&] {
                          KxHandRollEffect* broken = put(asset);
                          EXPECT_EQ(broken->isBuiltOK(), 0);
                          EXPECT_EQ(broken->getNumSubEffects(), 0u);
                          // The policy object exists but holds no inputs, so the lookup of the
                          // start tap below finds nothing and gives -1.
                          EXPECT_EQ(broken->getPolicy()->getNumInputs(), 0u);
                          // No sub-effect to hook: the asset gets no sensor.
                          EXPECT_EQ(asset->getSphereSensor(), nullptr);
                          EXPECT_EQ(broken->getTapIndex(KxEffect::TAP_START), -1);
                      });
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_NE(shownTexts(harness).find("\"HandRoll\""), std::string::npos) << shownTexts(harness);
    // The flag still marks the next instance as the first, which is what lets it fill the policy.
    EXPECT_EQ(KxHandRollEffect::mygIsFirstInstance, 1);

    KxHandRollEffect* whole = put(leaf());
    ASSERT_EQ(whole->isBuiltOK(), 1);
    EXPECT_EQ(KxHandRollEffect::mygIsFirstInstance, 0);
    EXPECT_GE(whole->getTapIndex(KxEffect::TAP_STOP), 0);
    // The count is taken before a further effect is made. If that one filled the shared policy
    // again, its inputs would be added twice and every tap lookup would work on a longer list.
    const uint32_t inputs = whole->getPolicy()->getNumInputs();
    put(leaf());
    EXPECT_EQ(whole->getPolicy()->getNumInputs(), inputs);
}

// The value goes from 0 to 1 by the second button and back to 0 by undo.
TEST_F(KxHandRollTest, PageSetsMoveOrJumpOnlyWhenChanged) { checkPageToggle("moveOrJump"); }

}  // namespace
