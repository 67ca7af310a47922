/*
 * Checks how a spin effect is built, edited with the tri-skewer and undone. The tests get their
 * effect from added(), which registers it with the effect manager and then gives it the fixture's
 * asset. Editing tests select the effect before they set up its draggers, and read the outcome
 * from the skewer's log or from the property table. The class policy is static and therefore
 * shared by all the tests, so the one that resets it ends by having a complete effect fill it
 * again.
 */
#include <basics/QbTaskRegistrar.h>
#include <spin/KxSpinEffect.h>

#include <cmdtestsupport/KxCmdTestFakes.h>

#include "MotionEffectFixture.h"

#include <string>
#include <vector>

namespace {

class KxSpinEffectTest : public MotionEffectFixture {
protected:
    // Adds the effect to the manager before setting its asset, so both steps go through the same
    // path for every test. The asset also supplies the pivot, (1, 2, 3).
    KxSpinEffect* added() {
        auto* e = new KxSpinEffect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, asset, 0, 0);
        return e;
    }
    static int axis(const KxEffect& e) {
        // Starts at -1, which is none of the axis values 0 to 2, so a missing property cannot pass
        // for a real axis.
        int value = -1;
        e.getPropertyTable().getValue(QbString("xyztoggle"), value);
        return value;
    }
    static SbVec3f center(const KxEffect& e) {
        SbVec3f value(-1, -1, -1);
        e.getPropertyTable().getValue(QbString("center"), value);
        return value;
    }
};

// Two sub-effects, the clock's fraction eased, and the clock's cycle taps
// offered while what the effect wires itself is not.
TEST_F(KxSpinEffectTest, BuildsClockAndSpinWithTheCycleTaps) {
    KxSpinEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getNumSubEffects(), 2u);
    EXPECT_EQ(subEffectBool(*e, 0, "easeFraction"), 1);
    EXPECT_EQ(e->getSubEffect(1)->getInsertionType(), KxSubEffect::INSERT_IN_XFORMS);
    for (KxEffect::TapType type :
         {KxEffect::TAP_BEGIN_CYCLE_TIME, KxEffect::TAP_END_CYCLE_TIME, KxEffect::TAP_START,
          KxEffect::TAP_STOP, KxEffect::TAP_START_TIME, KxEffect::TAP_STOP_TIME})
        EXPECT_GE(e->getTapIndex(type), 0) << type;
    const KxEffectPolicy& policy = *e->getPolicy();
    // Index 0 is the clock and 1 the spin. A start from outside goes to the spin, which passes it
    // on to the clock; a stop goes to the clock, which passes it back to the spin. The opposite
    // ends are wired inside the effect and so must not be offered.
    EXPECT_TRUE(hasInput(policy, "start", 1));
    EXPECT_TRUE(hasInput(policy, "stop", 0));
    EXPECT_FALSE(hasInput(policy, "start", 0));
    EXPECT_FALSE(hasInput(policy, "stop", 1));
    EXPECT_FALSE(hasInput(policy, "set_fraction", 1));
    EXPECT_FALSE(hasOutput(policy, "fraction", 0));
    EXPECT_FALSE(hasOutput(policy, "start_changed", 1));
    // What it holds of the asset is no tap.
    EXPECT_FALSE(hasInput(policy, "children", 1));
    EXPECT_FALSE(hasOutput(policy, "children", 1));
    // The asset belongs in slot 0, as added() sets it; slot 1 is refused with 0.
    EXPECT_EQ(e->setAsset(asset, 1), 0);
    // The pivot starts on the asset's centre.
    EXPECT_EQ(center(*e), SbVec3f(1, 2, 3));
}

// Both arms of the stored axis, in the spin column's settings.
TEST_F(KxSpinEffectTest, TriSkewerShowsBothArmsOfTheAxis) {
    struct Case {
        int axis;
        std::vector<int> arms;
    };
    // Axis n owns the arms 2n + 1 and 2n + 2, so axis 2 gives arms 5 and 6.
    for (const Case& c : {Case{0, {1, 2}}, Case{1, {3, 4}}, Case{2, {5, 6}}}) {
        SCOPED_TRACE(c.axis);
        KxSpinEffect* e = added();
        e->getPropertyTable().setValue(QbString("xyztoggle"), c.axis);
        // Cleared after the effect is made, so the log compared below holds just the calls made by
        // selecting it and setting up its draggers, in their exact order.
        skewer->log.clear();
        e->onSelectEffect();
        e->setupDraggers();
        std::vector<int> active;
        for (int arm = 1; arm <= 6; ++arm)
            if (skewer->axisIsActive(arm)) active.push_back(arm);
        EXPECT_EQ(active, c.arms);
        EXPECT_EQ(skewer->log,
                  (std::vector<std::string>{"clear", "axis" + std::to_string(c.arms[0]) + "+",
                                            "axis" + std::to_string(c.arms[1]) + "+", "picking1",
                                            "moveCenter1", "single1", "symmetric1", "markers0",
                                            "geometry1", "symmetricLimits1", "setup"}));
        // Releases the skewer before the next case selects a new effect, because all three cases
        // share it.
        e->unSetupDraggers();
        e->onDeselectEffect();
        EXPECT_FALSE(motion.getTriSkewerEnabled());
    }
}

// A spin deleted while it is being edited gives the dragger back.
TEST_F(KxSpinEffectTest, DeletedWhileEditingReleasesTheTriSkewer) {
    KxSpinEffect* e = added();
    e->onSelectEffect();
    e->setupDraggers();
    ASSERT_TRUE(motion.getTriSkewerEnabled());
    // Neither unSetupDraggers nor onDeselectEffect is called here, so the skewer must be released
    // by the deletion itself.
    effects.deleteEffect(e, 0);
    e->destroy();
    delete e;
    EXPECT_FALSE(motion.getTriSkewerEnabled());
}

// A drag's axis and pivot come back as one undo step.
TEST_F(KxSpinEffectTest, DragReadBackIsOneUndoStep) {
    KxSpinEffect* e = added();
    e->getPropertyTable().setValue(QbString("xyztoggle"), 1);
    e->onSelectEffect();
    e->setupDraggers();
    // Arm 6 belongs to axis 2, so the read-back has to change the axis from 1 to 2 while the
    // centre moves as well.
    skewer->activateOnly({6});
    skewer->offsetCenter = SbVec3f(0, 5, 0);
    skewer->invokeSyncDataCallbacks();
    EXPECT_EQ(axis(*e), 2);
    EXPECT_EQ(center(*e), SbVec3f(0, 5, 0));
    // A single undo must restore both values; with one command for each of them, either the axis
    // or the centre would keep its dragged value.
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(axis(*e), 1);
    EXPECT_EQ(center(*e), SbVec3f(1, 2, 3));
    e->unSetupDraggers();
    e->onDeselectEffect();
}

// Without its own PROTO the effect keeps only its clock and leaves the
// class policy for the next complete instance, which completes it.
TEST_F(KxSpinEffectTest, MissingProtoLeavesThePolicyForTheNextCompleteEffect) {
    // The clock's definition is read first, as by any earlier spin.
    ASSERT_EQ(added()->isBuiltOK(), 1);
    // Puts the class back to where it was before its first instance, so the broken effect below is
    // the one that would normally fill the policy.
    KxSpinEffect::mygPolicy = nullptr;
    KxSpinEffect::mygIsFirstInstance = 1;
    // Announced before the failing build. Afterwards exactly one prompt must have been shown, with
    // "Spin" in its text.
    harness.prompts().expect({"fieldsheet", 61495});
    withoutProtoFiles([] { KxSpinSubEffect::loadProtoDef(); },
                      [&] {
                          // Lives on the stack and is never handed to the manager, so the test
                          // calls destroy itself before the scope ends.
                          KxSpinEffect broken(&meta);
                          EXPECT_EQ(broken.isBuiltOK(), 0);
                          EXPECT_EQ(broken.getNumSubEffects(), 1u);
                          broken.destroy();
                      });
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_NE(harness.prompts().shown()[0].request.text.find("Spin"), std::string::npos);
    // Still 1, since an incomplete effect must not use up the first-instance step; the complete
    // one below brings it to 0.
    EXPECT_EQ(KxSpinEffect::mygIsFirstInstance, 1);
    KxSpinEffect* e = added();
    EXPECT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(KxSpinEffect::mygIsFirstInstance, 0);
    EXPECT_TRUE(hasInput(*e->getPolicy(), "start", 1));
}

TEST_F(KxSpinEffectTest, RegistersItsTasksAndCreateCommand) {
    for (const char* task : {"FuncRegisterKxSpinDll", "FuncKxSpinEffectForceInitOfTypeID",
                             "FuncKxSpinSubEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    KxCreateSpinCmd cmd(KxCreateSpinCmd::doGetType(), nullptr);
    kxExpectCmdTypes(cmd, "KxCreateSpinCmd", {"KxCreateMoveCmd", "KxCreateTurnCmd"});
    EXPECT_TRUE(cmd.isOfType(QbString("KxCreateEffectCommand")));
    // This command is executed and undone, whereas cmd above is only asked about its type.
    auto* create = new KxCreateSpinCmd(KxCreateSpinCmd::doGetType(), nullptr);
    ASSERT_EQ(run(create), QbCmd::Executed);
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
}

}  // namespace
