/*
 * Checks the drive effect inside a test document: its registration, its four sub-effects and their
 * routes, asset attachment, the upgrade of older files, a missing PROTO, the create command and
 * the tri-skewer. The policy and the first-instance flag are shared by the whole class, so tests
 * that depend on their first state call freshClass before making an effect or asking okToApply.
 * Sub-effects are addressed by position throughout: 0 clock, 1 easing, 2 drive, 3 start motion.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <ease/KxEaseSubEffect.h>
#include <effectcore/KxEffectCore.h>
#include <framework/KxAsset.h>
#include <framework/KxEffectPolicy.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFileMgr.h>
#include <masterclock/KxMasterClock.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTransform.h>

#include <cstdio>
#include <memory>
#include <string>

#include "DriveFixture.h"

namespace {

using KxDriveEffectTest = DriveFixture;

// A field name that is not found gives false instead of a crash, but the sub-effect positions are
// not checked. Callers first assert that the effect has four sub-effects.
bool driveRouted(KxEffect* e, uint32_t from, const char* out, uint32_t to, const char* in) {
    SoField* source = e->getSubEffect(from)->findFieldByName(QbString(out));
    SoField* target = e->getSubEffect(to)->findFieldByName(QbString(in));
    return source != nullptr && target != nullptr && ZvRoute::routeExists(source, target) != 0;
}

// Writes the field directly and not through a command. The ASSERT in here ends only this helper,
// not the test that called it.
void setInstant(KxEffect* e, bool instant) {
    auto* field =
        dynamic_cast<SoSFBool*>(e->getPropertyTable().getField(QbString("instantOrGradual")));
    ASSERT_NE(field, nullptr);
    field->setValue(instant ? 1 : 0);
}

TEST_F(KxDriveEffectTest, StartUpRegistersTheEffectTypeAndItsCommand) {
    QbTaskRegistrar tasks;
    for (const char* task : {"FuncRegisterKxDriveDll", "FuncKxDriveSubEffectForceInitOfTypeID",
                             "FuncKxDriveEffectForceInitOfTypeID"})
        EXPECT_TRUE(tasks.isMember(QbString(task))) << task;
    // The loop above only shows that the tasks are listed; the function is called directly here so
    // that the type and command lookups below have something to find.
    FuncRegisterKxDriveDll();
    const KxEffectType* type = KxEffectMgr::getEffectType(QbString("KxDriveEffect"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->module, QbString("drive"));
    EXPECT_EQ(type->createCommand, QbString("KxCreateDriveCmd"));
    EXPECT_EQ(type->nameId, 2u);
    EXPECT_EQ(type->okToApply, &KxDriveEffect::okToApply);

    QbCmdRegistryHandle commands;
    // This command is never run, so the test keeps ownership and deletes it.
    std::unique_ptr<QbCmd> made(commands.create(QbString("KxCreateDriveCmd")));
    ASSERT_NE(made, nullptr);
    for (const char* name : {"KxCreateDriveCmd", "KxCreateEffectCommand", "KxCmd", "QbCmd"})
        EXPECT_TRUE(made->isOfType(QbString(name))) << name;
    // An isOfType that accepted every name would pass the loop above; this unrelated name rules
    // that out.
    EXPECT_FALSE(made->isOfType(QbString("KxCreateTurnCmd")));
    const KxCreateDriveCmd named(KxCreateDriveCmd::doGetType(), &meta);
    EXPECT_EQ(named.getLocalName(), QbString("Create Drive"));
    EXPECT_EQ(named.getToolTip(), QbString("Move an asset along one of its axes while turning it"));
}

TEST_F(KxDriveEffectTest, BuildsFourSubEffectsJoinedByItsRoutes) {
    KxDriveEffect* e = drive(leaf());
    ASSERT_EQ(e->isBuiltOK(), 1);
    ASSERT_EQ(e->getNumSubEffects(), 4u);
    EXPECT_NE(dynamic_cast<KxMasterClock*>(e->getSubEffect(0)), nullptr);
    EXPECT_NE(dynamic_cast<KxEaseSubEffect*>(e->getSubEffect(1)), nullptr);
    EXPECT_NE(dynamic_cast<KxDriveSubEffect*>(e->getSubEffect(2)), nullptr);
    EXPECT_NE(dynamic_cast<KxStartMotionSubEffect*>(e->getSubEffect(3)), nullptr);
    for (const KxMotionRoute& r : KxDriveEffect::kRoutes)
        EXPECT_TRUE(driveRouted(e, r.fromSub, r.from, r.toSub, r.to)) << r.from << " " << r.to;
    // The ease follows the fixed-duration fraction, sent only with the flag.
    const SoField* flag = e->getSubEffect(0)->findFieldByName(QbString("fixedDurationFlag"));
    // ASSERT, because the next line casts and dereferences the pointer.
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(static_cast<const SoSFBool*>(flag)->getValue());

    SoNode* start = nullptr;
    SoNode* stop = nullptr;
    e->getPropertyTable().getValue(QbString("_startProto"), start);
    e->getPropertyTable().getValue(QbString("_stopProto"), stop);
    // The start motion points at the drive's PROTO for its start and at the clock's PROTO for its
    // stop, so the two must not be swapped.
    EXPECT_EQ(start, static_cast<SoNode*>(e->getSubEffect(2)->getProto()));
    EXPECT_EQ(stop, static_cast<SoNode*>(e->getSubEffect(0)->getProto()));

    KxEffectPolicy* policy = e->getPolicy();
    // 1 and 2 are the entries of kModifyAttributes; 5 is not among them and shows that the policy
    // does not claim everything.
    EXPECT_TRUE(policy->doesModify(1));
    EXPECT_TRUE(policy->doesModify(2));
    EXPECT_FALSE(policy->doesModify(5));
    // The start and stop taps are the start motion's; the clock's own ones
    // and the drive's "start" are wired inside.
    const long startTap = e->getTapIndex(KxEffect::TAP_START);
    // Must hold before the cast below: a missing tap is -1, which as uint32_t would become input
    // 4294967295.
    ASSERT_GE(startTap, 0);
    EXPECT_EQ(policy->getInput(static_cast<uint32_t>(startTap))->subEffectIndex, 3u);
    EXPECT_EQ(
        policy->getInput(static_cast<uint32_t>(e->getTapIndex(KxEffect::TAP_STOP)))->subEffectIndex,
        3u);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_STOP_TIME), 0);
    for (KxEffect::TapType cycle : {KxEffect::TAP_BEGIN_CYCLE_TIME, KxEffect::TAP_END_CYCLE_TIME})
        EXPECT_EQ(e->getTapIndex(cycle), -1);
    // This tap answers -2, which keeps it apart from the -1 of a tap the effect does not have.
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_PSEUDO_A), -2);

    // The routes are written with the scene.
    auto* root = new ZvGroup;
    // The reference keeps the group alive while it is written; the unref below gives it up.
    root->ref();
    // Both ends of a route lie in different sub-effects, so all the PROTOs go under the one root
    // that is written.
    for (uint32_t i = 0; i < e->getNumSubEffects(); ++i)
        root->addChild(e->getSubEffect(i)->getProto());
    KxFileMgr files(&meta);
    FILE* fp = std::tmpfile();
    ASSERT_TRUE(files.writeToFile(fp, root, KxFileMgr::WRITE_PROJECT, 0));
    // Writing leaves the position at the end of the file; without the rewind the loop would read
    // nothing.
    std::rewind(fp);
    std::string text;
    for (int c = std::fgetc(fp); c != EOF; c = std::fgetc(fp)) text += static_cast<char>(c);
    std::fclose(fp);
    root->unref();
    // Only the field name and "TO" are matched, so the test does not depend on the node names
    // chosen by the writer.
    for (const char* route : {".start_changed TO ", ".eased TO ", ".instantStop TO "})
        EXPECT_NE(text.find(route), std::string::npos) << route << "\n" << text;
}

TEST_F(KxDriveEffectTest, AttachingSetsTheAssetNodesOnSlotZeroOnly) {
    KxAsset* asset = leaf();
    KxDriveEffect* e = drive();
    // The refused slot is tried while the effect is still empty, so the next line can show that
    // slot 0 was not filled by mistake.
    EXPECT_EQ(e->setAsset(asset, 1), 0);
    EXPECT_EQ(e->getAsset(0), nullptr);
    ASSERT_EQ(e->setAsset(asset, 0), 1);
    SoNode* xform = nullptr;
    SoNode* instance = nullptr;
    e->getPropertyTable().getValue(QbString("_assetXform"), xform);
    e->getPropertyTable().getValue(QbString("_asset"), instance);
    EXPECT_EQ(xform, static_cast<SoNode*>(asset->getTransform()));
    EXPECT_EQ(instance, static_cast<SoNode*>(asset->getProto()));
    // A null asset is accepted and detaches: the call returns 1 and the transform field is
    // cleared.
    ASSERT_EQ(e->setAsset(nullptr, 0), 1);
    e->getPropertyTable().getValue(QbString("_assetXform"), xform);
    EXPECT_EQ(xform, nullptr);
}

TEST_F(KxDriveEffectTest, InstantEffectsHaveNoStopTapsAndNoDuration) {
    KxDriveEffect* e = drive();
    // One effect is switched both ways. The policy is shared by the class, yet the stop taps and
    // the duration follow this effect's own field at the time of the call.
    setInstant(e, false);
    const long stop = e->getTapIndex(KxEffect::TAP_STOP);
    ASSERT_GE(stop, 0);
    EXPECT_EQ(e->getPolicy()->getInput(static_cast<uint32_t>(stop))->name, QbString("stop"));
    EXPECT_GT(e->getDuration(), 0.0f);
    setInstant(e, true);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP), -1);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP_TIME), -1);
    EXPECT_EQ(e->getDuration(), 0.0f);
}

TEST_F(KxDriveEffectTest, OlderFilesGainTheStartMotion) {
    struct Case {
        int version;
        bool upgraded;
    };
    // The two versions sit on either side of the change: reconnect adds a start motion for 12 and
    // keeps the existing one for 13.
    for (const Case c : {Case{12, true}, Case{13, false}}) {
        SCOPED_TRACE(c.version);
        KxAsset* asset = leaf();
        KxDriveEffect* e = drive(asset);
        KxSubEffect* written = e->getSubEffect(3);
        if (c.upgraded) {
            // A version 12 file has no start motion.
            e->removeSubEffect(written);
            // The sub-effect is taken out of the effect before it is destroyed and deleted, so the
            // effect holds no pointer to it.
            written->destroy();
            delete written;
            // The new one may take the freed address: compare with nothing.
            written = nullptr;
        }
        ASSERT_EQ(e->reconnect(nullptr, c.version), 1);
        ASSERT_EQ(e->getNumSubEffects(), 4u);
        auto* start = dynamic_cast<KxStartMotionSubEffect*>(e->getSubEffect(3));
        ASSERT_NE(start, nullptr);
        // For 12 written is null, so the start motion found must differ from it; for 13 it must be
        // the very same object.
        EXPECT_EQ(start != written, c.upgraded);
        EXPECT_TRUE(driveRouted(e, 2, "instantStop", 3, "stop"));
        // What the reader runs next.
        EXPECT_EQ(e->setUpClass(), 1);
        SoNode* startProto = nullptr;
        e->getPropertyTable().getValue(QbString("_startProto"), startProto);
        EXPECT_EQ(startProto, static_cast<SoNode*>(e->getSubEffect(2)->getProto()));
        // The new start motion goes into the asset with the others.
        e->fixAssetXforms(c.version);
        ZvTransform* scale = asset->getScaleTransform();
        ASSERT_NE(scale, nullptr);
        if (c.upgraded) {
            EXPECT_GE(scale->findChild(start->getProto()), 0);
        }
    }
}

TEST_F(KxDriveEffectTest, MissingProtoPostsOnceAndALaterInstanceCompletesThePolicy) {
    // The shared sub-effects' definitions are read while the files are there.
    drive();
    // Resets the shared policy after the first drive has loaded the other definitions, so the
    // broken effect below is the class's first instance again.
    freshClass();
    plat::ui::testing::Harness harness;
    harness.prompts().expect({"fieldsheet", 61495});
    withoutDriveProto([&] {
        KxDriveEffect* broken = drive();
        EXPECT_EQ(broken->isBuiltOK(), 0);
        // Building stops with the clock alone when the drive definition cannot be read.
        EXPECT_EQ(broken->getNumSubEffects(), 1u);
        // The policy waits for a complete instance.
        EXPECT_EQ(KxDriveEffect::mygIsFirstInstance, 1);
        EXPECT_EQ(broken->getPolicy()->getNumInputs(), 0u);
        // The modified attributes are in the policy even though the taps are not, so the two are
        // filled at different stages.
        EXPECT_TRUE(broken->getPolicy()->doesModify(1));
    });
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_NE(harness.prompts().shown()[0].request.text.find("Drive"), std::string::npos);

    // Made after withoutDriveProto has returned, when the definition can be read again. This
    // instance adds the taps and clears the first-instance flag.
    KxDriveEffect* whole = drive();
    EXPECT_EQ(whole->isBuiltOK(), 1);
    EXPECT_EQ(KxDriveEffect::mygIsFirstInstance, 0);
    const uint32_t inputs = whole->getPolicy()->getNumInputs();
    EXPECT_GT(inputs, 0u);
    // Completed once: a further instance adds no taps.
    drive();
    EXPECT_EQ(whole->getPolicy()->getNumInputs(), inputs);
}

TEST_F(KxDriveEffectTest, OkToApplyBeforeAnyInstanceBuildsThePolicy) {
    freshClass();
    KxAsset* asset = leaf();
    // The answer is not checked, only its side effect: the call creates the policy with its
    // attributes but no inputs, which come with the first complete instance.
    KxDriveEffect::okToApply(asset);
    ASSERT_NE(KxDriveEffect::mygPolicy.get(), nullptr);
    EXPECT_TRUE(KxDriveEffect::mygPolicy->doesModify(2));
    EXPECT_EQ(KxDriveEffect::mygPolicy->getNumInputs(), 0u);
}

TEST_F(KxDriveEffectTest, CreateCommandPutsANewEffectInAndUndoTakesItOut) {
    auto* cmd = new KxCreateDriveCmd(KxCreateDriveCmd::doGetType(), &meta);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* made = dynamic_cast<KxDriveEffect*>(cmd->getEffect());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isBuiltOK(), 1);
    EXPECT_EQ(effects.getAllEffects().size(), 1u);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(effects.getAllEffects().empty());
    // Read after the undo: the effect has left the manager, but the object must still exist.
    EXPECT_EQ(made->getDllName(), QbString("drive"));
    // A redo builds a new effect.
    ASSERT_EQ(redo(), QbCmd::Executed);
    // The effect is fetched from the command again, because made still refers to the one from
    // before the undo.
    auto* again = dynamic_cast<KxDriveEffect*>(cmd->getEffect());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->isBuiltOK(), 1);
    EXPECT_EQ(effects.getAllEffects().size(), 1u);
}

// The drive row of the tri-skewer editing: "driveXYZToggle" 3 is arm 4; a
// drag leaving arms 2 and 5 stores 4, as one undo step.
TEST_F(KxDriveEffectTest, TriSkewerSetsAndReadsTheDriveAxis) {
    KxToolMgrTestAccess::switchTo("Selection");
    KxAsset* asset = leaf();
    KxDriveEffect* e = drive(asset);
    e->getPropertyTable().setValue(QbString("driveXYZToggle"), 3);
    e->onSelectEffect();
    e->setupDraggers();
    // The count and the arm are checked together: one active arm, and it is arm 4, leaves no room
    // for an old one.
    EXPECT_EQ(skewer->numActiveAxes(), 1);
    EXPECT_TRUE(skewer->axisIsActive(4));
    EXPECT_TRUE(skewer->axisPicking);
    EXPECT_TRUE(skewer->singleAxis);
    EXPECT_FALSE(skewer->symmetric);

    // Stands in for a drag: the arms and the centre offset are set on the recording skewer, then
    // the finish callback is called by hand. The highest arm wins, so 5 is stored as 4.
    skewer->activateOnly({2, 5});
    skewer->offsetCenter = SbVec3f(0, 1, 0);
    KxTriSkewerEditing::onFinishCB(&e->getTriSkewerEditing(), skewer);
    int axis = -1;
    e->getPropertyTable().getValue(QbString("driveXYZToggle"), axis);
    EXPECT_EQ(axis, 4);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    e->getPropertyTable().getValue(QbString("driveXYZToggle"), axis);
    EXPECT_EQ(axis, 3);
    // The odd starting value makes the comparison fail if getValue writes nothing. The single undo
    // above must have restored the pivot as well as the axis.
    SbVec3f center(9, 9, 9);
    e->getPropertyTable().getValue(QbString("center"), center);
    EXPECT_EQ(center, SbVec3f(0, 0, 0));
    // Takes down in the reverse order of the set-up: draggers first, then the selection, after
    // which the skewer must be disabled.
    e->unSetupDraggers();
    e->onDeselectEffect();
    EXPECT_FALSE(motion.getTriSkewerEnabled());
}

}  // namespace
