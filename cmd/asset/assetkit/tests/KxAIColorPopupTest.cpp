/*
 * Drives the colour inspector through its controls on the headless harness. One colour is shared
 * by three tabs, so a test sets it or operates one page, then checks that the other pages agree
 * and which callbacks the host received. HostLog records those callbacks, which lets the tests
 * tell finished edits from a drag still in progress and silent updates from reported ones.
 */
#include "GlWindowFixture.h"

#include <assetkit/KxAIColorPopup.h>
#include <assetkit/KxColorPicker.h>
#include <managers/KxCPropertySheet.h>
#include <platformui/Controls.h>
#include <uikit/uikit.h>

#include <string>
#include <vector>

namespace {

namespace plui = plat::ui;

// Stands in for the host of the inspector. The inspector pointer has to be set before the first
// change arrives, because onChanged() reads through it.
struct HostLog {
    KxAIColorInspector* inspector = nullptr;
    std::vector<SbColor> changed, finished;
    std::vector<int> interactive;
    static void onChanged(void* d, const SbColor& c) {
        auto* log = static_cast<HostLog*>(d);
        log->changed.push_back(c);
        // Sampled inside the callback: the flag drops back to 0 when a drag ends, so reading it
        // afterwards would not show what the host saw.
        log->interactive.push_back(log->inspector->isInteractive());
    }
    static void onFinish(void* d, const SbColor& c) {
        static_cast<HostLog*>(d)->finished.push_back(c);
    }
};

// Owns an inspector without a host window and logs both of its callbacks. The toolkit has to be
// started before Create(), which builds the pages from their templates.
class KxAIColorInspectorTest : public GlWindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(uikitStart());
        log.inspector = &inspector;
        ASSERT_TRUE(inspector.Create(KxAIColorInspector::templateId, nullptr));
        inspector.setChangedCallback(&HostLog::onChanged, &log);
        inspector.setFinishCallback(&HostLog::onFinish, &log);
    }
    void TearDown() override { uikitStop(); }

    // Tabs go by position: 0 is the spectrum, 1 the HSV page and 2 the RGB page. The reference
    // returned belongs to the sheet and does not survive inspector.destroy().
    plui::Page& show(int tab) {
        EXPECT_TRUE(inspector.sheet().setActive(tab));
        return *inspector.sheet().activePage();
    }
    // The field is emptied first because typed text is inserted at the caret; Return then commits
    // the entry.
    void enter(plui::Window& page, plui::ControlId id, const char* text) {
        harness.target(page, id).setText("");
        harness.type(page, id, text);
        harness.key(page, id, plui::Key::Return);
    }
    std::string shown(plui::Window& page, plui::ControlId id) {
        return harness.target(page, id).text();
    }
    int slider(plui::Window& page, plui::ControlId id) {
        return static_cast<plui::Slider&>(harness.target(page, id)).position();
    }

    KxAIColorInspector inspector;
    HostLog log;
};

TEST_F(KxAIColorInspectorTest, TheRgbPageShowsEitherScale) {
    inspector.setValue(SbColor(0.5f, 0.125f, 1));
    plui::Page& rgb = show(2);
    EXPECT_EQ(shown(rgb, KxAIRgbPage::kRedEdit), "50");
    EXPECT_EQ(slider(rgb, KxAIRgbPage::kRedSlider), 50);
    EXPECT_EQ(slider(rgb, KxAIRgbPage::kGreenSlider), 13);  // 12.5 rounds up
    EXPECT_TRUE(harness.target(rgb, KxAIRgbPage::kRedLabel).visible());

    harness.click(rgb, KxAIRgbPage::kByteRadio);
    EXPECT_EQ(inspector.rgbPage().displayMode(), 1);
    // 0.5 of 255 is 127.5. The edit keeps the fraction, while the slider has whole positions and
    // rounds to 128.
    EXPECT_EQ(shown(rgb, KxAIRgbPage::kRedEdit), "127.5");
    EXPECT_EQ(slider(rgb, KxAIRgbPage::kRedSlider), 128);
    EXPECT_EQ(static_cast<plui::Slider&>(harness.target(rgb, KxAIRgbPage::kRedSlider)).range(),
              (std::pair<int, int>{0, 255}));
    EXPECT_FALSE(harness.target(rgb, KxAIRgbPage::kRedLabel).visible());
    EXPECT_FLOAT_EQ(inspector.rgbPage().getValue()[0], 0.5f);
    // Changing the scale alters how the colour is shown, not the colour, so the host hears
    // nothing.
    EXPECT_TRUE(log.changed.empty());
}

TEST_F(KxAIColorInspectorTest, RgbControlsReportEachChange) {
    inspector.setValue(SbColor(0.5f, 0.125f, 1));
    plui::Page& rgb = show(2);
    harness.slide(rgb, KxAIRgbPage::kRedSlider, 37);
    ASSERT_EQ(log.changed.size(), 1u);  // the drag's repeated positions change once
    EXPECT_FLOAT_EQ(log.changed[0][0], 0.37f);
    // Green stands at 12.5, which the slider rounds to 13. One step up gives 14, not 13.5, so the
    // stored component becomes 0.14.
    harness.spin(rgb, KxAIRgbPage::kGreenSpin, 1);
    EXPECT_FLOAT_EQ(inspector.getValue()[1], 0.14f);
    EXPECT_EQ(shown(rgb, KxAIRgbPage::kGreenEdit), "14");
    enter(rgb, KxAIRgbPage::kBlueEdit, "25");
    EXPECT_FLOAT_EQ(inspector.getValue()[2], 0.25f);
    EXPECT_EQ(log.changed.size(), 3u);
    // Slider, spin button and typed entry count as complete edits: they report a change with the
    // flag at 0 and no separate finish.
    EXPECT_EQ(log.interactive, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(log.finished.empty());
    // The change came back through the inspector and left the controls as
    // the user set them.
    EXPECT_EQ(slider(rgb, KxAIRgbPage::kRedSlider), 37);
    // Every page has it.
    EXPECT_EQ(inspector.spectrumPage().getValue(), inspector.getValue());
    // Compared after converting back to RGB, with a tolerance, because the trip through HSV need
    // not reproduce the floats exactly.
    SbColor fromHsv;
    fromHsv.setHSVValue(inspector.hsvPage().getHSVValue());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(fromHsv[i], inspector.getValue()[i], 1e-6f);
}

TEST_F(KxAIColorInspectorTest, TheHsvPageKeepsWhatTheColourCannotTell) {
    inspector.setValue(SbColor(0, 0, 1));
    plui::Page& hsv = show(1);
    EXPECT_EQ(shown(hsv, KxAIHsvPage::kHueEdit), "240");
    // Hues 0 and 360 are the same red. The page has to keep 1.0 as entered, though a hue computed
    // from the colour alone could just as well be 0.
    enter(hsv, KxAIHsvPage::kHueEdit, "360");
    ASSERT_EQ(log.changed.size(), 1u);
    EXPECT_EQ(log.changed[0], SbColor(1, 0, 0));
    EXPECT_FLOAT_EQ(inspector.hsvPage().getHSVValue()[0], 1);
    EXPECT_EQ(shown(hsv, KxAIHsvPage::kHueEdit), "360");
    EXPECT_EQ(slider(hsv, KxAIHsvPage::kHueSlider), 360);
    // No saturation keeps the hue shown; no value keeps the saturation too.
    enter(hsv, KxAIHsvPage::kSatEdit, "0");
    EXPECT_EQ(inspector.getValue(), SbColor(1, 1, 1));
    EXPECT_EQ(shown(hsv, KxAIHsvPage::kHueEdit), "360");
    enter(hsv, KxAIHsvPage::kSatEdit, "50");
    enter(hsv, KxAIHsvPage::kValEdit, "0");
    EXPECT_EQ(inspector.getValue(), SbColor(0, 0, 0));
    EXPECT_EQ(shown(hsv, KxAIHsvPage::kSatEdit), "50");
    // A grey set from outside carries no hue, so 360 stays. Its value is not zero, however, so its
    // saturation is known and replaces the 50.
    inspector.setValue(SbColor(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(shown(hsv, KxAIHsvPage::kHueEdit), "360");
    EXPECT_EQ(shown(hsv, KxAIHsvPage::kSatEdit), "0");
}

TEST_F(KxAIColorInspectorTest, SetValueEchoesWithoutCallbacks) {
    // Covers both the unchanged and the changed value: neither may call back, or a host that
    // echoes values into the inspector would trigger itself.
    inspector.setValue(SbColor(1, 1, 1));  // the value it holds
    inspector.setValue(SbColor(0, 1, 0));
    EXPECT_EQ(inspector.spectrumPage().getValue(), SbColor(0, 1, 0));
    // Green lies at 120 of 360 degrees, stored as one third.
    EXPECT_FLOAT_EQ(inspector.hsvPage().getHSVValue()[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(inspector.rgbPage().getValue()[1], 1);
    EXPECT_FLOAT_EQ(inspector.spectrumPage().picker()->getHSVValue()[0], 1.0f / 3.0f);
    EXPECT_TRUE(log.changed.empty());
    EXPECT_TRUE(log.finished.empty());
}

TEST_F(KxAIColorInspectorTest, ADragInTheSpectrumIsInteractiveUntilItsRelease) {
    KxColorPicker& picker = *inspector.spectrumPage().picker();
    ASSERT_TRUE(picker.hasContext());
    const int third = picker.picture().spectrumWidth / 3;
    press(picker, third, 10);
    move(picker, third, 20);
    release(picker, third, 20);
    // The press and the move report one change each. The release is at the position of the move,
    // so it adds no change, just the finish with the last colour.
    ASSERT_EQ(log.changed.size(), 2u);
    EXPECT_EQ(log.interactive, (std::vector<int>{1, 1}));
    ASSERT_EQ(log.finished.size(), 1u);
    EXPECT_EQ(log.finished[0], log.changed[1]);
    EXPECT_EQ(inspector.isInteractive(), 0);
    EXPECT_EQ(inspector.rgbPage().getValue()[1], log.changed[1][1]);
}

TEST_F(KxAIColorInspectorTest, AnotherChangeDuringADragFinishesItFirst) {
    KxColorPicker& picker = *inspector.spectrumPage().picker();
    // Pressed and deliberately not released, so the drag is still open when the slider on another
    // page moves.
    press(picker, 10, 10);
    ASSERT_EQ(inspector.isInteractive(), 1);
    const SbColor dragged = inspector.getValue();
    plui::Page& rgb = show(2);
    harness.slide(rgb, KxAIRgbPage::kRedSlider, 80);
    // The open drag is closed with its own last colour before the slider's change is reported as
    // non-interactive; otherwise the host could take both for one edit.
    ASSERT_EQ(log.finished.size(), 1u);
    EXPECT_EQ(log.finished[0], dragged);
    EXPECT_FLOAT_EQ(log.changed.back()[0], 0.8f);
    EXPECT_EQ(log.interactive.back(), 0);
    EXPECT_EQ(inspector.isInteractive(), 0);
}

TEST_F(KxAIColorInspectorTest, AHiddenTabShowsTheValueWhenSelected) {
    plui::Page& rgb = show(2);
    show(0);
    // Set while the RGB page is hidden; the edit is examined after the tab is selected again and
    // has to read 25 by then.
    inspector.setValue(SbColor(0.25f, 0, 0));
    show(2);
    EXPECT_EQ(shown(rgb, KxAIRgbPage::kRedEdit), "25");
}

// Its window can end and be made again; the pages and the picker come back.
TEST_F(KxAIColorInspectorTest, TheWindowCanBeMadeAgain) {
    show(2);
    inspector.destroy();
    EXPECT_EQ(inspector.sheet().pageCount(), 0);
    ASSERT_TRUE(inspector.Create(KxAIColorInspector::templateId, nullptr));
    ASSERT_EQ(inspector.sheet().pageCount(), 3);
    ASSERT_TRUE(inspector.spectrumPage().picker()->hasContext());
    plui::Page& rgb = show(2);
    // The callbacks were registered before destroy() and are not set again, so the logged change
    // also shows that they outlast the window.
    harness.slide(rgb, KxAIRgbPage::kRedSlider, 20);
    ASSERT_EQ(log.changed.size(), 1u);
    EXPECT_FLOAT_EQ(log.changed[0][0], 0.2f);
}

// Opened under a control of its host, it shows the current value on the
// tab on top.
TEST(KxAIColorInspectorHostTest, ShowingUnderItsHostReloadsTheTabOnTop) {
    plui::testing::Harness harness;
    ASSERT_TRUE(uikitStart());
    {
        KxCDialog host(QbString("assetkit"), nullptr);
        // The RGB page's template is borrowed to give the host a control the inspector can open
        // under.
        ASSERT_TRUE(host.Create(KxAIRgbPage::templateId, nullptr));
        KxAIColorInspector inspector;
        ASSERT_TRUE(inspector.Create(&host, host.child(KxAIRgbPage::kRedEdit), nullptr));
        EXPECT_FALSE(inspector.visible());
        ASSERT_TRUE(inspector.sheet().setActive(2));
        plui::Page& rgb = *inspector.sheet().activePage();
        inspector.setValue(SbColor(0.5f, 0, 0));
        // Plants a text that does not match the colour; ShowInspector() has to overwrite the 7
        // with 50, which proves a reload.
        harness.target(rgb, KxAIRgbPage::kRedEdit).setText("7");
        ASSERT_TRUE(inspector.ShowInspector());
        EXPECT_TRUE(inspector.visible());
        EXPECT_EQ(harness.target(rgb, KxAIRgbPage::kRedEdit).text(), "50");
        // Losing activation closes it, as with a popup.
        inspector.userActivate(false);
        EXPECT_FALSE(inspector.visible());
    }
    uikitStop();
}

}  // namespace
