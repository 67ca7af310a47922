/*
 * Drives the text's four property pages (typography, spacing, extrusion, general) through a
 * headless window harness, with no display. A test usually gives a page its asset, opens it, works
 * a control, and then compares the asset's format, the stored default and the number of executed
 * commands. The last group of tests covers how a text makes its pages, shares the inspector pages
 * and forwards its update brackets. The fixture owns one page at a time, and that page must be
 * gone before the user interface kit stops. A selection changed directly on the text needs
 * updateAttributes before an open page is read again.
 */
#include <LetterAsset/KxLetterPropPages.h>
#include <managers/KxCPropertySheet.h>
#include <platformfonts/FontCatalog.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <uikit/uikit.h>

#include <memory>
#include <string>
#include <vector>

#include "LetterTextFixture.h"

namespace {

namespace plui = plat::ui;

class KxLetterPropPagesTest : public LetterTextTest {
protected:
    // The kit must be running before a test creates a page window, and the base fixture comes
    // first because it sets up the text's surroundings.
    void SetUp() override {
        LetterTextTest::SetUp();
        ASSERT_TRUE(uikitStart());
    }
    void TearDown() override {
        // The page goes first, while the kit and the base fixture it was used with are still
        // there.
        page.reset();
        uikitStop();
        LetterTextTest::TearDown();
    }
    // Makes a page, aims it at `shown` and creates its window. The asset is set before Create
    // because the page fills its controls while the dialog starts up.
    template <class Page>
    Page& open(KxLetterAsset* shown) {
        auto made = std::make_unique<Page>(QbString("LetterAsset"));
        Page& p = *made;
        // This destroys the page of an earlier open, so a reference returned by that call must not
        // be used any more.
        page = std::move(made);
        p.setMetaMgr(&meta);
        p.setAsset(shown);
        EXPECT_TRUE(p.Create(Page::templateId, nullptr));
        return p;
    }
    // Applies the attributes of `format` named by `mask` to the selection.
    static void apply(KxLetterAsset* t, KxTypeFormat format, unsigned long mask) {
        // The format came in by value, so narrowing its mask does not touch the caller's copy.
        format.setValid(mask);
        t->beginUpdate();
        t->setFormat(format);
        t->endUpdate();
    }
    // "ab" with the characters from `bevelFrom` on bevelled, both selected.
    KxLetterAsset* bevelledText(long bevelFrom) {
        KxLetterAsset* t = text();
        type(t, "ab");
        t->setSelection(KxTypeSelection(bevelFrom, 2));
        KxTypeFormat bevel;
        bevel.setProfileType(PROFILE_BEVEL);
        apply(t, bevel, KxTypeFormat::ProfileTypeValid);
        t->setSelection(KxTypeSelection(0, 2));
        return t;
    }
    // Commits a typed value the way Return does.
    void enter(plui::Window& w, plui::ControlId id, const char* text) {
        auto& field = harness.target(w, id);
        // The field is emptied first, so that the value committed is the typed text alone.
        field.setText("");
        harness.type(w, id, text);
        harness.key(w, id, plui::Key::Return);
    }
    uint32_t executed() { return cmds.getNumExecuted(); }
    double floatDefault(const char* name) { return defaults()->getFloatValue(QbString(name)); }
    long intDefault(const char* name) { return defaults()->getIntValue(QbString(name)); }

    plui::testing::Harness harness;
    std::unique_ptr<KxLetterPropPage> page;
};

// ---- typography ----
// A sheet may show its pages before they are given an asset.
TEST_F(KxLetterPropPagesTest, PagesWithoutAnAssetOpenAndIgnoreTheControls) {
    // Each open below replaces the page before it, and each control is worked on a page whose
    // asset is null. The unchanged count at the end covers all of them together.
    const uint32_t before = executed();
    open<KxTypographyPropPage>(nullptr);
    harness.select(*page, KxTypographyPropPage::kSizeCombo, 2);
    open<KxTypeSpacingPropPage>(nullptr);
    harness.click(*page, KxTypeSpacingPropPage::kAutoKerning);
    open<KxTypeExtrusionPropPage>(nullptr);
    harness.click(*page, KxTypeExtrusionPropPage::kThickBox);
    open<KxTypeGeneralPropPage>(nullptr);
    harness.click(*page, KxTypeGeneralPropPage::kAlignRight);
    harness.slide(*page, KxTypeGeneralPropPage::kPrecisionSlider, 12);
    EXPECT_EQ(executed(), before);
}

TEST_F(KxLetterPropPagesTest, PickingASizeStoresAHundredthAndTheDefault) {
    KxLetterAsset* t = text();
    KxTypeFormat small;
    // The text starts at 0.24, so that picking 36 is a real change and undo has a known size to
    // return to.
    small.setFontSize(0.24f);
    apply(t, small, KxTypeFormat::FontSizeValid);
    auto& p = open<KxTypographyPropPage>(t);
    auto& sizes = p.control<plui::ComboBox>(KxTypographyPropPage::kSizeCombo);
    ASSERT_EQ(sizes.count(), 9);
    ASSERT_EQ(sizes.itemText(4), "36");
    const uint32_t before = executed();
    harness.select(p, KxTypographyPropPage::kSizeCombo, 4);
    EXPECT_EQ(executed(), before + 1);
    // The format holds a hundredth of the picked number, 0.36, while the default keeps 36 as
    // shown.
    EXPECT_NEAR(t->getFormat(-1).getFontSize(), 0.36f, 1e-6);
    EXPECT_DOUBLE_EQ(floatDefault("Type Font Size"), 36.0);
    // The same value picked again is no change: no second command.
    harness.select(p, KxTypographyPropPage::kSizeCombo, 4);
    EXPECT_EQ(executed(), before + 1);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // A single undo brings the old size back, which shows that the pick was one command.
    EXPECT_NEAR(t->getFormat(-1).getFontSize(), 0.24f, 1e-6);
}

TEST_F(KxLetterPropPagesTest, AppearanceButtonShowsTheInspectorForTheText) {
    KxLetterAsset* t = text();
    auto& p = open<KxTypographyPropPage>(t);
    ASSERT_TRUE(p.control<plui::Window>(KxTypographyPropPage::kAppearanceButton).enabled());
    harness.click(p, KxTypographyPropPage::kAppearanceButton);
    // The inspector is asked for exactly once, and for this text alone.
    EXPECT_EQ(properties.appearanceShown, std::vector<KxSelectableElement*>{t});
}

TEST_F(KxLetterPropPagesTest, ChangesWhileTheAssetUpdatesIssueNothing) {
    KxLetterAsset* t = text();
    auto& p = open<KxTypographyPropPage>(t);
    const uint32_t before = executed();
    // The bracket is the page's own. While it is open the pick reaches onSizeApplied, which issues
    // nothing because updateCount is not zero.
    p.beginUpdate();
    harness.select(p, KxTypographyPropPage::kSizeCombo, 6);
    p.endUpdate();
    EXPECT_EQ(executed(), before);
    // The closing refresh shows the asset's size again.
    EXPECT_NEAR(p.getSizeCombo().getValue(), t->getFormat(-2).getFontSize() * 100.0f, 1e-3);
}

TEST_F(KxLetterPropPagesTest, PickingAFamilyChangesOnlyWhatDiffers) {
    KxLetterAsset* t = text();
    const KxTypeFormat start = t->getFormat(-1);
    auto& p = open<KxTypographyPropPage>(t);
    auto& fonts = p.control<plui::ComboBox>(KxTypographyPropPage::kFontCombo);
    ASSERT_GT(fonts.count(), 0);
    // Opening the page selects the family of the insertion format, so picking the current item
    // below really picks the same family.
    EXPECT_EQ(fonts.itemText(fonts.current()), std::string(QbCharString(start.getFont())));

    // The family already shown: nothing differs, nothing is issued.
    const uint32_t before = executed();
    // Style and script are refilled but keep their selected items, so none of the three names
    // differs from the text's own.
    harness.select(p, KxTypographyPropPage::kFontCombo, fonts.current());
    EXPECT_EQ(executed(), before);
}

// A fixed catalogue without the stored family ("Arial").
void fixedTypographyCatalogue() {
    KxOutlineInfo::setFaceSource([] {
        std::vector<plat::InstalledFace> faces;
        auto add = [&faces](const char* name, const char* style, const char* script) {
            plat::InstalledFace face;
            face.faceName = name;
            face.styleName = style;
            face.path = std::string("/nonexistent/") + name + ".ttf";
            face.scripts = {{script, 0}};
            faces.push_back(face);
        };
        add("Face One", "Regular", "Western");
        add("Face One", "Bold", "Western");
        add("Face One", "Bold", "Greek");
        add("Times New Roman", "Regular", "Western");
        return faces;
    });
}

TEST_F(KxLetterPropPagesTest, UnknownFamilyFallsBackAndPicksCascadeThroughTheLists) {
    fixedTypographyCatalogue();
    KxLetterAsset* t = text();
    auto& p = open<KxTypographyPropPage>(t);
    auto& fonts = p.control<plui::ComboBox>(KxTypographyPropPage::kFontCombo);
    auto& styles = p.control<plui::ComboBox>(KxTypographyPropPage::kStyleCombo);
    auto& scripts = p.control<plui::ComboBox>(KxTypographyPropPage::kScriptCombo);
    ASSERT_EQ(fonts.count(), 2);
    // The stored family is kept; its lists stay empty; the refresh then
    // finds no item for it.
    EXPECT_TRUE(p.getFontName() == QbString("Arial"));
    EXPECT_EQ(styles.count(), 0);
    EXPECT_EQ(scripts.count(), 0);
    // The first fill had fallen back to Times New Roman, but the refresh looks for Arial, which
    // the list lacks, and so clears the selection.
    EXPECT_EQ(fonts.current(), -1);

    harness.select(p, KxTypographyPropPage::kFontCombo, fonts.findExact("Face One"));
    EXPECT_TRUE(t->getFormat(-1).getFont() == QbString("Face One"));
    EXPECT_TRUE(defaults()->getValue(QbString("Type Font")) == QbString("Face One"));
    ASSERT_EQ(styles.count(), 2);
    // No style was selected before, so the first one, Regular, is taken. It comes in Western only,
    // which gives the single script below.
    EXPECT_EQ(styles.itemText(styles.current()), "Regular");
    EXPECT_EQ(scripts.count(), 1);

    // Bold has two scripts; the style alone changes.
    const uint32_t before = executed();
    harness.select(p, KxTypographyPropPage::kStyleCombo, styles.findExact("Bold"));
    EXPECT_EQ(executed(), before + 1);
    // Western stays selected while the script list grows to two, so the style is the only name
    // that differs and one command is enough.
    EXPECT_TRUE(t->getFormat(-1).getFontStyle() == QbString("Bold"));
    EXPECT_EQ(scripts.count(), 2);
    harness.select(p, KxTypographyPropPage::kScriptCombo, scripts.findExact("Greek"));
    EXPECT_TRUE(t->getFormat(-1).getFontScript() == QbString("Greek"));
    // Picking a script leaves the style chosen before it in place.
    EXPECT_TRUE(t->getFormat(-1).getFontStyle() == QbString("Bold"));
}

TEST_F(KxLetterPropPagesTest, LeavingThePageDoesNotApplyATypedSize) {
    KxLetterAsset* t = text();
    auto& p = open<KxTypographyPropPage>(t);
    const float size = t->getFormat(-1).getFontSize();
    const uint32_t before = executed();
    // The digits are typed without Return, so the combo sends no apply notice and the text keeps
    // its size when the page is left.
    harness.type(p, KxTypographyPropPage::kSizeCombo, "5");
    EXPECT_TRUE(p.killActive());
    EXPECT_EQ(executed(), before);
    EXPECT_EQ(t->getFormat(-1).getFontSize(), size);
}

// ---- spacing ----

TEST_F(KxLetterPropPagesTest, ManualLeadingShowsPointsAndStoresItsSeventySecond) {
    KxLetterAsset* t = text();
    KxTypeFormat leading;
    leading.setLeading(0.5f);
    apply(t, leading, KxTypeFormat::LeadingValid);
    auto& p = open<KxTypeSpacingPropPage>(t);
    EXPECT_EQ(p.getAutoLeading(), 0);
    // The format keeps leading in units of 72 points, so 0.5 shows as 36, and the 72 entered below
    // is stored as 1.
    EXPECT_NEAR(p.combo(KxTypeSpacingPropPage::kLeadingCombo).getValue(), 36.0f, 1e-3);
    EXPECT_TRUE(p.control<plui::Window>(KxTypeSpacingPropPage::kLeadingCombo).enabled());

    enter(p, KxTypeSpacingPropPage::kLeadingCombo, "72");
    EXPECT_NEAR(t->getFormat(-1).getLeading(), 1.0f, 1e-5);
    // A typed leading leaves the text on manual leading.
    EXPECT_FALSE(t->getFormat(-1).usingAutoLeading());
}

TEST_F(KxLetterPropPagesTest, ClickingAutoLeadingOnLeavesItOffAndEnablesTheCombo) {
    KxLetterAsset* t = text();
    // A new text starts with automatic leading, and the combo is disabled while that is on.
    ASSERT_TRUE(t->getFormat(-1).usingAutoLeading());
    auto& p = open<KxTypeSpacingPropPage>(t);
    EXPECT_EQ(p.getAutoLeading(), 1);
    EXPECT_FALSE(p.control<plui::Window>(KxTypeSpacingPropPage::kLeadingCombo).enabled());
    const uint32_t before = executed();
    harness.click(p, KxTypeSpacingPropPage::kAutoLeading);
    // The click is a single command that switches to manual leading, and the page follows at once
    // by clearing the box and enabling the combo.
    EXPECT_EQ(executed(), before + 1);
    EXPECT_FALSE(t->getFormat(-1).usingAutoLeading());
    EXPECT_EQ(p.getAutoLeading(), 0);
    EXPECT_TRUE(p.control<plui::Window>(KxTypeSpacingPropPage::kLeadingCombo).enabled());
}

TEST_F(KxLetterPropPagesTest, ScaleAndBaselineConvertTheirUnits) {
    KxLetterAsset* t = text();
    KxTypeFormat f;
    f.setScale(SbVec2f(1.0f, 0.8f));
    // One point below the baseline is -1/72 in the format and shows as -1.
    f.setBaselineShift(-1.0f / 72.0f);
    apply(t, f,
          KxTypeFormat::HScaleValid | KxTypeFormat::VScaleValid | KxTypeFormat::BaselineShiftValid);
    auto& p = open<KxTypeSpacingPropPage>(t);
    EXPECT_NEAR(p.combo(KxTypeSpacingPropPage::kBaselineCombo).getValue(), -1.0f, 1e-4);
    auto& hscale = p.control<plui::ComboBox>(KxTypeSpacingPropPage::kHScaleCombo);
    ASSERT_EQ(hscale.itemText(7), "150");
    harness.select(p, KxTypeSpacingPropPage::kHScaleCombo, 7);
    // Picking 150 percent stores 1.5 for the width only; the height keeps the 0.8 set above.
    EXPECT_NEAR(t->getFormat(-1).getScale()[0], 1.5f, 1e-6);
    EXPECT_NEAR(t->getFormat(-1).getScale()[1], 0.8f, 1e-6);
}

TEST_F(KxLetterPropPagesTest, AutomaticKerningShowsThePairAtTheCaretOnly) {
    KxLetterAsset* t = text();
    type(t, "AV");
    auto& p = open<KxTypeSpacingPropPage>(t);
    ASSERT_EQ(p.getAutoKerning(), 1);
    auto& kerning = p.combo(KxTypeSpacingPropPage::kKerningCombo);
    // Each row is a selection and what the combo should show for it. At 0 nothing comes before the
    // A, so the kerning is 0. At 1 the pair A and V has a value. At 2 no character follows, and a
    // range has no single pair, so both leave the combo empty.
    const struct {
        long start, end;
        bool empty;
        float shown;
    } rows[] = {
        {0, 0, false, 0.0f},
        {1, 1, false, t->getFormat(1).getKerning('A')},
        {2, 2, true, 0.0f},
        {0, 2, true, 0.0f},
    };
    for (const auto& row : rows) {
        // Start and end are packed into one number for the failure message: the caret at 1 reads
        // 11.
        SCOPED_TRACE(row.start * 10 + row.end);
        t->setSelection(KxTypeSelection(row.start, row.end));
        p.updateAttributes();
        EXPECT_EQ(kerning.getIndeterminate(), row.empty);
        if (!row.empty) {
            // An empty combo has no value worth comparing, so only the rows with a shown value
            // check it.
            EXPECT_FLOAT_EQ(kerning.getValue(), row.shown);
        }
    }
}

// ---- extrusion ----

TEST_F(KxLetterPropPagesTest, ThickBoxWithoutAStyleMakesFlatLettersAndDepthIsInPoints) {
    // b bevelled, a thin: the mixed refresh leaves no style selected.
    KxLetterAsset* t = bevelledText(1);
    auto& p = open<KxTypeExtrusionPropPage>(t);
    // State 2 is the mixed state of the box, 0 is thin and 1 is thick.
    EXPECT_EQ(p.getThickState(), 2);
    EXPECT_EQ(p.getBevelStyleIndex(), -1);

    // Only the thin a is selected now, so the box goes from mixed to clear while the bevel style
    // stays unselected.
    t->setSelection(KxTypeSelection(0, 1));
    p.updateAttributes();
    EXPECT_EQ(p.getThickState(), 0);
    EXPECT_EQ(p.getBevelStyleIndex(), -1);
    harness.click(p, KxTypeExtrusionPropPage::kThickBox);
    // With no style selected the box has none to apply, so the letter becomes thick with the flat
    // profile, which is also stored as the default.
    EXPECT_EQ(t->getFormat(0).getProfileType(), PROFILE_FLAT);
    EXPECT_EQ(intDefault("Type Profile Type"), long(PROFILE_FLAT));
    EXPECT_EQ(p.getThickState(), 1);

    enter(p, KxTypeExtrusionPropPage::kThicknessEdit, "36");
    // The field is in points and the format in units of 72 points, so 36 becomes 0.5; the default
    // holds the converted value.
    EXPECT_NEAR(t->getFormat(0).getThickness(), 0.5f, 1e-6);
    EXPECT_NEAR(floatDefault("Type Profile Depth"), 0.5, 1e-6);
    enter(p, KxTypeExtrusionPropPage::kBevelSizeEdit, "1");
    // A bevel size of 1 in the field is stored as a profile scale of 0.04.
    EXPECT_NEAR(t->getFormat(0).getProfileScale(), 0.04f, 1e-6);
}

TEST_F(KxLetterPropPagesTest, ClickingAMixedBoxMakesThinAndStyleZeroHidesBevelSize) {
    KxLetterAsset* t = bevelledText(1);
    auto& p = open<KxTypeExtrusionPropPage>(t);
    ASSERT_EQ(p.getThickState(), 2);
    harness.click(p, KxTypeExtrusionPropPage::kThickBox);
    // From the mixed state a click goes to thin, not to thick, and b loses its bevel.
    EXPECT_EQ(p.getThickState(), 0);
    EXPECT_EQ(t->getFormat(1).getProfileType(), PROFILE_NONE);

    // The b is bevelled again to get a style that the combo can change.
    t->setSelection(KxTypeSelection(1, 2));
    KxTypeFormat bevel;
    bevel.setProfileType(PROFILE_BEVEL);
    apply(t, bevel, KxTypeFormat::ProfileTypeValid);
    p.updateAttributes();
    harness.select(p, KxTypeExtrusionPropPage::kBevelStyleCombo, 1);
    // Item 1 is the angled profile and item 0 the flat one. A flat edge has no bevel to size, so
    // that field is disabled, but the letter still has a depth.
    EXPECT_EQ(t->getFormat(1).getProfileType(), PROFILE_ANGLE);
    harness.select(p, KxTypeExtrusionPropPage::kBevelStyleCombo, 0);
    EXPECT_EQ(t->getFormat(1).getProfileType(), PROFILE_FLAT);
    EXPECT_FALSE(p.control<plui::Window>(KxTypeExtrusionPropPage::kBevelSizeEdit).enabled());
    EXPECT_TRUE(p.control<plui::Window>(KxTypeExtrusionPropPage::kThicknessEdit).enabled());
}

TEST_F(KxLetterPropPagesTest, DepthShowsInPointsPresetWithoutAWindowAndAfterAMixedRefresh) {
    KxLetterAsset* t = text();
    type(t, "ab");
    t->setSelection(KxTypeSelection(0, 1));
    KxTypeFormat depth;
    // A thickness of 0.25 is 18 points, the number both parts of this test expect.
    depth.setThickness(0.25f);
    apply(t, depth, KxTypeFormat::ThicknessValid);

    // No window yet: the fields come from the insertion format.
    KxTypeExtrusionPropPage closed{QbString("LetterAsset")};
    closed.setAsset(t);
    EXPECT_NEAR(closed.getThicknessEdit().getValue(), 18.0f, 1e-4);
    EXPECT_EQ(closed.getThickState(), 0);

    // The a has the depth of 0.25 and the b does not, so the field opens without a value.
    t->setSelection(KxTypeSelection(0, 2));
    auto& p = open<KxTypeExtrusionPropPage>(t);
    EXPECT_TRUE(p.getThicknessEdit().getIndeterminate());
    t->setSelection(KxTypeSelection(0, 1));
    p.updateAttributes();
    // The empty state of the mixed selection has to be lifted again, or the 18 would stay hidden.
    EXPECT_FALSE(p.getThicknessEdit().getIndeterminate());
    EXPECT_NEAR(p.getThicknessEdit().getValue(), 18.0f, 1e-4);
}

// ---- general ----

TEST_F(KxLetterPropPagesTest, PrecisionSliderShowsTenthsAndIssuesOnlyOnRelease) {
    KxLetterAsset* t = text();
    KxTypeFormat f;
    f.setOutlinePrecision(95);
    apply(t, f, KxTypeFormat::OutlinePrecisionValid);
    auto& p = open<KxTypeGeneralPropPage>(t);
    auto& slider = p.control<plui::Slider>(KxTypeGeneralPropPage::kPrecisionSlider);
    // The slider counts whole tens, so 95 stands at 9 with the remainder dropped.
    EXPECT_EQ(slider.position(), 9);

    // Dragging the thumb issues nothing before the end of the scroll.
    const uint32_t before = executed();
    p.userScroll(plui::Orientation::Horizontal, plui::Scroll::ThumbTrack, 9, &slider);
    EXPECT_EQ(executed(), before);
    harness.slide(p, KxTypeGeneralPropPage::kPrecisionSlider, 9, plui::Scroll::EndScroll);
    EXPECT_EQ(executed(), before + 1);
    // Releasing at 9 stores 90. That differs from 95, so a command is issued although the thumb
    // did not move.
    EXPECT_EQ(t->getFormat(-1).getOutlinePrecision(), 90);

    // Released where it already stands: nothing issued, the default written.
    defaults()->setValue(QbString("Type Outline Precision"), 0L);
    harness.slide(p, KxTypeGeneralPropPage::kPrecisionSlider, 9, plui::Scroll::EndScroll);
    EXPECT_EQ(executed(), before + 1);
    EXPECT_EQ(intDefault("Type Outline Precision"), 90);
}

TEST_F(KxLetterPropPagesTest, CurrentAlignmentIssuesNothingButWritesTheDefault) {
    KxLetterAsset* t = text(KxLetterAsset::AlignLeft);
    auto& p = open<KxTypeGeneralPropPage>(t);
    EXPECT_EQ(p.getAlignmentIndex(), 0);
    const uint32_t before = executed();
    // A value that no click here would store is put in first, so the 0 read below proves that the
    // default was written.
    defaults()->setValue(QbString("Type Alignment"), 5L);
    harness.click(p, KxTypeGeneralPropPage::kAlignLeft);
    EXPECT_EQ(executed(), before);
    EXPECT_EQ(intDefault("Type Alignment"), 0);
    harness.click(p, KxTypeGeneralPropPage::kAlignRight);
    // Only the click that really changes the alignment adds a command.
    EXPECT_EQ(executed(), before + 1);
    EXPECT_EQ(t->getAlignment(), KxLetterAsset::AlignRight);
}

TEST_F(KxLetterPropPagesTest, ViewerFontsForABevelledTextAskFirstAndMakeItThin) {
    KxLetterAsset* t = bevelledText(0);
    auto& p = open<KxTypeGeneralPropPage>(t);
    const uint32_t before = executed();

    // Declined: the glyph choice comes back and nothing changes.
    harness.prompts().expect(plui::ResourceRef("LetterAsset", 61)).answer(plui::IDCANCEL);
    harness.click(p, KxTypeGeneralPropPage::kViewerFontSource);
    // The page had already moved to the viewer fonts when the question came, so declining has to
    // put the choice back to 0.
    EXPECT_EQ(p.getFontSourceIndex(), 0);
    EXPECT_EQ(executed(), before);
    EXPECT_FALSE(t->getFormat(-1).getVrmlTextFlag());

    harness.prompts().expect(plui::ResourceRef("LetterAsset", 61)).answer(plui::IDOK);
    int warnings = 0;
    // Accepting brings up a second modal window, the warning; the handler counts it and closes it
    // with OK.
    harness.onModal([&warnings](plui::Window&, plui::testing::Harness&) {
        ++warnings;
        return plui::IDOK;
    });
    harness.click(p, KxTypeGeneralPropPage::kViewerFontSource);
    harness.prompts().verify();
    EXPECT_EQ(warnings, 1);
    // The viewer font flag and the loss of the bevel are one command, so a single undo would cover
    // both.
    EXPECT_EQ(executed(), before + 1);
    EXPECT_TRUE(t->getFormat(-1).getVrmlTextFlag());
    EXPECT_EQ(t->getFormat(0).getProfileType(), PROFILE_NONE);
    EXPECT_EQ(t->getFormat(1).getProfileType(), PROFILE_NONE);
    EXPECT_EQ(intDefault("Type Vrml Text"), 1);
    // Viewer fonts: no polygons to count, no precision to set.
    EXPECT_FALSE(p.control<plui::Window>(KxTypeGeneralPropPage::kPolygonCount).enabled());
    EXPECT_FALSE(p.control<plui::Window>(KxTypeGeneralPropPage::kPrecisionSlider).enabled());
    // Opening this page destroys the general one, so `p` is not used after this point. Thickness
    // is not offered for viewer fonts.
    auto& extrusion = open<KxTypeExtrusionPropPage>(t);
    EXPECT_FALSE(extrusion.control<plui::Window>(KxTypeExtrusionPropPage::kThickBox).enabled());
}

// ---- the text's pages ----
TEST_F(KxLetterPropPagesTest, SheetPagesAreMadeOnceInOrderAndAimedAtTheirText) {
    KxLetterAsset* t = text();
    KxCPropertySheet first, second;
    t->addPropertySheetPages(&meta, &first);
    // The second sheet receives the pages made for the first one; the loop below compares their
    // addresses.
    t->addPropertySheetPages(&meta, &second);
    ASSERT_EQ(first.pageCount(), 4);
    ASSERT_EQ(second.pageCount(), 4);
    EXPECT_NE(dynamic_cast<KxTypographyPropPage*>(first.page(0)), nullptr);
    EXPECT_NE(dynamic_cast<KxTypeSpacingPropPage*>(first.page(1)), nullptr);
    EXPECT_NE(dynamic_cast<KxTypeExtrusionPropPage*>(first.page(2)), nullptr);
    EXPECT_NE(dynamic_cast<KxTypeGeneralPropPage*>(first.page(3)), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first.page(i), second.page(i));
        // The static cast relies on the dynamic casts above, which have shown each page to be one
        // of the text's pages.
        auto* p = static_cast<KxLetterPropPage*>(first.page(i));
        EXPECT_EQ(p->getAsset(), t);
        EXPECT_EQ(p->getDLLName(), QbString("LetterAsset"));
    }

    // Another text has pages of its own.
    KxLetterAsset* other = text();
    KxCPropertySheet third;
    other->addPropertySheetPages(&meta, &third);
    ASSERT_EQ(third.pageCount(), 4);
    // The pages belong to one text and are not shared between texts, unlike the inspector pages.
    for (int i = 0; i < 4; ++i) EXPECT_NE(third.page(i), first.page(i));
}

TEST_F(KxLetterPropPagesTest, InspectorPagesAreSharedAndLetGoOfADeletedText) {
    KxLetterAsset* kept = text();
    KxLetterAsset* gone = text(KxLetterAsset::AlignLeft, false);
    KxCPropertySheet first, second, own;
    kept->addPropertyInspectorPages(&meta, &first);
    // The same four pages go into both sheets, and this later call aims them at `gone`, which is
    // why each of them answers that text below.
    gone->addPropertyInspectorPages(&meta, &second);
    kept->addPropertySheetPages(&meta, &own);
    ASSERT_EQ(first.pageCount(), 4);
    ASSERT_EQ(second.pageCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first.page(i), second.page(i));
        // A text's own sheet pages are separate objects from the shared inspector pages.
        EXPECT_NE(first.page(i), own.page(i));
        EXPECT_EQ(static_cast<KxLetterPropPage*>(first.page(i))->getAsset(), gone);
    }

    // The shared pages outlive the text they showed.
    loose.clear();
    gone->destroy();
    delete gone;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<KxLetterPropPage*>(first.page(i))->getAsset(), nullptr);
    // Without a sheet the call adds nothing, but it still aims the shared pages at the text.
    kept->addPropertyInspectorPages(&meta, nullptr);
    EXPECT_EQ(static_cast<KxLetterPropPage*>(first.page(0))->getAsset(), kept);
}

TEST_F(KxLetterPropPagesTest, TheTextsBracketsReachItsPages) {
    KxLetterAsset* t = text();
    KxCPropertySheet sheet;
    // Two brackets are opened on the text, one before its pages exist and one after.
    t->beginUpdate();
    // Pages made inside a bracket are not silenced by its close.
    t->addPropertySheetPages(&meta, &sheet);
    t->beginUpdate();
    auto* general = static_cast<KxLetterPropPage*>(sheet.page(3));
    // The page has seen only the inner bracket, so its count is 1 and not 2.
    EXPECT_EQ(general->getUpdateCount(), 1);
    // The inner close brings the pages back to 0. The outer one has no matching open on them and
    // must not push the count below 0, which the loop checks.
    t->endUpdate();
    t->endUpdate();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<KxLetterPropPage*>(sheet.page(i))->getUpdateCount(), 0);
}

TEST_F(KxLetterPropPagesTest, UpdatePropertiesRefreshesTheActiveTextPage) {
    KxLetterAsset* t = text();
    type(t, "ab");
    KxCPropertySheet sheet;
    t->addPropertySheetPages(&meta, &sheet);
    ASSERT_TRUE(sheet.createModeless(nullptr));
    // Index 3 is the general page, which shows the polygon count.
    ASSERT_TRUE(sheet.setActive(3));
    auto* general = static_cast<KxTypeGeneralPropPage*>(sheet.activePage());
    // The count is copied as text here, to have the old value at hand after the letter has
    // changed.
    const std::string flat = general->getPolygonCount();
    EXPECT_EQ(flat, std::to_string(t->getApproxPolygons()));

    // A character changed behind the text's back: the page shows it only
    // once the text updates its properties.
    KxTypeFormat bevel;
    bevel.setProfileType(PROFILE_BEVEL);
    bevel.setValid(KxTypeFormat::ProfileTypeValid);
    // The format goes straight to the character and not through the text, so the pages are not
    // told. The check after it makes sure that the bevel really changes the polygon count.
    t->getChar(0)->setFormat(bevel, false);
    ASSERT_NE(std::to_string(t->getApproxPolygons()), flat);
    EXPECT_EQ(general->getPolygonCount(), flat);
    // Given the sheet, the text refreshes the page that is active in it, and the new count
    // appears.
    t->updateProperties(&sheet);
    EXPECT_EQ(general->getPolygonCount(), std::to_string(t->getApproxPolygons()));
}

}  // namespace
