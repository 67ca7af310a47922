#include <framework/KxPropertyTable.h>
#include <scenecore/SbRotation.h>
#include <scenecore/ZvTransform.h>
#include <traildrive/KxTrailDriveCmds.h>
#include <traildrive/KxTrailDriveEffect.h>

#include <memory>

#include "TrailEffectFixture.h"

namespace {

class KxTrailDriveEditingTest : public TrailEditingFixture {
protected:
    KxTrailDriveEffect* driving() {
        KxAsset* moved = movable(true);
        moved->getTransform()->center.setValue(SbVec3f(0, 0, 0));
        return trail<KxTrailDriveEffect>(moved, path());
    }
    static SbRotation turnOf(const KxEffect* e) {
        SbRotation turn;
        e->getPropertyTable().getValue(QbString("orientOffset"), turn);
        return turn;
    }
    static float lookAheadOf(const KxEffect* e) {
        float amount = -1;
        e->getPropertyTable().getValue(QbString("tanLookAheadAmount"), amount);
        return amount;
    }
};

TEST_F(KxTrailDriveEditingTest, ArmFollowsTheTurnAndAPickedArmIsOneUndoStep) {
    KxTrailDriveEffect* e = driving();
    e->getPropertyTable().setValue(QbString("orientOffset"),
                                   SbRotation(SbVec3f(0, 1, 0), 1.5707964f));
    e->onSelectEffect();
    e->setupDraggers();
    EXPECT_TRUE(skewer->axisIsActive(5));
    EXPECT_TRUE(skewer->axisPicking);

    // Picking -Y and moving the pivot: both read back in one step.
    skewer->activateOnly({4});
    skewer->offsetCenter = SbVec3f(0, 0, 1);
    skewer->invokeSyncDataCallbacks();
    EXPECT_EQ(KxTriSkewerEditing::armOfTurn(turnOf(e)), 4);
    // The clone faces along the path turned by the offset.
    const SbRotation facing = e->getCloneNode()->rotation.getValue();
    EXPECT_TRUE(facing.equals(turnOf(e), 1e-4f));
    // One undo takes both back.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(KxTriSkewerEditing::armOfTurn(turnOf(e)), 5);
    SbVec3f center(-1, -1, -1);
    e->getPropertyTable().getValue(QbString("center"), center);
    EXPECT_EQ(center, SbVec3f(0, 0, 0));
    e->unSetupDraggers();
    e->onDeselectEffect();
}

TEST_F(KxTrailDriveEditingTest, ChainedLookAheadsUndoToTheExactValue) {
    KxTrailDriveEffect* e = driving();
    e->getPropertyTable().setValue(QbString("tanLookAheadAmount"), 0.1234567);
    const float start = lookAheadOf(e);
    cmds.beginChain();
    for (float amount : {0.3F, 0.301F, 0.7F}) {
        auto* cmd = new KxSetLookAheadCmd(QbString("LookAhead"), &meta);
        cmd->setEffectId(e->getId());
        cmd->setTanAhead(amount);
        ASSERT_EQ(run(cmd), QbCmd::Executed);
    }
    cmds.endChain();
    EXPECT_FLOAT_EQ(lookAheadOf(e), 0.7F);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(lookAheadOf(e), start);

    // A copy acts on the same effect; a command whose effect is gone fails.
    KxSetLookAheadCmd made(QbString("LookAhead"), &meta);
    made.setEffectId(e->getId());
    made.setTanAhead(0.5F);
    std::unique_ptr<QbCmd> copy(made.clone());
    ASSERT_EQ(run(copy.release()), QbCmd::Executed);
    EXPECT_FLOAT_EQ(lookAheadOf(e), 0.5F);
    auto* orphan = new KxSetLookAheadCmd(QbString("LookAhead"), &meta);
    EXPECT_EQ(run(orphan), QbCmd::Failed);
}

TEST_F(KxTrailDriveEditingTest, ReverseCommandAndItsCopyTurnTheSameEffect) {
    KxTrailDriveEffect* e = driving();
    e->onSelectEffect();
    e->setCurrentParam(0.25F);
    KxReverseDriveCmd made(QbString(""), &meta);
    made.setElementId(e->getId());
    made.setFieldName("reverse");
    made.setValue(1);
    ASSERT_EQ(run(made.clone()), QbCmd::Executed);
    EXPECT_EQ(intProperty(e, "reverse"), 1);
    // The clone stands at 0.75 of the path from (0 0 0) to (4 0 0).
    EXPECT_NEAR(e->getCloneNode()->translation.getValue()[0], 3.0F, 1e-4F);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_NEAR(e->getCloneNode()->translation.getValue()[0], 1.0F, 1e-4F);
    e->onDeselectEffect();
}

}  // namespace
