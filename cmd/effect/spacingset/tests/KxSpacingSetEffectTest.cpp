/*
 * Tests both effects on a 3D text and, for the refusals, on assets that are not text. Effects are
 * made either directly with on() or through the registered create commands with created(), and the
 * results are read from the property table. The page is driven without dialog input, by setting
 * its edits and radio index and then calling its handlers.
 */
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxOutlineInfo.h>
#include <LetterAsset/KxTypeCharAsset.h>
#include <basics/QbCmdRegistryHandle.h>
#include <spacingset/KxSpacingSetEffect.h>

#include "OscillationFixture.h"

namespace {

class KxSpacingSetTest : public OscillationFixture {
protected:
    void SetUp() override {
        OscillationFixture::SetUp();
        RegisterKxSpacingSetDll();
    }
    void TearDown() override {
        OscillationFixture::TearDown();
        // The text's shared glyph definitions and faces.
        KxTypeCharAsset::releaseProtoDef();
        KxOutlineInfo::setFaceSource(nullptr);
    }
    KxLetterAsset* text() {
        auto* t = new KxLetterAsset(&meta);
        t->genVrml();
        assets.addAsset(t, 0, 1);
        return t;
    }
    // Adds the effect and sets its asset without a command, so a test's undo steps are those of
    // the page calls it makes itself.
    template <class Effect>
    Effect* on(KxAsset* target) {
        auto* e = new Effect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, target, 0, 0);
        return e;
    }
    // Goes through the command registry, so it also covers the registration done in SetUp. An
    // unknown name, a command of another kind and a failed run all give null.
    KxEffect* created(const char* command) {
        QbCmdRegistryHandle commands;
        auto* cmd = dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString(command)));
        if (cmd == nullptr || run(cmd) != QbCmd::Executed) return nullptr;
        return cmd->getEffect();
    }
    static int intOf(const KxEffect& e, const char* field) {
        // Starts at -1, which is neither value of a flag, so a read that finds nothing cannot pass
        // for 0 or 1.
        int value = -1;
        e.getPropertyTable().getValue(QbString(field), value);
        return value;
    }
    static float floatOf(const KxEffect& e, const char* field) {
        float value = -1;
        e.getPropertyTable().getValue(QbString(field), value);
        return value;
    }
};

TEST_F(KxSpacingSetTest, OnlyTextTakesIt) {
    KxLetterAsset* t = text();
    EXPECT_EQ(KxSpacingSetEffect::okToApply(asset), 0);
    EXPECT_EQ(KxSpacingSetEffect::okToApply(group({leaf()})), 0);
    // Compared with the policy's own answer, because for a text okToApply hands that on unchanged.
    EXPECT_EQ(KxSpacingSetEffect::okToApply(t), KxSpacingSetEffect::mygPolicy->okToApply(t));
    auto* onText = on<KxSpacingSetEffect>(t);
    EXPECT_EQ(onText->isBuiltOK(), 1);
    EXPECT_EQ(intOf(*onText, "isType"), 1);
    // The wrong asset is accepted at first; the error shows only when whatsWrong is asked.
    auto* onLeaf = on<KxSpacingSetEffect>(asset);
    EXPECT_EQ(intOf(*onLeaf, "isType"), 0);
    long id = 0;
    QbString module;
    EXPECT_EQ(onLeaf->whatsWrong(id, module), KxEffect::QUERY_ERROR);
    EXPECT_EQ(id, KxSpacingSetEffect::kNotTextMessage);
    EXPECT_EQ(module, QbString("spacingset"));
    EXPECT_EQ(onLeaf->setAsset(t, 1), 0);
}

// Change tracking sets its flag from the start and keeps it through a new
// table set-up; the spacing set leaves the PROTO's default (leading).
TEST_F(KxSpacingSetTest, ChangeTrackingChangesLetterSpacing) {
    KxEffect* spacing = created("KxCreateSpacingSetCmd");
    KxEffect* tracking = created("KxCreateChangeTrackingCmd");
    ASSERT_NE(spacing, nullptr);
    ASSERT_NE(tracking, nullptr);
    EXPECT_EQ(intOf(*spacing, "changeTracking"), 0);
    EXPECT_EQ(intOf(*tracking, "changeTracking"), 1);
    EXPECT_EQ(tracking->getTypeId().getName(), QbString("ChangeTrackingEffect"));
    EXPECT_EQ(tracking->getDefaultName(), QbString("Change Tracking"));
    EXPECT_EQ(tracking->getTitleId(), 6u);
    EXPECT_EQ(spacing->getDefaultName(), QbString("Spacing Set"));
    // Cleared by hand, so that the 1 expected below can come only from the new set-up.
    tracking->getPropertyTable().setValue(QbString("changeTracking"), 0);
    tracking->setUpClass();
    EXPECT_EQ(intOf(*tracking, "changeTracking"), 1);
}

TEST_F(KxSpacingSetTest, InstantChangeHasNoLengthNorStopTaps) {
    auto* e = on<KxSpacingSetEffect>(text());
    // The gradual change is checked first, to show that the stop tap exists before the instant
    // setting takes it away.
    e->getPropertyTable().setValue(QbString("instantOrGradual"), 0);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_STOP_TIME), 0);
    e->getPropertyTable().setValue(QbString("instantOrGradual"), 1);
    EXPECT_EQ(e->getDuration(), 0.0f);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP), -1);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP_TIME), -1);
}

// The page stores the typed value in 72nds; switching units is one command,
// clicking the selected unit none.
TEST_F(KxSpacingSetTest, PageStoresSpacingInSeventySecondths) {
    auto* e = on<KxSpacingSetEffect>(text());
    e->addPropertySheetPages(&meta, nullptr);
    KxSpacingSetGenPropPage* page = e->getGenPage();
    ASSERT_NE(page, nullptr);
    page->pointEdit().setValue(36);
    page->OnChangeCurrentSize();
    EXPECT_FLOAT_EQ(floatOf(*e, "currentPointSize"), 0.5f);
    // The radio index and the stored flag are both still 0, so this call returns before making a
    // command.
    page->OnPercentToggle();
    EXPECT_EQ(intOf(*e, "byPercent"), 0);
    page->setRadioIndex(1);
    page->OnPercentToggle();
    EXPECT_EQ(intOf(*e, "byPercent"), 1);
    page->percentEdit().setValue(72);
    page->OnChangeCurrentSize();
    EXPECT_FLOAT_EQ(floatOf(*e, "currentSizePercentage"), 1.0f);
    EXPECT_FLOAT_EQ(floatOf(*e, "currentPointSize"), 0.5f);
    // Reloads the page from the table: 0.5 * 72 gives 36 again, and the stored unit selects radio
    // 1.
    page->setEffect(e);
    EXPECT_FLOAT_EQ(page->pointEdit().getValue(), 36.0f);
    EXPECT_EQ(page->getRadioIndex(), 1);
    // The steps made were points, unit and percentage. The first undo takes back the percentage
    // and the second the unit, which shows that each was a single step.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(intOf(*e, "byPercent"), 0);
}

}  // namespace
