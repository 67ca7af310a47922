#include <highlight/KxHighlightEffect.h>
#include <platformui/Controls.h>

#include "LookFixture.h"

namespace {

class KxHighlightTest : public LookFixture {
protected:
    KxHighlightEffect* highlight(KxAsset* on, float brightness) {
        auto* e = lookAttached<KxHighlightEffect>(on);
        e->getPropertyTable().setValue(QbString("brightness"), static_cast<double>(brightness));
        return e;
    }
    static void expectColor(const SbColor& c, float r, float g, float b) {
        EXPECT_NEAR(c[0], r, 1e-5) << "red";
        EXPECT_NEAR(c[1], g, 1e-5) << "green";
        EXPECT_NEAR(c[2], b, 1e-5) << "blue";
    }
};

TEST_F(KxHighlightTest, BuiltAloneWithStartAndStopTaps) {
    FuncRegisterKxHighlightDll();
    KxHighlightEffect* e = highlight(look, 1);
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getDefaultName(), QbString("Highlight"));
    EXPECT_FLOAT_EQ(e->getDuration(), -1);
    for (KxEffect::TapType type : {KxEffect::TAP_START, KxEffect::TAP_STOP,
                                   KxEffect::TAP_START_TIME, KxEffect::TAP_STOP_TIME}) {
        const long index = e->getTapIndex(type);
        ASSERT_GE(index, 0) << type;
        const bool input = type == KxEffect::TAP_START || type == KxEffect::TAP_STOP;
        EXPECT_EQ(input ? e->getInputTapTypeFromIndex(index) : e->getOutputTapTypeFromIndex(index),
                  type);
    }
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_BEGIN_CYCLE_TIME), -1);
    EXPECT_EQ(e->setAsset(look, 1), 0);
    EXPECT_EQ(KxHighlightEffect::okToApply(bareLeaf()), 0);
}

// Only the value of the emissive colour changes: a red keeps its hue, a
// black becomes a grey. At brightness 0 the hue is lost for later
// refreshes; ending the preview restores the asset's own colour.
TEST_F(KxHighlightTest, GlowKeepsHueAndSaturationAndEndsRestored) {
    const KxAppearance own = lookOf(look);
    KxHighlightEffect* e = highlight(look, 1);
    e->setupDraggers();
    expectColor(colorOf(*look, "emissiveColor"), 1, 0, 0);
    e->getPropertyTable().setValue(QbString("brightness"), 0.0);
    e->updateAssetAppearance();
    expectColor(colorOf(*look, "emissiveColor"), 0, 0, 0);
    e->getPropertyTable().setValue(QbString("brightness"), 0.5);
    e->updateAssetAppearance();
    expectColor(colorOf(*look, "emissiveColor"), 0.5f, 0.5f, 0.5f);
    e->unSetupDraggers();
    expectSameLook(lookOf(look), own);
}

// The next asset is saved but not highlighted until the next refresh; the
// last one gets its colour back. Writing ends the preview.
TEST_F(KxHighlightTest, AnotherAssetIsRestoredAndWritingEndsThePreview) {
    const KxAppearance own = lookOf(look);
    LookLeaf* next = lookLeaf({});
    look->getPropertyTable().setValue(QbString("emissiveColor"), SbColor(0, 0, 0));
    KxHighlightEffect* e = highlight(look, 1);
    e->setupDraggers();
    expectColor(colorOf(*look, "emissiveColor"), 1, 1, 1);
    ASSERT_EQ(e->setAsset(next, 0), 1);
    expectColor(colorOf(*look, "emissiveColor"), 0, 0, 0);
    expectColor(colorOf(*next, "emissiveColor"), kOwnEmissive[0], 0, 0);
    e->updateAssetAppearance();
    expectColor(colorOf(*next, "emissiveColor"), 1, 0, 0);
    effects.invokeBeforeWriteCallbacks();
    EXPECT_FALSE(e->isPreviewing());
    expectColor(colorOf(*next, "emissiveColor"), kOwnEmissive[0], 0, 0);
    (void)own;
}

// The page shows a percentage and stores a fraction, as one undo step.
TEST_F(KxHighlightTest, PageShowsPercentAndStoresFraction) {
    KxHighlightEffect* e = highlight(look, 0.5f);
    KxHighlightPropPage* page = openPage(*e);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->control<plat::ui::EditBox>(KxHighlightPropPage::kBrightness).text(), "50");
    const uint32_t before = cmds.getNumExecuted();
    enter(*page, KxHighlightPropPage::kBrightness, "75");
    EXPECT_FLOAT_EQ(floatOf(*e, "brightness"), 0.75f);
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    harness.prompts().expect({"ui", 61715});
    enter(*page, KxHighlightPropPage::kBrightness, "150");
    EXPECT_FLOAT_EQ(floatOf(*e, "brightness"), 0.75f);
}

}  // namespace
