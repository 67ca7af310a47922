#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <managers/KxEffectMgr.h>
#include <sizeset/KxSizeSetEffect.h>

#include "SizeFixture.h"

#include <vector>

namespace {

class KxSizeSetTest : public SizeFixture {
protected:
    KxSizeSetEffect* solid() { return on<KxSizeSetEffect>(sized(SbVec3f(2, 2, 2))); }
};

// The create command gives clock, ease and own PROTO joined by eight
// routes; the wiring offers only the free ends.
TEST_F(KxSizeSetTest, RegisteredCommandMakesACompleteSizeSet) {
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterKxSizeSetDll")));
    RegisterKxSizeSetDll();
    QbCmdRegistryHandle commands;
    auto* cmd =
        dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString("KxCreateSizeSetCmd")));
    ASSERT_NE(cmd, nullptr);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* e = dynamic_cast<KxSizeSetEffect*>(cmd->getEffect());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getTypeId().getName(), QbString("SizeSetEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Size Set"));
    EXPECT_NE(KxEffectMgr::getEffectType(QbString("KxSizeSetEffect")), nullptr);
    EXPECT_EQ(routeCount(*e), 8);
    EXPECT_TRUE(routed(*e, {1, "eased", 2, "set_fraction"}));
    EXPECT_TRUE(routed(*e, {1, "stopped", 0, "stop"}));
    EXPECT_EQ(subEffectBool(*e, 0, "fixedDurationFlag"), 1);
    const KxEffectPolicy& policy = *e->getPolicy();
    EXPECT_FALSE(hasInput(policy, "start", 0));
    EXPECT_FALSE(hasInput(policy, "stop", 2));
    EXPECT_FALSE(hasOutput(policy, "startTime", 0));
    EXPECT_TRUE(hasInput(policy, "start", 2));
    EXPECT_EQ(kxModifiedAttributes(policy), std::vector<int>{3});
}

// An instant change lasts 0 s and has no stop taps; a gradual one lasts
// the clock's duration and offers its stop time. The clock's own stop and
// start time are wired inside, and no other part declares them.
TEST_F(KxSizeSetTest, InstantHasNoDurationAndNoStopTaps) {
    KxSizeSetEffect* e = solid();
    EXPECT_GT(e->getDuration(), 0);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_START), 0);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_STOP_TIME), 0);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP), -1);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_START_TIME), -1);
    e->getPropertyTable().setValue(QbString("instantOrGradual"), 1);
    EXPECT_EQ(e->getDuration(), 0);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP), -1);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP_TIME), -1);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_START), 0);
}

// The PROTO is handed the asset's scale transform; a second slot is
// refused; a flat asset clears the depth check.
TEST_F(KxSizeSetTest, AttachingHandsOverTheScaleTransform) {
    KxAsset* box = sized(SbVec3f(2, 2, 2));
    KxSizeSetEffect* e = on<KxSizeSetEffect>(box);
    EXPECT_EQ(kxNodeProperty(*e, "_assetScaleTransform"), box->getScaleTransform());
    EXPECT_EQ(intField(*e, "zcheck"), 1);
    EXPECT_EQ(e->setAsset(box, 1), 0);
    EXPECT_EQ(intField(*on<KxSizeSetEffect>(sized(SbVec3f(2, 2, 0))), "zcheck"), 0);
}

// Typing 150 stores 1.5 and moves the markers in one undo step; a drag
// comes back as one undo step that marks the document modified; values
// below 1 percent are refused.
TEST_F(KxSizeSetTest, PageAndDragSetTheSize) {
    KxSizeSetEffect* e = solid();
    e->getPropertyTable().setValue(QbString("currentSizePercentage"), 1.0f);
    e->addPropertySheetPages(&meta, nullptr);
    KxSizeSetGenPropPage* page = e->getGenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Create(KxSizeSetGenPropPage::templateId, nullptr));
    enter(*page, KxSizeSetGenPropPage::kAmount, "150", harness);
    EXPECT_FLOAT_EQ(floatField(*e, "currentSizePercentage"), 1.5f);
    for (int part = 1; part <= 6; ++part)
        EXPECT_FLOAT_EQ(skewer->getRelativeLimitDistance(part), 1.5f) << part;
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(floatField(*e, "currentSizePercentage"), 1.0f);
    EXPECT_NE(skewer->getRelativeLimitDistance(1), 1.5f);
    harness.prompts().expect({"ui", 61715});
    enter(*page, KxSizeSetGenPropPage::kAmount, "0.5", harness);
    EXPECT_FLOAT_EQ(floatField(*e, "currentSizePercentage"), 1.0f);

    e->onSelectEffect();
    e->setupDraggers();
    EXPECT_FLOAT_EQ(skewer->getRelativeLimitDistance(6), 1.0f);
    for (int part = 1; part <= 6; ++part) skewer->setRelativeLimitDistance(part, 2.0f);
    skewer->offsetCenter = SbVec3f(0, 1, 0);
    doc.modified = false;
    skewer->invokeSyncDataCallbacks();
    EXPECT_TRUE(doc.modified);
    EXPECT_FLOAT_EQ(floatField(*e, "currentSizePercentage"), 2.0f);
    EXPECT_EQ(vecField(*e, "center"), SbVec3f(0, 1, 0));
    e->unSetupDraggers();
    e->onDeselectEffect();
}

// A size set made while its PROTO cannot be read posts the message, keeps
// the clock alone and adds no route.
TEST_F(KxSizeSetTest, MissingProtoLeavesTheClockAlone) {
    // The clock's PROTO is read once the first effect is made.
    ASSERT_EQ(solid()->isBuiltOK(), 1);
    harness.prompts().expect({"fieldsheet", 61495});
    withoutProtoFiles([] { KxSizeSetSubEffect::loadProtoDef(); },
                      [&] {
                          KxSizeSetEffect broken(&meta);
                          EXPECT_EQ(broken.isBuiltOK(), 0);
                          EXPECT_EQ(broken.getNumSubEffects(), 1u);
                          EXPECT_EQ(routeCount(broken), 0);
                          broken.destroy();
                      });
}

}  // namespace
