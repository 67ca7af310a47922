/*
 * Drives the appearance inspector, its palette and custom pages and the bar that holds it, through
 * simulated clicks, keys and direct calls. A test gives assets real colour and url fields,
 * activates the window with a list of elements, makes a change and reads the fields back through
 * the property table, so the result is checked where it lands. Activating is what makes the window
 * look at its elements, so a field changed behind its back needs another activate. The dirty flag
 * is static and shared by the inspectors, and carries over from one test to the next.
 */
#include "AppearanceDocFixture.h"

#include <assetkit/KxAIAppearanceBar.h>
#include <assetkit/KxAICustomMaterialDialog.h>
#include <assetkit/KxAIPaletteDialog.h>
#include <assetkit/KxAISetAppearanceCmd.h>
#include <assetkit/KxAppearanceWindow.h>
#include <gtest/gtest.h>
#include <platformui/Controls.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFColor.h>

#include <deque>
#include <string>

namespace {

namespace plui = plat::ui;
using A = KxAppearance;
using List = QbLinkedListOf<KxSelectableElement*>;

// Serves both as the directory given to each window and as the start of the grain texture's url.
const std::string kInspectorPalettes = shippedPalettes();

// Storage for the fields of one asset. The property table is given pointers into it, so it must
// stay at the same address while the asset is in use.
struct InspectorLook {
    SoSFColor diffuse;
    SoSFColor specular;
    SoMFString url;
};

// A document whose 3D view counts the times it got the keyboard back.
class FocusDoc : public KxTestDocServices {
public:
    void focusViewer() override { ++focused; }
    int focused = 0;
};

// An application that answers with whatever document and meta manager the test has put in. It does
// not own them, and a null meta means there is no active document to inspect.
class FocusApp : public KxApp {
public:
    FocusApp() : KxApp(std::string("/nowhere/dev/build/bin/program")) {}
    KxDocServices* getActiveDoc() override { return doc; }
    KxMetaMgr* getActiveMetaMgr() override { return meta; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
    KxDocServices* doc = nullptr;
    KxMetaMgr* meta = nullptr;
};

class RecordingMain : public plui::Window {
public:
    std::vector<plui::ControlId> commands;

protected:
    // Reporting the command as handled keeps it from being passed on, and the list shows exactly
    // which ones arrived and in what order.
    bool onCommand(plui::ControlId id, int) override {
        commands.push_back(id);
        return true;
    }
};

// A url asset whose diffuse colour may not be changed.
class FixedColourUrlAsset : public KxTestUrlAsset {
public:
    using KxTestUrlAsset::KxTestUrlAsset;
    // The other attributes stay changeable, so a specular change can still go through on an asset
    // whose diffuse colour is fixed.
    int okToChange(Attributes a) const override { return a == ATTR_COLOR ? 0 : 1; }
};

class KxAppearanceInspectorTest : public AppearanceDocFixture {
protected:
    void TearDown() override {
        // The app points at the fixture's meta manager, so it goes before the base class takes the
        // document down.
        focusApp.reset();
        AppearanceDocFixture::TearDown();
    }
    // An asset with a diffuse and a specular colour, and a url when asked.
    KxAsset* lookLeaf(const SbColor& diffuse, bool withUrl = false) {
        // The two helpers return different pointer types, and the conditional needs one common
        // type, hence the cast.
        return dress(withUrl ? static_cast<KxAsset*>(urlAsset()) : leaf(), diffuse, withUrl);
    }
    // Gives an asset its own set of fields and enters them in its property table under the names
    // the inspector looks for. It is separate from lookLeaf so that a test can dress an asset it
    // has built itself. The url entry is added only on request; without it the asset cannot take a
    // texture.
    KxAsset* dress(KxAsset* asset, const SbColor& diffuse, bool withUrl) {
        InspectorLook& f = fields.emplace_back();
        f.diffuse.setValue(diffuse);
        f.specular.setValue(SbColor(0.5f, 0.5f, 0.5f));
        KxPropertyTable& table = asset->getPropertyTable();
        table.addEntry(QbString("diffuseColor"), &f.diffuse);
        table.addEntry(QbString("specularColor"), &f.specular);
        if (withUrl) table.addEntry(QbString("url"), &f.url);
        return asset;
    }
    // The shipped grain image as the asset's texture.
    static void showGrain(KxAsset* asset) {
        // Sets the first value of the url field, so the asset must have been dressed with a url.
        asset->getPropertyTable().set1Value(
            QbString("url"), 0,
            SbString(("file://" + kInspectorPalettes + "/textures/grain.png").c_str()));
    }
    // Reads from the asset's property table and not from the window, so it shows what a change
    // really wrote.
    static SbColor specularOf(KxAsset* asset) {
        SbColor c;
        asset->getPropertyTable().getValue(QbString("specularColor"), c);
        return c;
    }
    static SbColor diffuseOf(KxAsset* asset) {
        SbColor c;
        asset->getPropertyTable().getValue(QbString("diffuseColor"), c);
        return c;
    }
    // The app whose active document is the fixture's.
    void withActiveDocument(bool active) {
        // The fixture's own app is destroyed before the replacement is made, so two applications
        // do not exist side by side.
        app.reset();
        focusApp = std::make_unique<FocusApp>();
        focusApp->doc = &focusDoc;
        focusApp->meta = active ? &meta : nullptr;
    }
    // The character is passed on as given, so a test can send both the upper and the lower case
    // form.
    static plui::KeyEvent ctrlKey(uint32_t ch) {
        plui::KeyEvent e;
        e.key = plui::Key::Char;
        e.ch = ch;
        e.mods.ctrl = true;
        return e;
    }

    // A deque keeps its existing elements in place when one is added at the end. A vector could
    // move them and leave the property tables with dangling pointers.
    std::deque<InspectorLook> fields;
    FocusDoc focusDoc;
    std::unique_ptr<FocusApp> focusApp;
};

TEST_F(KxAppearanceInspectorTest, NoDocumentOrNoElement) {
    KxAppearanceInspector window(kInspectorPalettes);
    // Without a meta manager the window is not even live. With one but no elements, as below, it
    // is live and active but shows the blank page with both radio buttons disabled.
    window.activate(nullptr, List());
    EXPECT_FALSE(window.live());
    EXPECT_FALSE(window.isActive());

    window.activate(&meta, List());
    ASSERT_TRUE(window.live());
    EXPECT_TRUE(window.isActive());
    EXPECT_EQ(window.getStatusText(), "Nothing selected");
    EXPECT_FALSE(window.isPaletteAvailable());
    EXPECT_FALSE(window.isCustomAvailable());
    EXPECT_FALSE(window.control<plui::Window>(KxAppearanceInspector::kPaletteRadio).enabled());
    EXPECT_FALSE(window.control<plui::Window>(KxAppearanceInspector::kCustomRadio).enabled());
    EXPECT_EQ(window.getPageHost().GetActiveIndex(), KxAppearanceInspector::BlankPage);
    EXPECT_EQ(window.control<plui::Window>(KxAppearanceInspector::kStatus).text(),
              "Nothing selected");

    window.deactivate();
    EXPECT_FALSE(window.isActive());
    EXPECT_EQ(window.getStatusText(), "");
}

TEST_F(KxAppearanceInspectorTest, MixedKindsAndPageChoice) {
    KxAsset* box = lookLeaf(SbColor(1, 0, 0));
    List mixed;
    mixed.append(box);
    // An effect next to an asset makes the selection mixed, which the window refuses with a
    // message of its own.
    mixed.append(effect(box));
    KxAppearanceInspector window(kInspectorPalettes);
    window.activate(&meta, mixed);
    EXPECT_EQ(window.getStatusText(), "Assets and effects cannot be changed together.");

    // A look made on the custom page opens that page again.
    A custom;
    custom.setPage(A::CUSTOM_PAGE);
    // The page is remembered in the element's record, so it has to be applied before the window is
    // activated.
    custom.applyAppearancePrefs(box);
    List one;
    one.append(box);
    window.activate(&meta, one);
    ASSERT_TRUE(window.isPaletteAvailable());
    ASSERT_TRUE(window.isCustomAvailable());
    EXPECT_EQ(window.getPageChoice(), KxAppearanceInspector::CustomPage);
    EXPECT_EQ(window.getPageHost().GetActiveIndex(), KxAppearanceInspector::CustomPage);
    EXPECT_EQ(KxAIInspector::isDirty(), 1);

    // The radio buttons switch pages.
    harness.click(window, KxAppearanceInspector::kPaletteRadio);
    EXPECT_EQ(window.getPageHost().GetActiveIndex(), KxAppearanceInspector::PalettePage);
}

TEST_F(KxAppearanceInspectorTest, PalettePickIsOneUndoableStep) {
    KxAsset* box = lookLeaf(SbColor(1, 1, 1));
    KxAsset* ball = lookLeaf(SbColor(0, 1, 0));
    List both;
    both.append(box);
    both.append(ball);
    KxAppearanceInspector window(kInspectorPalettes);
    window.activate(&meta, both);
    // Neither asset has a record naming a page, so the window falls back to the palette.
    ASSERT_EQ(window.getPageHost().GetActiveIndex(), KxAppearanceInspector::PalettePage);

    KxAIPaletteDialog& palette = window.getPalettePage();
    plui::MouseEvent press;
    press.action = plui::MouseAction::LeftDown;
    // A point just inside the top left corner falls on the first item, which is why item 0 is
    // expected to be selected below.
    press.at = {1, 1};
    palette.area()->userMouse(press);
    const SbColor picked = palette.getPickedAppearance().getDiffuseColor();
    EXPECT_TRUE(diffuseOf(box) == picked);
    EXPECT_TRUE(diffuseOf(ball) == picked);
    // The window inspected the elements again and shows the pick.
    EXPECT_EQ(kxUtf8(window.getAppearance().getPaletteName()), "Blue metal");
    EXPECT_EQ(palette.getSelectedItem(), 0);
    // Applying a pick makes the window refresh its own controls. The ignore state has to be back
    // at 0 afterwards, or later clicks would be dropped.
    EXPECT_EQ(window.ignoringCallbacks(), 0);

    // Set-appearance commands, all undone by one step.
    ASSERT_GT(cmds.getNumExecuted(), 0u);
    // The number of commands is left open and just their type is checked; what matters is that a
    // single undo takes them all back.
    for (uint32_t i = 0; i < cmds.getNumExecuted(); ++i)
        EXPECT_NE(dynamic_cast<KxAISetAppearanceCmd*>(cmds.getExecuted(i)), nullptr) << i;
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    // The two assets began with different colours, so restoring each one shows that the old values
    // are kept per element.
    EXPECT_TRUE(diffuseOf(box) == SbColor(1, 1, 1));
    EXPECT_TRUE(diffuseOf(ball) == SbColor(0, 1, 0));
}

TEST_F(KxAppearanceInspectorTest, BlackDiffuseOnATexture) {
    KxAsset* box = lookLeaf(SbColor(1, 1, 1), true);
    showGrain(box);
    List one;
    one.append(box);
    KxAppearanceInspector window(kInspectorPalettes);
    window.activate(&meta, one);

    // Only the diffuse colour is set, so this is a partial change on top of an existing texture,
    // and black is written as 0.001 per channel.
    A black;
    black.setDiffuseColor(SbColor(0, 0, 0));
    window.setAppearance(black);
    EXPECT_TRUE(diffuseOf(box) == SbColor(0.001f, 0.001f, 0.001f));

    // The elements' own black diffuse colour is lifted too when a change
    // leaves it alone; a callback without a window does nothing.
    fields.front().diffuse.setValue(SbColor(0, 0, 0));
    // The field was set directly, so the window has to inspect the asset again before it knows
    // that the colour is black.
    window.activate(&meta, one);
    A shiny;
    shiny.setSpecularColor(SbColor(1, 1, 1));
    KxAppearanceInspector::setAppearanceCB(nullptr, shiny);
    EXPECT_TRUE(diffuseOf(box) == SbColor(0, 0, 0));
    KxAppearanceInspector::setAppearanceCB(&window, shiny);
    // The change carries just a specular colour, yet the diffuse goes from 0 to 0.001 along with
    // it.
    EXPECT_TRUE(diffuseOf(box) == SbColor(0.001f, 0.001f, 0.001f));
    EXPECT_TRUE(specularOf(box) == SbColor(1, 1, 1));
}

// The elements' black diffuse colour that may not be lifted is only warned
// about; the rest of the change goes through.
TEST_F(KxAppearanceInspectorTest, BlackDiffuseThatMayNotChangeIsWarnedAbout) {
    // Built by hand because the fixture's helper makes the plain url asset, whose colour may
    // change. It then gets the same fields and texture as the others.
    auto* box = new FixedColourUrlAsset(&meta);
    box->genVrml();
    assets.addAsset(box, 0, 0);
    dress(box, SbColor(0, 0, 0), true);
    showGrain(box);
    List one;
    one.append(box);
    KxAppearanceInspector window(kInspectorPalettes);
    window.activate(&meta, one);
    // The rest of the test depends on this: were the diffuse colour changeable, it would be lifted
    // and no warning would appear.
    ASSERT_EQ(window.getAppearance().getChangeableFlags() & A::DiffuseColorSet, 0u);

    A shiny;
    shiny.setSpecularColor(SbColor(1, 1, 1));
    // Capturing starts after the activation, so the warning found must come from setAppearance.
    testing::internal::CaptureStderr();
    window.setAppearance(shiny);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("AP: Cannot change black diffuseColor on texture.\n"), std::string::npos)
        << err;
    EXPECT_TRUE(diffuseOf(box) == SbColor(0, 0, 0));
    EXPECT_TRUE(specularOf(box) == SbColor(1, 1, 1));
}

TEST_F(KxAppearanceInspectorTest, KeysReachTheMainWindowOrTheViewer) {
    // Return hands the keyboard to the active document's viewer, so the app must have one.
    withActiveDocument(true);
    RecordingMain main;
    std::vector<plui::Accelerator> entries;
    // Both keys are in the main window's table, so the table alone does not explain why one
    // reaches it and the other does not.
    for (auto [ch, command] : {std::pair{uint32_t('Z'), 57643}, std::pair{uint32_t('C'), 57634}}) {
        plui::Accelerator a;
        a.key = plui::Key::Char;
        a.ch = ch;
        a.mods.ctrl = true;
        a.command = command;
        entries.push_back(a);
    }
    plui::AccelTable table(entries);
    plui::KeyRouter::setMain(&main, &table);

    KxAsset* box = lookLeaf(SbColor(1, 1, 1));
    List one;
    one.append(box);
    KxAppearanceInspector window(kInspectorPalettes);
    window.activate(&meta, one);
    harness.click(window, KxAppearanceInspector::kCustomRadio);
    KxAICustomMaterialDialog& custom = window.getCustomPage();
    // With the focus in an edit field, Ctrl+Z still goes to the main window as a command, while
    // Ctrl+C stays with the field in either case of the letter. The main window therefore records
    // one command, and the field keeps the focus.
    custom.child(KxAICustomMaterialDialog::kShinEdit)->setFocus();

    EXPECT_TRUE(window.userKey(ctrlKey('Z')));
    window.userKey(ctrlKey('C'));
    window.userKey(ctrlKey('c'));
    EXPECT_EQ(main.commands, std::vector<plui::ControlId>{57643});
    EXPECT_TRUE(custom.child(KxAICustomMaterialDialog::kShinEdit)->hasFocus());

    plui::KeyEvent enter;
    enter.key = plui::Key::Return;
    window.userKey(enter);
    EXPECT_EQ(focusDoc.focused, 1);
}

TEST_F(KxAppearanceInspectorTest, BarOpensAndToggles) {
    withActiveDocument(false);
    // No window for the bar yet: open does nothing.
    KxAIInspector unmade;
    unmade.open();
    // A bar that was never created has no inspector and reports that it ignores callbacks, so
    // calls on it have to cope with the missing window.
    EXPECT_EQ(unmade.getInspector(), nullptr);
    EXPECT_FALSE(unmade.isActive());
    EXPECT_TRUE(unmade.ignoringCallbacks());
    unmade.setDirty(1);
    // The dirty flag is cleared even though there is nothing to draw. This also gives the later
    // check for 1 a known starting point.
    unmade.redrawIfDirty();
    EXPECT_EQ(KxAIInspector::isDirty(), 0);

    KxCDialog frame(QbString("assetkit"), nullptr);
    ASSERT_TRUE(frame.Create(KxAppearanceInspector::kBlankTemplate, nullptr));
    KxAIInspector bar;
    ASSERT_TRUE(bar.Create(&frame));
    // Hidden first, so that the toggle below has a closed bar to open. Toggle is told the current
    // state and switches to the opposite one.
    bar.hideDialogBar();
    // Without a document the toggle opens an inactive inspector.
    bar.toggle(bar.isOpen());
    ASSERT_NE(bar.getInspector(), nullptr);
    EXPECT_TRUE(bar.isOpen());
    EXPECT_FALSE(bar.isActive());
    EXPECT_FALSE(bar.ignoringCallbacks());
    // The flag was 0 before the bar was made, so creating or opening it has marked it dirty again.
    EXPECT_EQ(KxAIInspector::isDirty(), 1);
    bar.toggle(bar.isOpen());
    EXPECT_FALSE(bar.isOpen());

    // Elements given to a hidden bar show it first.
    KxAsset* box = lookLeaf(SbColor(1, 0, 0));
    List one;
    one.append(box);
    bar.activate(&meta, one);
    EXPECT_TRUE(bar.isOpen());
    EXPECT_TRUE(bar.isActive());
    EXPECT_TRUE(bar.getInspector()->isPaletteAvailable());

    // With a document the toggle inspects its selection.
    bar.close();
    withActiveDocument(true);
    // The toggle takes its elements from the active document's selection, so both must be in place
    // before the bar is opened.
    select({box});
    bar.toggle(bar.isOpen());
    EXPECT_TRUE(bar.isActive());
}

}  // namespace
