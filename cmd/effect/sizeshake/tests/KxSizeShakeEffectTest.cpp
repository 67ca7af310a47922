#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <sizeshake/KxSizeShakeEffect.h>

#include "SizeFixture.h"

#include <string>
#include <vector>

namespace {

class KxSizeShakeTest : public SizeFixture {
protected:
    KxSizeShakeEffect* solid() { return on<KxSizeShakeEffect>(sized(SbVec3f(2, 2, 2))); }
    KxSizeShakePropPage* openPage(KxSizeShakeEffect* e) {
        e->addPropertySheetPages(&meta, nullptr);
        KxSizeShakePropPage* page = e->getGenPage();
        if (page != nullptr && !page->Create(KxSizeShakePropPage::templateId, nullptr))
            return nullptr;
        return page;
    }
};

// Loading the library registers its tasks; the create command gives a
// complete shake: clock of 2 s, five routes, start and stop taps only.
TEST_F(KxSizeShakeTest, RegisteredCommandMakesACompleteShake) {
    for (const char* task : {"FuncRegisterSizeShakeDll", "FuncKxSizeShakeEffectForceInitOfTypeID"})
        EXPECT_TRUE(QbTaskRegistrar().isMember(QbString(task))) << task;
    RegisterSizeShakeDll();
    QbCmdRegistryHandle commands;
    auto* cmd =
        dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString("KxCreateSizeShakeCmd")));
    ASSERT_NE(cmd, nullptr);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* e = dynamic_cast<KxSizeShakeEffect*>(cmd->getEffect());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getTypeId().getName(), QbString("SizeShakeEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Size Shake"));
    EXPECT_NE(KxEffectMgr::getEffectType(QbString("KxSizeShakeEffect")), nullptr);
    EXPECT_DOUBLE_EQ(clockSeconds(*e, "cycleInterval"), 2.0);
    EXPECT_EQ(routeCount(*e), 5);
    EXPECT_EQ(kxModifiedAttributes(*e->getPolicy()), std::vector<int>{6});
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_START), 0);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_END_CYCLE_TIME), -1);
    EXPECT_EQ(e->setAsset(asset, 1), 0);
}

// A flat asset is not scaled in depth by default; a solid one is, and the
// dragger's depth arms follow when it is on the asset.
TEST_F(KxSizeShakeTest, FlatAssetClearsTheDepthCheck) {
    struct Case {
        SbVec3f extent;
        int zcheck;
    };
    for (const Case& c :
         {Case{SbVec3f(2, 1, 0), 0}, Case{SbVec3f(2, 1, 0.5f), 1}, Case{SbVec3f(0, 0, 0), 1}}) {
        KxSizeShakeEffect* e = on<KxSizeShakeEffect>(sized(c.extent));
        EXPECT_EQ(intField(*e, "zcheck"), c.zcheck) << c.extent[2];
    }
    KxSizeShakeEffect* e = solid();
    e->onSelectEffect();
    e->setupDraggers();
    EXPECT_TRUE(skewer->axisIsActive(5));
    e->initFromAsset(sized(SbVec3f(3, 3, 0)));
    EXPECT_EQ(intField(*e, "zcheck"), 0);
    EXPECT_FALSE(skewer->axisIsActive(5));
    EXPECT_FALSE(skewer->axisIsActive(6));
    e->unSetupDraggers();
    e->onDeselectEffect();
}

// The dragger picks the checked axes, moves the centre and shows the
// jitter as six relative limits.
TEST_F(KxSizeShakeTest, TriSkewerShowsTheJitterAsRelativeLimits) {
    KxSizeShakeEffect* e = solid();
    e->getPropertyTable().setValue(QbString("ycheck"), 0);
    e->getPropertyTable().setValue(QbString("jitter"), 0.4f);
    skewer->log.clear();
    e->onSelectEffect();
    e->setupDraggers();
    EXPECT_EQ(activeArms(), (std::vector<int>{1, 2, 5, 6}));
    EXPECT_EQ(skewer->log,
              (std::vector<std::string>{"clear", "picking1", "moveCenter1", "single0", "symmetric1",
                                        "markers1", "geometry2", "symmetricLimits1", "axis1+",
                                        "axis2+", "axis5+", "axis6+", "biSymmetricLimits1",
                                        "relativeLimits1", "setup"}));
    for (int part = 1; part <= 6; ++part)
        EXPECT_FLOAT_EQ(skewer->getRelativeLimitDistance(part), 0.4f) << part;
    e->unSetupDraggers();
    e->onDeselectEffect();
}

// A finished limit drag writes the fraction, the axes and the centre as one
// undo step, and the document is modified (a plain write would leave it
// clean and a close would lose the edit).
TEST_F(KxSizeShakeTest, LimitDragMarksTheDocumentModified) {
    KxSizeShakeEffect* e = solid();
    const float oldJitter = floatField(*e, "jitter");
    const SbVec3f oldCenter = vecField(*e, "center");
    e->onSelectEffect();
    e->setupDraggers();
    skewer->activateOnly({3, 4});
    for (int part = 1; part <= 6; ++part) skewer->setRelativeLimitDistance(part, 0.8f);
    skewer->offsetCenter = SbVec3f(0.5f, 0, 0);
    doc.modified = false;
    skewer->invokeSyncDataCallbacks();
    EXPECT_TRUE(doc.modified);
    EXPECT_FLOAT_EQ(floatField(*e, "jitter"), 0.8f);
    EXPECT_EQ(intField(*e, "xcheck"), 0);
    EXPECT_EQ(intField(*e, "ycheck"), 1);
    EXPECT_EQ(intField(*e, "zcheck"), 0);
    EXPECT_EQ(vecField(*e, "center"), SbVec3f(0.5f, 0, 0));
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(floatField(*e, "jitter"), oldJitter);
    EXPECT_EQ(intField(*e, "xcheck"), 1);
    EXPECT_EQ(vecField(*e, "center"), oldCenter);
    e->unSetupDraggers();
    e->onDeselectEffect();
}

// Typing 50 stores 0.5 and moves all six markers to 0.5; one undo puts
// both back. Values outside 0.01..9999 are refused by the edit.
TEST_F(KxSizeShakeTest, TypedPercentSetsJitterAndMarkersInOneStep) {
    KxSizeShakeEffect* e = solid();
    e->getPropertyTable().setValue(QbString("jitter"), 0.2f);
    for (int part = 1; part <= 6; ++part) skewer->setRelativeLimitDistance(part, 0.2f);
    KxSizeShakePropPage* page = openPage(e);
    ASSERT_NE(page, nullptr);
    auto& edit = page->control<plat::ui::EditBox>(KxSizeShakePropPage::kAmount);
    EXPECT_EQ(edit.text(), "20");
    doc.modified = false;
    enter(*page, KxSizeShakePropPage::kAmount, "50", harness);
    EXPECT_FLOAT_EQ(floatField(*e, "jitter"), 0.5f);
    for (int part = 1; part <= 6; ++part)
        EXPECT_FLOAT_EQ(skewer->getRelativeLimitDistance(part), 0.5f) << part;
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(floatField(*e, "jitter"), 0.2f);
    for (int part = 1; part <= 6; ++part)
        EXPECT_FLOAT_EQ(skewer->getRelativeLimitDistance(part), 0.2f) << part;
    // The same value again changes nothing and runs nothing.
    const uint32_t undone = cmds.getNumExecuted();
    enter(*page, KxSizeShakePropPage::kAmount, "20", harness);
    EXPECT_EQ(cmds.getNumExecuted(), undone);
    harness.prompts().expect({"ui", 61715});
    enter(*page, KxSizeShakePropPage::kAmount, "10000", harness);
    EXPECT_FLOAT_EQ(floatField(*e, "jitter"), 0.2f);
}

// The slider shows 68 - smoothness; letting go at 4 stores 64.
TEST_F(KxSizeShakeTest, SmoothnessSliderIsReversed) {
    KxSizeShakeEffect* e = solid();
    e->getPropertyTable().setValue(QbString("smoothness"), 64);
    KxSizeShakePropPage* page = openPage(e);
    ASSERT_NE(page, nullptr);
    auto& slider = page->control<plat::ui::Slider>(KxSizeShakePropPage::kSmoothness);
    EXPECT_EQ(slider.range(), std::make_pair(4, 64));
    EXPECT_EQ(slider.position(), 4);
    slider.userSlide(64, plat::ui::Scroll::ThumbPosition);
    EXPECT_EQ(intField(*e, "smoothness"), 4);
}

// Each shake made while its PROTO cannot be read posts the message.
TEST_F(KxSizeShakeTest, MissingProtoIsReportedAtEachCreation) {
    // The clock's PROTO is read once the first effect is made.
    ASSERT_EQ(solid()->isBuiltOK(), 1);
    harness.prompts().expect({"fieldsheet", 61495});
    harness.prompts().expect({"fieldsheet", 61495});
    withoutProtoFiles([] { KxSizeShakeSubEffect::loadProtoDef(); },
                      [&] {
                          for (int i = 0; i < 2; ++i) {
                              KxSizeShakeEffect broken(&meta);
                              EXPECT_EQ(broken.isBuiltOK(), 0);
                              EXPECT_EQ(broken.getNumSubEffects(), 1u);
                              broken.destroy();
                          }
                      });
    ASSERT_EQ(harness.prompts().shown().size(), 2u);
    EXPECT_NE(harness.prompts().shown()[0].request.text.find("SizeShake"), std::string::npos);
}

}  // namespace
