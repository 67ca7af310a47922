// The preference sheet headless on the real page layouts: the Graphics
// page's renderer choice and force-software box, the World page with and
// without a world, and an accepted sheet reaching the dashboard's view.

#include <playerui/YpPrefSheet.h>

#include <playercore/YpControlPanel.h>
#include <playercore/YpView.h>
#include <playercore/YpWin32PrefPanel.h>

#include <playerbase/YpPrefStore.h>

#include <platformui_testing/Harness.h>
#include <playerbase_testing/MemoryRegistry.h>

#include <gtest/gtest.h>

#include "QuietPlayerView.h"

namespace {

using plat::ui::CheckBox;
using plat::ui::ComboBox;
using plat::ui::PageSheet;
using plat::ui::testing::Harness;

// Gives the sheet a fixed set of renderers with hardware flags that are independent of the
// entries. The page puts AUTO in front, so in its list OpenGL is 1, D3D is 2 and NoRender, when it
// is listed, is 3.
YpRendererList twoRenderers(bool gl, bool d3d) {
    YpRendererList list;
    list.entries = {
        {"OpenGL", "OpenGL Renderer"}, {"D3D", "Direct3D Renderer"}, {"NoRender", "No Renderer"}};
    list.openGLAccelerated = gl;
    list.d3dHardware = d3d;
    return list;
}

// Runs the sheet from `page`, lets `script` look at that page, then
// presses OK (or Cancel).
int runSheet(Harness& h, YpPrefSheet& sheet, int page,
             const std::function<void(YpPrefPage&)>& script, bool ok = true) {
    // The handler has to be registered before run, because run does not return until the modal
    // sheet is closed. It plays the user: the script works on the page first, then one button ends
    // the sheet, and for OK the values are written back before run returns.
    h.onModal([&](plat::ui::Window&, Harness&) {
        script(sheet.page(page));
        if (ok) {
            sheet.sheet().pressOk();
            return int(plat::ui::IDOK);
        }
        sheet.sheet().pressCancel();
        return int(plat::ui::IDCANCEL);
    });
    return sheet.run(page);
}

// The preferences are declared after the registry, so they are created with it in place and
// destroyed before it.
class YpPrefSheetTest : public ::testing::Test {
protected:
    Harness h;
    MemoryRegistry registry;
    YpWin32PrefPanel prefs;
};

// The box can be used when the chosen renderer has hardware behind it: D3D looks at its own flag,
// OpenGL at the other, and AUTO is content with either. Otherwise software is the only
// possibility, so the box is shown checked and disabled.
TEST_F(YpPrefSheetTest, ForceSoftwareFollowsTheRendererAndTheMachine) {
    struct Case {
        const char* name;
        const char* renderer;
        bool gl, d3d;
        bool enabled;
    };
    const Case cases[] = {
        {"D3D without hardware", "D3D", true, false, false},
        {"D3D with hardware", "D3D", false, true, true},
        {"OpenGL accelerated", "OpenGL", true, false, true},
        {"OpenGL in software", "OpenGL", false, true, false},
        {"AUTO with either", "AUTO", false, true, true},
        {"AUTO with neither", "AUTO", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.setRenderer(c.renderer);
        // An accepted sheet from an earlier case leaves 1 here, so the value is reset before each
        // sheet is built.
        prefs.forceSoftwareRendering = 0;
        YpPrefSheet sheet(prefs, nullptr, twoRenderers(c.gl, c.d3d));
        bool enabled = false, shownChecked = false;
        const int result = runSheet(h, sheet, YpPrefSheet::kGraphics, [&](YpPrefPage& page) {
            CheckBox& box = page.control<CheckBox>(1003);
            enabled = box.enabled();
            shownChecked = box.check() == 1;
            // A disabled box is left as it is. It already shows checked while the preference is 0,
            // so a preference still at 0 afterwards proves that the box was not read back.
            if (enabled) box.setCheck(1);
        });
        EXPECT_NE(result, 0);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_TRUE(shownChecked || c.enabled) << "a disabled box shows checked";
        // Only an enabled box is read back.
        EXPECT_EQ(prefs.forceSoftwareRendering, c.enabled ? 1 : 0);
        EXPECT_STREQ(prefs.renderer.getString(), c.renderer);
    }
}

TEST_F(YpPrefSheetTest, TheRendererChangesOnlyWhenAnotherEntryIsChosen) {
    YpPrefSheet sheet(prefs, nullptr, twoRenderers(true, false));
    runSheet(h, sheet, YpPrefSheet::kGraphics, [&](YpPrefPage& page) {
        ComboBox& list = page.control<ComboBox>(1063);
        EXPECT_EQ(list.count(), 3) << "the stand-in renderer is left out";
        EXPECT_EQ(list.current(), 0);
        EXPECT_FALSE(page.control<plat::ui::Window>(1002).visible());
        // The selection moves to D3D and back to the starting entry, and the accepted sheet must
        // leave AUTO in place. What counts is the entry at the end, not that the list was touched.
        list.userSelect(2);
        list.userSelect(0);
    });
    EXPECT_STREQ(prefs.renderer.getString(), "AUTO");

    YpPrefSheet again(prefs, nullptr, twoRenderers(true, false));
    runSheet(h, again, YpPrefSheet::kGraphics,
             [&](YpPrefPage& page) { page.control<ComboBox>(1063).userSelect(1); });
    EXPECT_STREQ(prefs.renderer.getString(), "OpenGL");

    // The stand-in is listed with its error while it is the choice.
    prefs.setRenderer("NoRender");
    YpPrefSheet third(prefs, nullptr, twoRenderers(true, false));
    runSheet(h, third, YpPrefSheet::kGraphics, [&](YpPrefPage& page) {
        // The four entries are AUTO and the three from the list, with NoRender last at index 3.
        EXPECT_EQ(page.control<ComboBox>(1063).count(), 4);
        EXPECT_EQ(page.control<ComboBox>(1063).current(), 3);
        EXPECT_TRUE(page.control<plat::ui::Window>(1002).visible());
    });
}

TEST_F(YpPrefSheetTest, TheWorldPageWorksThroughItsHost) {
    // Without a world the page shows defaults and changes nothing.
    YpPrefSheet bare(prefs, nullptr, {});
    // There is no dashboard behind this sheet, so the click has nowhere to go even though OK is
    // pressed.
    runSheet(h, bare, YpPrefSheet::kWorld, [&](YpPrefPage& page) {
        EXPECT_EQ(page.control<CheckBox>(1016).check(), 0);
        EXPECT_TRUE(page.control<plat::ui::RadioButton>(1020).checked());
        h.click(page, 1016);
    });

    YpControlPanel dashboard(nullptr);
    // This must be set before the sheet runs, because the page disables the headlight box 1017
    // according to it.
    dashboard.getSettings().mayChangeHeadlight = 0;
    YpPrefSheet sheet(prefs, &dashboard, {});
    runSheet(h, sheet, YpPrefSheet::kWorld, [&](YpPrefPage& page) {
        EXPECT_EQ(page.control<CheckBox>(1016).check(), 1);
        EXPECT_FALSE(page.control<CheckBox>(1017).enabled());
        EXPECT_FALSE(page.control<plat::ui::Window>(1024).enabled());
        h.click(page, 1016);
        // The speed field 1024 stays disabled until this choice is made, so the click has to come
        // before the typing.
        h.click(page, 1023);
        EXPECT_TRUE(page.control<plat::ui::Window>(1024).enabled());
        h.type(page, 1024, "2.5");
    });
    // The dashboard is checked after the sheet has closed, when OK has passed the page's values
    // on. The collision box began checked and was clicked once, so it ends at 0.
    EXPECT_EQ(dashboard.getCollision(), 0);
    EXPECT_EQ(dashboard.getSpeedChoice(), 0);
    EXPECT_FLOAT_EQ(dashboard.getCustomSpeed(), 2.5f);
}

TEST_F(YpPrefSheetTest, RadioGroupsMapUnexpectedValues) {
    // Neither 7 for the speakers nor 1 for mute has a button of its own. The page falls back to
    // 1039 and 1038, and OK then stores what those buttons stand for, 1 and 2, although the script
    // clicks neither of them.
    prefs.speakerConfiguration = 7;
    prefs.mute = 1;
    prefs.midiSounds = 0;
    YpPrefSheet sheet(prefs, nullptr, {});
    runSheet(h, sheet, YpPrefSheet::kAudio, [&](YpPrefPage& page) {
        EXPECT_TRUE(page.control<plat::ui::RadioButton>(1039).checked()) << "stereo";
        EXPECT_TRUE(page.control<plat::ui::RadioButton>(1038).checked()) << "never mute";
        EXPECT_TRUE(page.control<plat::ui::Window>(1008).enabled());
        // Switching this box off also disables the speaker choice 1040, and the preference ends at
        // 0.
        h.click(page, 1003);
        EXPECT_FALSE(page.control<plat::ui::Window>(1040).enabled());
        // This is control 1035. Choosing it disables 1008 and stores -1 for the MIDI sounds.
        h.click(page, 1040 - 5);
        EXPECT_FALSE(page.control<plat::ui::Window>(1008).enabled());
    });
    EXPECT_EQ(prefs.spatialize, 0);
    EXPECT_EQ(prefs.speakerConfiguration, 1);
    EXPECT_EQ(prefs.mute, 2);
    EXPECT_EQ(prefs.midiSounds, -1);
}

TEST_F(YpPrefSheetTest, AnAcceptedSheetIsSavedAndReachesTheView) {
    // The sheet and the renderer source are static settings that outlast this test, so both are
    // set back to null at the end.
    YpPrefSheet::install();
    YpPrefSheet::setRendererSource([] { return twoRenderers(true, false); });
    QuietPlayerView view;
    YpControlPanel dashboard(&view);
    dashboard.usePreferences(&prefs);

    // Cancelled: nothing saved, the view hears nothing.
    h.onModal([&](plat::ui::Window& w, Harness&) {
        // The dashboard builds the sheet itself here, so the test reaches it through the modal
        // window it is handed, not through runSheet.
        static_cast<PageSheet&>(w).pressCancel();
        return int(plat::ui::IDCANCEL);
    });
    dashboard.editPreferences(YpPrefSheet::kAdvanced);
    EXPECT_EQ(view.changed, nullptr);
    // The starting value is arbitrary and merely differs from the 1 that is stored later.
    uint32_t stored = 99;
    EXPECT_FALSE(registry.store.getDWord(YpWin32Prefs::kKey, "showConsoleType", &stored));

    h.onModal([&](plat::ui::Window& w, Harness& hh) {
        auto& sheet = static_cast<PageSheet&>(w);
        // The active page is the one editPreferences was asked to open.
        hh.click(*sheet.activePage(), 1005);
        sheet.pressOk();
        return int(plat::ui::IDOK);
    });
    dashboard.editPreferences(YpPrefSheet::kAdvanced);
    // The view is told about the very object the dashboard uses, not a copy.
    EXPECT_EQ(view.changed, &prefs);
    EXPECT_EQ(prefs.showConsoleType, 1);
    EXPECT_TRUE(registry.store.getDWord(YpWin32Prefs::kKey, "showConsoleType", &stored));
    EXPECT_EQ(stored, 1u);
    YpWin32PrefPanel::setSheet(nullptr);
    YpPrefSheet::setRendererSource(nullptr);
}

}  // namespace
