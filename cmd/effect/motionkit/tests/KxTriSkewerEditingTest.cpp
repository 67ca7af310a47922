/*
 * Tests the axis rules as plain functions first, then the whole cycle of set-up, drag, read-back,
 * undo and tear-down on a small effect. That effect is both the edited effect and the client, so
 * callbacks come back through its grabTriSkewerValues. A drag is simulated by setting arms and
 * centre on the recording skewer and then firing a callback or calling the read-back. The current
 * tool and the disabled tools are shared by the process, so tests set or clear them themselves.
 */
#include <framework/KxAsset.h>
#include <managers/KxMotionMgr.h>
#include <motionkit/KxRecordingTriSkewer.h>
#include <motionkit/KxTriSkewerEditing.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvTransform.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = KxTriSkewerEditing::AxisKind;

// A test effect with the fields the editing reads and writes.
class KxEditedEffect : public KxTestEffect, public KxTriSkewerClient {
public:
    // The effect passes itself in both roles. The table gets the addresses of the member fields,
    // so a value written through a command can be read from the field.
    KxEditedEffect(KxMetaMgr* meta, const KxTriSkewerEditing::Config& config)
        : KxTestEffect(meta, 1), editing(*this, *this, config) {
        KxPropertyTable& t = getPropertyTable();
        t.addEntry(QbString("driveXYZToggle"), &axis);
        t.addEntry(QbString("xyztoggle"), &pair);
        t.addEntry(QbString("forwardVector"), &forward);
        t.addEntry(QbString("center"), &center);
        forward.setValue(SbVec3f(0, 0, 1));
    }
    // release() still asks the effect for its asset and managers, so it has to come before the
    // base class tears down.
    void destroyMe() override {
        editing.release();
        KxTestEffect::destroyMe();
    }
    void grabTriSkewerValues() override {
        // Counts each request, even one where grabValues returns early, so tests can tell whether
        // a callback got through.
        ++grabs;
        editing.grabValues();
    }

    SoSFInt32 axis, pair;
    SoSFVec3f forward, center;
    KxTriSkewerEditing editing;
    int grabs = 0;
};

// One arm out of six; everything else stays at the config's defaults, including the need for the
// selection tool.
KxTriSkewerEditing::Config driveLike() {
    KxTriSkewerEditing::Config c;
    c.axisKind = Kind::OneOfSix;
    c.axisProperty = "driveXYZToggle";
    return c;
}

KxTriSkewerEditing::Config spinLike() {
    KxTriSkewerEditing::Config c;
    c.axisKind = Kind::AxisPair;
    c.axisProperty = "xyztoggle";
    c.symmetricAxisMode = true;
    c.axisGeometryType = 1;
    return c;
}

// Needs no selection tool and adds no finish callback, the two switches the other configs leave
// alone.
KxTriSkewerEditing::Config faceLike() {
    KxTriSkewerEditing::Config c;
    c.axisKind = Kind::ForwardVector;
    c.axisProperty = "forwardVector";
    c.needsSelectionTool = false;
    c.finishCallback = false;
    return c;
}

class KxTriSkewerEditingTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        motion.setTriSkewerDragger(skewer);
        // Set for each test, because another test may have left a different tool current.
        KxToolMgrTestAccess::switchTo("Selection");
        asset = leaf();
        // An explicit centre with three different numbers, so a swapped or recomputed centre would
        // show.
        asset->getTransform()->center.setValue(SbVec3f(1, 2, 3));
    }
    KxEditedEffect* edited(const KxTriSkewerEditing::Config& config) {
        auto* e = new KxEditedEffect(&meta, config);
        effects.addEffect(e, 0);
        e->setAsset(asset, 0);
        return e;
    }
    SbVec3f assetCenter() const { return asset->getTransform()->center.getValue(); }

    KxMotionMgr motion{&meta};
    KxRecordingTriSkewer* skewer = new KxRecordingTriSkewer;
    KxAsset* asset = nullptr;
};

TEST_F(KxTriSkewerEditingTest, AxisRules) {
    struct Case {
        int value, arm;
    };
    // Both ends of the range 0 to 5 and the first value outside on either side.
    for (const Case c : {Case{0, 1}, Case{3, 4}, Case{5, 6}, Case{-1, 0}, Case{6, 0}})
        EXPECT_EQ(KxTriSkewerEditing::armOfDriveAxis(c.value), c.arm) << c.value;
    // Starts at -1, which armsOfAxisPair never writes, so an output left untouched would be
    // noticed.
    int first = -1, second = -1;
    KxTriSkewerEditing::armsOfAxisPair(1, first, second);
    EXPECT_EQ(std::vector<int>({first, second}), std::vector<int>({3, 4}));
    KxTriSkewerEditing::armsOfAxisPair(7, first, second);
    EXPECT_EQ(std::vector<int>({first, second}), std::vector<int>({0, 0}));

    struct Forward {
        SbVec3f v;
        int arm;
    };
    // x is asked first; with no component beyond 0.5 the largest decides.
    for (const Forward f : {Forward{SbVec3f(0.6f, 0.9f, 0), 1},
                            Forward{SbVec3f(-0.4f, -0.7f, 0), 4}, Forward{SbVec3f(0, 0, -1), 6},
                            Forward{SbVec3f(0.1f, -0.3f, 0.2f), 4}, Forward{SbVec3f(0, 0, 0), 1}})
        EXPECT_EQ(KxTriSkewerEditing::armOfForwardVector(f.v), f.arm)
            << f.v[0] << " " << f.v[1] << " " << f.v[2];

    KxRecordingTriSkewer& arms = *skewer;
    // Two active arms expose the opposite scan orders: the drive axis takes arm 5 and gives 4, the
    // forward vector takes arm 2 and gives -X.
    arms.activateOnly({2, 5});
    EXPECT_EQ(KxTriSkewerEditing::driveAxisOfArms(arms, 0), 4);
    EXPECT_EQ(KxTriSkewerEditing::forwardVectorOfArms(arms, SbVec3f(0, 1, 0)), SbVec3f(-1, 0, 0));
    arms.activateOnly({6});
    EXPECT_EQ(KxTriSkewerEditing::axisPairOfArms(arms), 2);
    // With no arm active both readers must hand back the value passed in.
    arms.activateOnly({});
    EXPECT_EQ(KxTriSkewerEditing::driveAxisOfArms(arms, 3), 3);
    EXPECT_EQ(KxTriSkewerEditing::forwardVectorOfArms(arms, SbVec3f(0, 1, 0)), SbVec3f(0, 1, 0));
}

TEST_F(KxTriSkewerEditingTest, TurnOfArmRules) {
    struct Turn {
        SbVec3f axis;
        float angle;
        int arm;
    };
    // Angle 0 is +X and a half turn about any axis -X; a quarter turn
    // about Y names a Z arm, about Z a Y arm; about X none.
    for (const Turn t :
         {Turn{SbVec3f(0, 1, 0), 0, 1}, Turn{SbVec3f(1, 0, 0), 3.1415927f, 2},
          Turn{SbVec3f(0, 0, 1), 3.1415927f, 2}, Turn{SbVec3f(0, 1, 0), 1.5707964f, 5},
          Turn{SbVec3f(0, 1, 0), -1.5707964f, 6}, Turn{SbVec3f(0, 0, 1), -1.5707964f, 3},
          Turn{SbVec3f(0, 0, 1), 1.5707964f, 4}, Turn{SbVec3f(1, 0, 0), 1.5707964f, 0}})
        EXPECT_EQ(KxTriSkewerEditing::armOfTurn(SbRotation(t.axis, t.angle)), t.arm)
            << t.axis[0] << t.axis[1] << t.axis[2] << " " << t.angle;
    // Each arm's turn names that arm again.
    KxRecordingTriSkewer& arms = *skewer;
    // Guards the table and its inverse together: arm 3 gives -90 degrees about Z, which has to
    // read back as 3.
    for (int arm = 1; arm <= 6; ++arm) {
        arms.activateOnly({arm});
        const SbRotation turn = KxTriSkewerEditing::turnOfArms(arms, SbRotation::identity());
        EXPECT_EQ(KxTriSkewerEditing::armOfTurn(turn), arm);
    }
    arms.activateOnly({});
    // A turn about X belongs to no arm and is not in the table, so it can only come back as the
    // previous value.
    const SbRotation kept(SbVec3f(1, 0, 0), 0.5f);
    EXPECT_TRUE(KxTriSkewerEditing::turnOfArms(arms, kept) == kept);
}

TEST_F(KxTriSkewerEditingTest, SetupActivatesTheStoredAxisAndMovesThePivot) {
    KxEditedEffect* e = edited(driveLike());
    e->axis.setValue(3);
    // Differs from the asset's (1, 2, 3), so the saved centre and the moved pivot can be told
    // apart.
    e->center.setValue(SbVec3f(4, 5, 6));
    e->editing.setupDraggers();
    ASSERT_TRUE(e->editing.isEditing());
    EXPECT_TRUE(motion.getTriSkewerEnabled());
    // Compares the order too: old arms are cleared first and the asset is attached last. Stored
    // axis 3 appears as arm 4.
    EXPECT_EQ(skewer->log, (std::vector<std::string>{"clear", "axis4+", "picking1", "moveCenter1",
                                                     "single1", "symmetric0", "markers0",
                                                     "geometry0", "symmetricLimits1", "setup"}));
    EXPECT_EQ(skewer->numActiveAxes(), 1);
    EXPECT_TRUE(skewer->axisIsActive(4));
    EXPECT_EQ(e->editing.getSavedCenter(), SbVec3f(1, 2, 3));
    EXPECT_EQ(assetCenter(), SbVec3f(4, 5, 6));

    // A second set-up sees the editing and takes no second count.
    e->editing.setupDraggers();
    e->editing.unSetupDraggers();
    // One tear-down is enough after two set-ups.
    EXPECT_FALSE(motion.getTriSkewerEnabled());
    // The asset's own centre comes back, whatever "center" holds now.
    EXPECT_EQ(assetCenter(), SbVec3f(1, 2, 3));
}

TEST_F(KxTriSkewerEditingTest, OtherToolsLeaveTheDraggerAlone) {
    KxEditedEffect* e = edited(driveLike());
    KxToolMgrTestAccess::switchTo("Camera");
    e->editing.setupDraggers();
    EXPECT_FALSE(e->editing.isEditing());
    EXPECT_FALSE(motion.getTriSkewerEnabled());
    EXPECT_TRUE(skewer->log.empty());
    EXPECT_EQ(assetCenter(), SbVec3f(1, 2, 3));
    // Effects that need no tool test edit anyway.
    KxEditedEffect* face = edited(faceLike());
    // x stays within 0.5 and y is below -0.5, so the result is arm 4.
    face->forward.setValue(SbVec3f(-0.4f, -0.7f, 0));
    face->editing.setupDraggers();
    EXPECT_TRUE(face->editing.isEditing());
    EXPECT_TRUE(skewer->axisIsActive(4));
    face->editing.unSetupDraggers();
}

TEST_F(KxTriSkewerEditingTest, SpinPairActivatesBothArmsOfTheAxis) {
    KxEditedEffect* e = edited(spinLike());
    e->pair.setValue(1);
    e->editing.setupDraggers();
    EXPECT_EQ(skewer->numActiveAxes(), 2);
    EXPECT_TRUE(skewer->axisIsActive(3));
    EXPECT_TRUE(skewer->axisIsActive(4));
    EXPECT_TRUE(skewer->symmetric);
    // Neither arm 1 nor arm 3 is active, so the pair reads as 2 and differs from the stored 1.
    skewer->activateOnly({6});
    e->grabTriSkewerValues();
    EXPECT_EQ(e->pair.getValue(), 2);
    e->editing.unSetupDraggers();
}

// The read-back used to write the property table directly: no undo, and
// the document stayed clean. It is one undoable step now.
TEST_F(KxTriSkewerEditingTest, ReadBackIsOneUndoStepAndDirtiesTheDocument) {
    KxEditedEffect* e = edited(driveLike());
    e->axis.setValue(3);
    e->center.setValue(SbVec3f(1, 2, 3));
    e->editing.onSelectEffect();
    e->editing.setupDraggers();
    // Both marks are cleared after set-up, so a modified document below can only come from the
    // read-back.
    cmds.resetDirty(false);
    doc.modified = false;
    const uint32_t before = cmds.getNumExecuted();

    // The higher arm, 5, decides and gives axis 4; the centre changes as well, so the chain holds
    // two commands.
    skewer->activateOnly({2, 5});
    skewer->offsetCenter = SbVec3f(7, 8, 9);
    KxTriSkewerEditing::onFinishCB(&e->editing, skewer);
    EXPECT_EQ(e->axis.getValue(), 4);
    EXPECT_EQ(e->center.getValue(), SbVec3f(7, 8, 9));
    EXPECT_TRUE(doc.modified);

    // A single undo has to bring back both values and the old count, which proves that the two
    // commands form one step.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e->axis.getValue(), 3);
    EXPECT_EQ(e->center.getValue(), SbVec3f(1, 2, 3));
    EXPECT_EQ(cmds.getNumExecuted(), before);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(e->axis.getValue(), 4);
    EXPECT_EQ(e->center.getValue(), SbVec3f(7, 8, 9));
    e->editing.unSetupDraggers();
    e->editing.onDeselectEffect();
}

TEST_F(KxTriSkewerEditingTest, ADragWithoutAxisOrChangeKeepsTheValues) {
    KxEditedEffect* drive = edited(driveLike());
    KxEditedEffect* face = edited(faceLike());
    drive->axis.setValue(2);
    face->forward.setValue(SbVec3f(0, -1, 0));
    drive->editing.setupDraggers();
    const uint32_t before = cmds.getNumExecuted();
    skewer->activateOnly({});
    skewer->offsetCenter = SbVec3f(0, 0, 0);
    drive->grabTriSkewerValues();
    // This effect was never set up; its read-back gets through because it asks whether the shared
    // dragger is on, and the other effect switched it on.
    face->grabTriSkewerValues();
    EXPECT_EQ(drive->axis.getValue(), 2);
    EXPECT_EQ(face->forward.getValue(), SbVec3f(0, -1, 0));
    // Nothing changed: no step in the history.
    EXPECT_EQ(cmds.getNumExecuted(), before);
    drive->editing.unSetupDraggers();
}

TEST_F(KxTriSkewerEditingTest, CallbacksFollowSelectionAndTheSkewersState) {
    KxEditedEffect* e = edited(driveLike());
    e->editing.onSelectEffect();
    // The second selection must not add a second callback.
    e->editing.onSelectEffect();
    ASSERT_EQ(skewer->syncCallbacks.size(), 1u);
    // Reported values are read only while the dragger is on.
    skewer->invokeSyncDataCallbacks();
    // The callback was called but stopped at the enabled check, before it reached the client.
    EXPECT_EQ(e->grabs, 0);
    e->editing.setupDraggers();
    skewer->invokeSyncDataCallbacks();
    EXPECT_EQ(e->grabs, 1);
    e->editing.unSetupDraggers();
    e->editing.onDeselectEffect();
    EXPECT_TRUE(skewer->syncCallbacks.empty());
    EXPECT_FALSE(e->editing.callbacksInstalled());

    // An effect destroyed while selected and editing leaves no callback and
    // no use of the dragger behind.
    {
        KxEditedEffect* gone = edited(driveLike());
        gone->editing.onSelectEffect();
        gone->editing.setupDraggers();
        ASSERT_EQ(skewer->syncCallbacks.size(), 1u);
        ASSERT_TRUE(motion.getTriSkewerEnabled());
        effects.deleteEffect(gone, 0);
        // The dragger found switched off below is the work of release(), as the destructor removes
        // only the callbacks.
        gone->destroy();
        delete gone;
    }
    EXPECT_TRUE(skewer->syncCallbacks.empty());
    EXPECT_FALSE(motion.getTriSkewerEnabled());
}

TEST_F(KxTriSkewerEditingTest, AttachingSavesTheAssetsCentreAndToolsAreLimited) {
    KxEditedEffect* e = edited(driveLike());
    // Not editing at this point, so the centre is saved and stored without setting up the dragger.
    e->editing.initFromAsset(asset);
    EXPECT_EQ(e->center.getValue(), SbVec3f(1, 2, 3));
    EXPECT_EQ(e->editing.getSavedCenter(), SbVec3f(1, 2, 3));

    e->editing.disableTools();
    for (const char* tool : {"Scale", "Rotate", "Distance"})
        EXPECT_EQ(KxToolMgr::toolIsEnabled(QbString(tool)), 0) << tool;
    // The current tool is still enabled, so disableTools has no reason to change it.
    EXPECT_EQ(KxToolMgr::toolIsEnabled(QbString("Selection")), 1);
    // Cleared again so the disabled tools do not carry over into other tests.
    KxToolMgr::clearDisabledTools();
}

}  // namespace
