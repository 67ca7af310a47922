/*
 * Puts a goal-move effect into a test document and checks its wiring, its limits on assets, its
 * notifications, its upgrade from older files and its commands. Most tests get a target from
 * target() and hand it to added(), which fills asset slot 0 with the moved asset and slot 1 with
 * the target. They then read the outcome from the sub-effects, the node properties or the command
 * history. A new effect holds its sub-effects in the order clock, evaluator, ease, start motion,
 * and the numeric indices below rely on that; the upgrade test ends with a different order.
 */
#include <basics/QbTaskRegistrar.h>
#include <ease/KxEaseSubEffect.h>
#include <effectcore/KxEffectCore.h>
#include <goalmove/KxGoalMoveEffect.h>
#include <masterclock/KxMasterClock.h>
#include <scenecore/SbTime.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvRoute.h>
#include <target/KxTargetAsset.h>

#include <cmdtestsupport/KxCmdTestFakes.h>

#include "MotionEffectFixture.h"

#include <vector>

void FuncRegisterKxTargetAssetDll();

namespace {

// A leaf whose position may change, as a shape's may.
class KxGoalMovableLeaf : public KxTestLeaf {
public:
    using KxAsset::setAttributeSettable;
    using KxTestLeaf::KxTestLeaf;
};

class KxGoalMoveEffectTest : public MotionEffectFixture {
protected:
    void SetUp() override {
        MotionEffectFixture::SetUp();
        KxResourceMgr::Register(QbString("goalmove"));
        // Registered before a test can run the create-target command through target().
        FuncRegisterKxTargetAssetDll();
    }
    // Makes the target through its create command, as the program would. The cast gives null when
    // the command made no target, and the EXPECT does not stop the test, so callers assert the
    // result before using it.
    KxTargetAsset* target() {
        auto* cmd = new KxCreateTargetAssetCommand(QbString("Create Target"), nullptr);
        EXPECT_EQ(run(cmd), QbCmd::Executed);
        return dynamic_cast<KxTargetAsset*>(cmd->getAsset());
    }
    // Adds the effect to the document first and then binds its assets. The fixture's asset is read
    // at the time of the call, so a test that wants another one must replace it before. A null
    // goal leaves slot 1 unset.
    KxGoalMoveEffect* added(KxAsset* goal) {
        auto* e = new KxGoalMoveEffect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, asset, 0, 0);
        if (goal != nullptr) effects.setAsset(e, goal, 1, 0);
        return e;
    }
    // A field name that is not found counts as no route, so a misspelt or renamed field fails the
    // test instead of crashing it. The sub-effects are used unchecked, so both indices must exist;
    // the caller asserts the number of sub-effects first.
    static bool routed(const KxEffect& e, uint32_t from, const char* out, uint32_t to,
                       const char* in) {
        SoField* source = e.getSubEffect(from)->findFieldByName(QbString(out));
        SoField* sink = e.getSubEffect(to)->findFieldByName(QbString(in));
        return source != nullptr && sink != nullptr && ZvRoute::routeExists(source, sink) != 0;
    }
};

// Clock, evaluator, ease and start motion joined by the ten routes; the
// asset and target transforms reach the evaluator; the taps the effect
// wires itself are not offered.
TEST_F(KxGoalMoveEffectTest, BuildsItsChainOnAssetAndTarget) {
    KxTargetAsset* goal = target();
    ASSERT_NE(goal, nullptr);
    KxGoalMoveEffect* e = added(goal);
    ASSERT_EQ(e->isBuiltOK(), 1);
    ASSERT_EQ(e->getNumSubEffects(), 4u);
    EXPECT_TRUE(e->getSubEffect(0)->isOfType(KxMasterClock::getClassTypeId()));
    EXPECT_TRUE(e->getSubEffect(1)->isOfType(KxTargetEvaluator::getClassTypeId()));
    EXPECT_TRUE(e->getSubEffect(2)->isOfType(KxEaseSubEffect::getClassTypeId()));
    EXPECT_TRUE(e->getSubEffect(3)->isOfType(KxStartMotionSubEffect::getClassTypeId()));
    struct Route {
        uint32_t from;
        const char* out;
        uint32_t to;
        const char* in;
    };
    // The run goes round a loop: the evaluator's targetStarted starts the clock, the clock's
    // fraction passes through the ease, and the eased value returns to the evaluator. The duration
    // goes from velocityDuration through the clock to the ease. The ease stops the clock, and
    // start motion has two sources for its stop, the clock's stopTime and the evaluator's
    // instantStop.
    for (const Route& r :
         {Route{0, "fixedDurationFraction", 2, "set_fraction"},
          Route{1, "targetStarted", 0, "start"},
          Route{0, "fixedDuration_changed", 2, "set_duration"},
          Route{0, "startTime", 2, "superStart"}, Route{0, "stopTime", 2, "superStop"},
          Route{2, "stopped", 0, "stop"}, Route{2, "eased", 1, "set_fraction"},
          Route{0, "stopTime", 3, "stop"}, Route{1, "velocityDuration", 0, "setFixedDuration"},
          Route{1, "instantStop", 3, "stop"}})
        EXPECT_TRUE(routed(*e, r.from, r.out, r.to, r.in)) << r.out << " -> " << r.in;
    EXPECT_EQ(subEffectBool(*e, 0, "fixedDurationFlag"), 1);
    EXPECT_EQ(kxNodeProperty(*e, "_assetTransform"), asset->getTransform());
    EXPECT_EQ(kxNodeProperty(*e, "_targetTransform"), goal->getTransform());
    // Start and stop sit on different nodes: the evaluator is the start proto and the clock is the
    // stop proto.
    EXPECT_EQ(kxNodeProperty(*e, "_startProto"), e->getSubEffect(1)->getProto());
    EXPECT_EQ(kxNodeProperty(*e, "_stopProto"), e->getSubEffect(0)->getProto());

    const KxEffectPolicy& policy = *e->getPolicy();
    EXPECT_EQ(kxModifiedAttributes(policy), std::vector<int>{1});
    EXPECT_EQ(policy.getNumAssets(), 2u);
    EXPECT_FALSE(hasInput(policy, "start", 0));
    EXPECT_FALSE(hasInput(policy, "stop", 0));
    EXPECT_FALSE(hasInput(policy, "start", 1));
    EXPECT_FALSE(hasOutput(policy, "startTime", 0));
    EXPECT_TRUE(hasInput(policy, "start", 3));
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_END_CYCLE_TIME), -1);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_START), 0);

    // The policy has two assets, so slot 2 is refused with 0 and the target in slot 1 stays as it
    // was.
    EXPECT_EQ(e->setAsset(goal, 2), 0);
    EXPECT_EQ(e->getAsset(1), goal);
    EXPECT_EQ(e->getCloneHidden(), 0);
    EXPECT_EQ(e->getDefaultName(), QbString("Goal Move"));
}

// Offered only where a target exists, and never on its own target.
TEST_F(KxGoalMoveEffectTest, NeedsATargetAndRefusesItsOwn) {
    auto* movable = new KxGoalMovableLeaf(&meta);
    movable->genVrml();
    movable->setAttributeSettable(KxAsset::ATTR_POSITION, true);
    assets.addAsset(movable, 0, 0);
    // Replaced before added() runs, so that the effect is bound to this leaf and not to the
    // fixture's own asset.
    asset = movable;
    // A built instance has filled the class's policy, which accepts the leaf.
    KxGoalMoveEffect* e = added(nullptr);
    // Only the missing target can cause this refusal: the same leaf is accepted below after
    // nothing but target() has run.
    EXPECT_EQ(KxGoalMoveEffect::okToApply(asset), 0);
    KxTargetAsset* goal = target();
    ASSERT_NE(goal, nullptr);
    EXPECT_NE(KxGoalMoveEffect::okToApply(asset), 0);
    // The goal has to be in slot 1 before the last check, which is about the effect's own target
    // and not about targets in general.
    effects.setAsset(e, goal, 1, 0);
    EXPECT_NE(e->isOkToApply(asset), 0);
    EXPECT_EQ(e->isOkToApply(goal), 0);
}

// Views of the effect refresh when the target's name changes, not on any
// other change of the target, and not after the target was replaced.
TEST_F(KxGoalMoveEffectTest, TargetRenameNotifiesOnce) {
    KxTargetAsset* goal = target();
    ASSERT_NE(goal, nullptr);
    KxGoalMoveEffect* e = added(goal);
    // The callback has no captures and reaches the counter through its user data pointer, so the
    // counter must outlive the calls made below.
    int calls = 0;
    e->addCallback(
        KxSelectableElement::ELEMENT_CHANGED_CB,
        [](QbCallbackObj*, void* count, void*) { ++*static_cast<int*>(count); }, &calls);
    // An update without a rename comes first, to show that the count of 1 further down is due to
    // the new name.
    goal->updateProperties(nullptr, true);
    EXPECT_EQ(calls, 0);
    goal->setName(QbString("Aim"));
    goal->updateProperties(nullptr, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e->getTargetName(), QbString("Aim"));
    // Emptying slot 1 must also end the watch on the old target: its next rename leaves the count
    // at 1, and the effect's target name is empty.
    effects.setAsset(e, nullptr, 1, 0);
    goal->setName(QbString("Other"));
    goal->updateProperties(nullptr, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e->getTargetName(), QbString());
}

// A version-10 file: the ease is appended, the reparent sub-effect and its
// node go, the clock runs once for the former cycle interval, and the asset
// is bound again through this document although no document is active.
TEST_F(KxGoalMoveEffectTest, UpgradesOlderFiles) {
    KxTargetAsset* goal = target();
    ASSERT_NE(goal, nullptr);
    KxGoalMoveEffect* e = added(goal);
    // As such a file reads: no ease, a reparent sub-effect in the publish root.
    KxSubEffect* ease = e->getSubEffect(2);
    // Taken out of the effect before it is destroyed and deleted, so the effect keeps no pointer
    // to it. Start motion moves from index 2 + 1 to 2, and goes back to 3 when the reparent
    // sub-effect is inserted at 2.
    e->removeSubEffect(ease);
    ease->destroy();
    delete ease;
    auto* reparent = new KxReparentSubEffect(&meta);
    ASSERT_NE(reparent->getProtoDef(), nullptr);
    reparent->genVrml();
    e->insertSubEffect(2, reparent);
    doc.publish->addChild(reparent->getProto());
    // Clears the binding that added() made; otherwise the check after fixAssetXforms would pass
    // even if nothing had been bound again.
    e->getPropertyTable().setValue(QbString("_assetTransform"), static_cast<SoNode*>(nullptr));
    KxPropertyTable& table = e->getPropertyTable();
    // Each value differs from what the upgrade must leave: loop and easeFraction go from 1 to 0,
    // fixedDurationFlag from 0 to 1, and the 7 seconds must turn up in fixedDuration.
    table.setValue(QbString("cycleInterval"), SbTime(7.0));
    table.setValue(QbString("loop"), 1);
    table.setValue(QbString("easeFraction"), 1);
    table.setValue(QbString("fixedDurationFlag"), 0);

    // Counted with the reparent node already in the group, so one child fewer means that this node
    // went and the new ease was not put here.
    const int publishedBefore = doc.publish->getNumChildren();
    ASSERT_EQ(e->reconnect(doc.content, 10), 1);
    // Four sub-effects were there before as well, one removed and one added, so the number proves
    // little alone. The type at index 3 shows that the ease was appended after start motion and
    // not put back at 2.
    ASSERT_EQ(e->getNumSubEffects(), 4u);
    EXPECT_TRUE(e->getSubEffect(3)->isOfType(KxEaseSubEffect::getClassTypeId()));
    EXPECT_EQ(doc.publish->getNumChildren(), publishedBefore - 1);
    EXPECT_GE(doc.waiting->findChild(e->getSubEffect(3)->getProto()), 0);

    // The second step of the upgrade, run after reconnect and given the same file version; the
    // binding and the clock values are checked once both are done.
    e->fixAssetXforms(10);
    EXPECT_EQ(kxNodeProperty(*e, "_assetTransform"), asset->getTransform());
    SbTime fixed;
    table.getValue(QbString("fixedDuration"), fixed);
    EXPECT_DOUBLE_EQ(fixed.getValue(), 7.0);
    EXPECT_EQ(subEffectBool(*e, 0, "loop"), 0);
    EXPECT_EQ(subEffectBool(*e, 0, "easeFraction"), 0);
    EXPECT_EQ(subEffectBool(*e, 0, "fixedDurationFlag"), 1);
}

// Newer files keep what they hold.
TEST_F(KxGoalMoveEffectTest, LeavesCurrentFilesAlone) {
    KxTargetAsset* goal = target();
    ASSERT_NE(goal, nullptr);
    KxGoalMoveEffect* e = added(goal);
    // An upgrade would reset this to 0 and could append a second ease, so a loop of 1 and four
    // sub-effects show that none took place.
    e->getPropertyTable().setValue(QbString("loop"), 1);
    ASSERT_EQ(e->reconnect(doc.content, 18), 1);
    e->fixAssetXforms(18);
    EXPECT_EQ(e->getNumSubEffects(), 4u);
    EXPECT_EQ(subEffectBool(*e, 0, "loop"), 1);
}

TEST_F(KxGoalMoveEffectTest, RegistersItsTasksAndCreateCommand) {
    for (const char* task : {"FuncRegisterKxGoalMoveDll", "FuncKxGoalMoveEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    // This command is only asked for its types and lives on the stack; the one that is run is
    // allocated with new and not deleted here.
    KxCreateGoalMoveCmd cmd(KxCreateGoalMoveCmd::doGetType(), nullptr);
    kxExpectCmdTypes(cmd, "KxCreateGoalMoveCmd", {"KxCreateMoveCmd"});
    ASSERT_EQ(run(new KxCreateGoalMoveCmd(KxCreateGoalMoveCmd::doGetType(), nullptr)),
              QbCmd::Executed);
}

// Each click is its own undoable step; undoing both restores the clone;
// an effect that is gone fails the command.
TEST_F(KxGoalMoveEffectTest, HideCloneTogglesAsUndoableSteps) {
    KxGoalMoveEffect* e = added(nullptr);
    // The command toggles the flag: two clicks take it from 0 to 1 and back to 0. The undos then
    // give 1 and 0, and one redo gives 1.
    for (int click = 0; click < 2; ++click) {
        auto* cmd = new KxHideMoveTargetCloneCmd(QbString(), &meta);
        cmd->setElementId(e->getId());
        ASSERT_EQ(run(cmd), QbCmd::Executed);
    }
    EXPECT_EQ(e->getCloneHidden(), 0);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e->getCloneHidden(), 1);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e->getCloneHidden(), 0);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(e->getCloneHidden(), 1);

    // It is never given an element id, so it has no effect to find.
    auto* lost = new KxHideMoveTargetCloneCmd(QbString(), &meta);
    EXPECT_EQ(run(lost), QbCmd::Failed);
    KxHideMoveTargetCloneCmd prototype(QbString(), nullptr);
    kxExpectCmdTypes(prototype, "KxHideMoveTargetCloneCmd", {"KxCreateGoalMoveCmd"});
}

}  // namespace
