#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <shiftshake/KxShiftShakeEffect.h>

#include "OscillationFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class KxShiftShakeTest : public OscillationFixture {
protected:
    KxShiftShakeEffect* added() { return attached<KxShiftShakeEffect>(); }
};

// Loading the library registers its tasks; the shell makes the effect by
// the create command's name, and it comes out complete.
TEST_F(KxShiftShakeTest, RegisteredCommandMakesACompleteShake) {
    for (const char* task :
         {"FuncRegisterKxShiftShakeDll", "FuncKxShiftShakeEffectForceInitOfTypeID",
          "FuncKxShiftShakeSubEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    RegisterKxShiftShakeDll();
    QbCmdRegistryHandle commands;
    auto* cmd =
        dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString("KxCreateShiftShakeCmd")));
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(cmd->isOfType(QbString("KxCreateShiftShakeCmd")));
    std::unique_ptr<QbCmd> copy(cmd->clone());
    EXPECT_TRUE(copy->isOfType(QbString("KxCreateShiftShakeCmd")));
    EXPECT_FALSE(copy->isOfType(QbString("KxCreateShiftSwayCmd")));
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* e = dynamic_cast<KxShiftShakeEffect*>(cmd->getEffect());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getTypeId().getName(), QbString("ShiftShakeEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Shift Shake"));
    EXPECT_NE(KxEffectMgr::getEffectType(QbString("KxShiftShakeEffect")), nullptr);
    KxCreateShiftShakeCmd named(KxCreateShiftShakeCmd::doGetType(), &meta);
    EXPECT_EQ(named.getLocalName(), QbString("Create Shift Shake"));
}

// Asking whether an asset takes the effect builds the class policy once,
// before any effect exists.
TEST_F(KxShiftShakeTest, OkToApplyBuildsThePolicyOnce) {
    KxShiftShakeEffect::mygPolicy = nullptr;
    KxShiftShakeEffect::mygIsFirstInstance = 1;
    KxShiftShakeEffect::okToApply(asset);
    const KxEffectPolicy* policy = KxShiftShakeEffect::mygPolicy.get();
    ASSERT_NE(policy, nullptr);
    EXPECT_EQ(kxModifiedAttributes(*policy), std::vector<int>{4});
    KxShiftShakeEffect::okToApply(asset);
    EXPECT_EQ(KxShiftShakeEffect::mygPolicy.get(), policy);
    // The first complete effect then completes it.
    EXPECT_EQ(added()->getPolicy(), policy);
    EXPECT_EQ(KxShiftShakeEffect::mygIsFirstInstance, 0);
    EXPECT_TRUE(hasInput(*policy, "start", 1));
}

// Clock of 2 s running until stopped, five routes in order, the wiring
// offering only what the routes leave free, and start and stop taps only.
TEST_F(KxShiftShakeTest, ClockRoutesPolicyAndTaps) {
    KxShiftShakeEffect* e = added();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getSubEffect(1)->getInsertionType(), KxSubEffect::INSERT_IN_XFORMS);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.0);
    EXPECT_EQ(subEffectBool(*e, 0, "loop"), 1);
    for (const KxMotionRoute& route : KxOscillation::routes(true))
        EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
    EXPECT_EQ(KxOscillation::routes(true).size(), 5u);
    EXPECT_EQ(routeCount(*e), 5);
    const KxEffectPolicy& policy = *e->getPolicy();
    EXPECT_FALSE(hasOutput(policy, "start_changed", 1));
    EXPECT_FALSE(hasInput(policy, "start", 0));
    EXPECT_FALSE(hasOutput(policy, "fraction", 0));
    EXPECT_FALSE(hasOutput(policy, "dampFraction", 0));
    EXPECT_FALSE(hasInput(policy, "swapKeyValues", 1));
    EXPECT_TRUE(hasInput(policy, "start", 1));
    EXPECT_TRUE(hasInput(policy, "stop", 0));
    EXPECT_EQ(kxModifiedAttributes(policy), std::vector<int>{4});
    for (KxEffect::TapType type : {KxEffect::TAP_START, KxEffect::TAP_STOP,
                                   KxEffect::TAP_START_TIME, KxEffect::TAP_STOP_TIME})
        EXPECT_GE(e->getTapIndex(type), 0) << type;
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_END_CYCLE_TIME), -1);
    EXPECT_EQ(e->setAsset(asset, 1), 0);
}

// Each shake made while its PROTO cannot be read posts the message with
// the PROTO's name and holds the clock alone.
TEST_F(KxShiftShakeTest, MissingProtoIsReportedAtEachCreation) {
    ASSERT_EQ(added()->isBuiltOK(), 1);
    harness.prompts().expect({"fieldsheet", 61495});
    harness.prompts().expect({"fieldsheet", 61495});
    withoutProtoFiles([] { KxShiftShakeSubEffect::loadProtoDef(); },
                      [&] {
                          for (int i = 0; i < 2; ++i) {
                              KxShiftShakeEffect broken(&meta);
                              EXPECT_EQ(broken.isBuiltOK(), 0);
                              EXPECT_EQ(broken.getNumSubEffects(), 1u);
                              broken.destroy();
                          }
                      });
    ASSERT_EQ(harness.prompts().shown().size(), 2u);
    for (const auto& shown : harness.prompts().shown())
        EXPECT_NE(shown.request.text.find("ShiftShake"), std::string::npos);
}

// The dragger shows the checked axes with their limits on both sides.
TEST_F(KxShiftShakeTest, TriSkewerShowsCheckedAxesAndLimits) {
    KxShiftShakeEffect* e = added();
    e->getPropertyTable().setValue(QbString("xcheck"), 0);
    e->getPropertyTable().setValue(QbString("ycheck"), 1);
    e->getPropertyTable().setValue(QbString("zcheck"), 0);
    e->getPropertyTable().setValue(QbString("yjitter"), 0.75);
    skewer->log.clear();
    e->onSelectEffect();
    e->setupDraggers();
    EXPECT_EQ(activeArms(), (std::vector<int>{3, 4}));
    EXPECT_FLOAT_EQ(skewer->getLimitDistance(3), 0.75f);
    EXPECT_FLOAT_EQ(skewer->getLimitDistance(4), 0.75f);
    EXPECT_EQ(skewer->log,
              (std::vector<std::string>{"clear", "picking1", "moveCenter0", "single0", "symmetric1",
                                        "markers1", "geometry2", "symmetricLimits1", "axis3+",
                                        "axis4+", "setup"}));
    e->unSetupDraggers();
    e->onDeselectEffect();
    EXPECT_FALSE(motion.getTriSkewerEnabled());
}

// A drag's limits and axes come back as one undo step that marks the
// document modified (a plain write would leave it clean).
TEST_F(KxShiftShakeTest, DragReadBackMarksTheDocumentModified) {
    KxShiftShakeEffect* e = added();
    const float oldX = floatField(*e, "xjitter");
    const int oldZ = intField(*e, "zcheck");
    e->onSelectEffect();
    e->onSelectEffect();
    e->setupDraggers();
    EXPECT_EQ(skewer->syncCallbacks.size(), 1u);
    skewer->activateOnly({1, 2, 5, 6});
    skewer->setLimitDistance(1, 0.7f);
    skewer->setLimitDistance(3, floatField(*e, "yjitter"));
    skewer->setLimitDistance(5, floatField(*e, "zjitter"));
    doc.modified = false;
    skewer->invokeSyncDataCallbacks();
    EXPECT_TRUE(doc.modified);
    EXPECT_FLOAT_EQ(floatField(*e, "xjitter"), 0.7f);
    EXPECT_EQ(intField(*e, "xcheck"), 1);
    EXPECT_EQ(intField(*e, "ycheck"), 0);
    EXPECT_EQ(intField(*e, "zcheck"), 1);
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(floatField(*e, "xjitter"), oldX);
    EXPECT_EQ(intField(*e, "zcheck"), oldZ);
    e->unSetupDraggers();
    e->onDeselectEffect();
}

// A shake takes the asset's default centre; the asset keeps the centre the
// user moved.
TEST_F(KxShiftShakeTest, TakesTheDefaultCentreAndLeavesTheAssetsOwn) {
    KxAsset* moved = leaf();
    moved->setDefaultCenter();
    const SbVec3f byDefault = moved->getTransform()->center.getValue();
    moved->getTransform()->center.setValue(byDefault + SbVec3f(4, 0, 0));
    auto* e = new KxShiftShakeEffect(&meta);
    effects.addEffect(e, 0);
    effects.setAsset(e, moved, 0, 0);
    e->initFromAsset(moved);
    EXPECT_EQ(vecField(*e, "center"), byDefault);
    EXPECT_EQ(moved->getTransform()->center.getValue(), byDefault + SbVec3f(4, 0, 0));
}

// Editing with the tri-skewer takes Scale, Rotate and Distance away; with
// one of them current the document switches to the Selection tool.
TEST_F(KxShiftShakeTest, DisablingToolsFallsBackToSelection) {
    struct RecordingDoc : KxTestDocServices {
        void doCommand(int id) override { commands.push_back(id); }
        std::vector<int> commands;
    };
    RecordingDoc recording;
    KxMetaMgr recordingMeta{&recording};
    auto* e = new KxShiftShakeEffect(&recordingMeta);
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_FALSE(e->disablesAllTools());
    EXPECT_FALSE(e->isTranslatable());
    e->disableTools();
    EXPECT_TRUE(recording.commands.empty());
    KxToolMgrTestAccess::switchTo("Scale");
    e->disableTools();
    for (const char* tool : {"Scale", "Rotate", "Distance"})
        EXPECT_EQ(KxToolMgr::toolIsEnabled(QbString(tool)), 0) << tool;
    EXPECT_EQ(recording.commands, std::vector<int>{16141});
    KxToolMgr::clearDisabledTools();
    KxToolMgrTestAccess::switchTo("Selection");
    e->destroy();
    delete e;
}

// The slider shows smoothness reversed; letting go at 4 stores 64, and
// letting go where it already stands runs nothing.
TEST_F(KxShiftShakeTest, SmoothnessSliderIsReversedAndOneStepPerRelease) {
    KxShiftShakeEffect* e = added();
    e->getPropertyTable().setValue(QbString("smoothness"), 16);
    KxShiftShakePropPage* page = openPage(*e);
    ASSERT_NE(page, nullptr);
    auto& slider = page->control<plat::ui::Slider>(KxShiftShakePropPage::kSmoothness);
    EXPECT_EQ(slider.range(), std::make_pair(4, 64));
    EXPECT_EQ(slider.position(), 52);
    const uint32_t before = cmds.getNumExecuted();
    slider.userSlide(4, plat::ui::Scroll::ThumbPosition);
    EXPECT_EQ(intField(*e, "smoothness"), 64);
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(intField(*e, "smoothness"), 16);
    slider.userSlide(52, plat::ui::Scroll::ThumbPosition);
    EXPECT_EQ(intField(*e, "smoothness"), 16);
    EXPECT_EQ(cmds.getNumExecuted(), before);
}

}  // namespace
