/*
 * Drives the properties dialog in both of its modes, the docked inspector and the separate window
 * per element, through simulated clicks and keys. The fixture puts a properties manager of its own
 * on the document, writes a small resource module to a scratch folder and makes a main window with
 * a canvas and accelerators. Each test then changes the selection and reads back the name field,
 * the title, the command history or the commands the main window got. The inspector sheet, the
 * placeholder pages and the focus callback are shared statics, so TearDown has to give back what
 * SetUp installed.
 */
#include <app/KxPropertiesDialog.h>
#include <app/KxPropertiesMgr.h>
#include <app/KxPropertyBar.h>

#include <basics/QbString.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxWire.h>
#include <gtest/gtest.h>
#include <managers/KxCDialog.h>
#include <managers/KxCPropertyPage.h>
#include <managers/KxCPropertySheet.h>
#include <platformui/AccelTable.h>
#include <platformui_testing/Harness.h>
#include <uikit/uikit.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An effect with one page of the test module in the inspector and in its
// own window. The pages outlive the effect, as the sheets that show them
// may.
class PropsDlgEffect : public KxTestEffect {
public:
    using Pages = std::vector<std::unique_ptr<KxCPropertyPage>>;
    // The page store is held by reference and belongs to the fixture, so it has to exist before
    // the effect does and stay until the sheets are gone.
    PropsDlgEffect(KxMetaMgr* meta, Pages& store) : KxTestEffect(meta, 1), made(store) {}
    QbString getDefaultName() const override { return QbString("Spin 1"); }
    QbString getDllName() const override { return QbString("kxpropsdlg"); }
    void addPropertyInspectorPages(KxMetaMgr*, KxCPropertySheet* sheet) override {
        // Each call makes a fresh page and passes the sheet a raw pointer. Earlier pages stay in
        // the store, so a sheet that still shows one keeps a valid pointer.
        made.push_back(std::make_unique<KxCPropertyPage>(QbString("kxpropsdlg"), 300u, 1u));
        sheet->AddPropertyPage(made.back().get());
    }
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        // Both modes get the same kind of page but separate objects, so the inspector and an
        // element's own window do not share one page.
        addPropertyInspectorPages(meta, sheet);
    }
    Pages& made;
};

class PropsDlgApp : public KxTestApp {
public:
    PropsDlgApp(const std::string& program, KxMetaMgr* m) : KxTestApp(program), meta(m) {}
    // The one document of the test is always the active one, whichever window has the focus.
    KxMetaMgr* getActiveMetaMgr() override { return meta; }
    KxMetaMgr* meta;
};

// The main window: records the commands it receives.
class PropsDlgFrame : public KxCDialog {
public:
    PropsDlgFrame() : KxCDialog(QbString("kxpropsdlg"), nullptr) {}
    std::vector<int> commands;

protected:
    bool onCommand(plat::ui::ControlId id, int code) override {
        // Recorded before the base class handles it, so the list shows each command that arrived,
        // whatever the base makes of it.
        commands.push_back(id);
        return KxCDialog::onCommand(id, code);
    }
};

class KxPropertiesDialogTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        // The real properties manager stands for the document's.
        meta.removeMgr(&properties);
        // Made only after the base fixture's manager has left the document. TearDown goes the
        // other way: it destroys this one first and then puts the base's back.
        pages = std::make_unique<KxPropertiesMgr>(&meta);
        app = std::make_unique<PropsDlgApp>("/nowhere/dev/build/bin/program", &meta);
        // Template 300 is the page that the effects and all three placeholders name; 310 is the
        // main window, whose canvas 311 later serves as the viewer.
        scratch.write("kxpropsdlg/ENU.ui",
                      "dialog 300 page \"Page\" 0 0 120 60 font \"MS Sans Serif\" 8\n"
                      "  edit 301 4 4 60 12 tab\n"
                      "end\n"
                      "dialog 310 dialog \"Frame\" 0 0 300 260 font \"MS Sans Serif\" 8\n"
                      "  canvas 311 0 0 100 100 tab\n"
                      "end\n");
        scratch.write("kxpropsdlg/ENU.strings", "1\tPages\n");
        // The scratch folder has to be a resource root before the modules are registered below,
        // because kxpropsdlg exists only there.
        plat::ui::ResourceStore::instance().addRoot(scratch.path());
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        for (const char* module : {"kxpropsdlg", "tarnel", "file", "selection"})
            ASSERT_TRUE(KxResourceMgr::Register(QbString(module))) << module;
        KxResourceMgr::SetDefault(QbString("tarnel"));
        ASSERT_TRUE(uikitStart());
        KxPropertiesMgr::setPlaceholderPages(&noSelection, &noProperties, &multiSelection);
        // Needs template 310, so it comes after the resources are registered.
        ASSERT_TRUE(frame.Create(310u, nullptr));
        frame.show(true);
        // Makes the frame the target of accelerators pressed in other windows; the Ctrl+S check
        // depends on this.
        plat::ui::KeyRouter::setMain(&frame, &accelerators);
        viewer = frame.child(311);
        // The dialog asks this callback where to send the keyboard after Return. It captures the
        // fixture, so TearDown replaces it with one that returns null.
        KxPropertiesDialog::viewerForFocus() = [this] { return viewer; };
    }
    void TearDown() override {
        // The windows go first, while the manager and the pages they show still exist, and the
        // inspector bar goes before the sheet it displays is deleted.
        KxPropertiesDialog::closeSheetDialogs(&meta);
        inspector.reset();
        // The inspector sheet is reached through a static and no member here owns it, so it is
        // deleted by hand. The release that follows keeps the next test from starting with this
        // one's sheet.
        delete KxPropertiesMgr::getPropertyInspector();
        KxPropertiesMgr::releasePropertyInspector();
        // The placeholder pages are members of this fixture, so the static pointers to them must
        // be cleared before the fixture is destroyed.
        KxPropertiesMgr::setPlaceholderPages(nullptr, nullptr, nullptr);
        plat::ui::KeyRouter::setMain(nullptr, nullptr);
        KxPropertiesDialog::viewerForFocus() = [] { return nullptr; };
        uikitStop();
        cmds.clear();
        pages.reset();
        meta.addMgr(&properties);
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }
    // Makes an effect that has pages and adds it to the document; its pages end up in pageStore,
    // not in the effect.
    PropsDlgEffect* pagedEffect() {
        auto* e = new PropsDlgEffect(&meta, pageStore);
        effects.addEffect(e, 0);
        return e;
    }
    // Returns the dialog of a shown inspector on the active document. Showing the bar is what
    // makes the dialog, so getDialog() is asked only after show(). The checks are EXPECT because
    // ASSERT works only in functions returning void.
    KxPropertiesDialog& openInspector() {
        inspector = std::make_unique<KxInspector>(QbString("tarnel"), 137u, 61459u);
        EXPECT_TRUE(inspector->Create(&frame));
        inspector->setDocActive(true, &meta);
        inspector->show();
        EXPECT_NE(inspector->getDialog(), nullptr);
        return *inspector->getDialog();
    }
    static plat::ui::EditBox& nameField(KxPropertiesDialog& d) {
        return d.control<plat::ui::EditBox>(KxPropertiesDialog::kNameEdit);
    }

    // Declared first, so it is destroyed after the fixture's other members, among them the
    // manager, the inspector and the windows that may still point to its pages.
    PropsDlgEffect::Pages pageStore;
    std::unique_ptr<KxPropertiesMgr> pages;
    // Stands before the frame so that it is in place when that window is constructed and outlives
    // it.
    plat::ui::testing::Harness harness;
    PropsDlgFrame frame;
    // Two Ctrl combinations: S stands for command 57603 and C for 57634. The second is there to
    // show that a sheet window does not pass it on.
    plat::ui::AccelTable accelerators{{{plat::ui::Key::Char, 'S', {false, true, false}, 57603},
                                       {plat::ui::Key::Char, 'C', {false, true, false}, 57634}}};
    plat::ui::Window* viewer = nullptr;
    std::unique_ptr<KxInspector> inspector;
    KxCPropertyPage noSelection{QbString("kxpropsdlg"), 300u, 1u},
        noProperties{QbString("kxpropsdlg"), 300u, 1u},
        multiSelection{QbString("kxpropsdlg"), 300u, 1u};
};

// Walks one dialog through two elements, one effect, an asset and a wire, checking the name field
// and title after each selection.
TEST_F(KxPropertiesDialogTest, InspectorNamesTheOneSelectedElementAndRenamesIt) {
    KxPropertiesDialog& dialog = openInspector();
    PropsDlgEffect* spin = pagedEffect();
    KxTestEffect* other = effect();
    KxTestLeaf* asset = leaf();

    select({spin, other});
    EXPECT_EQ(nameField(dialog).text(), "");
    EXPECT_FALSE(nameField(dialog).enabled());
    EXPECT_EQ(dialog.getTitleText(), "");
    // Baseline for the history: it must be unchanged after the refused rename and exactly one
    // higher after the accepted one.
    const uint32_t before = cmds.getNumExecuted();
    // An apply arriving all the same renames nothing.
    nameField(dialog).setText("Nobody");
    // Sent straight to the dialog, because the field is disabled and the refusal has to come from
    // the handler, not from the control.
    dialog.command(KxPropertiesDialog::kNameEdit, plat::ui::code::Apply);
    EXPECT_EQ(cmds.getNumExecuted(), before) << "two elements: no rename";

    select({spin});
    EXPECT_TRUE(nameField(dialog).enabled());
    EXPECT_EQ(dialog.getTitleText(), "Spin 1 Effect");
    harness.type(dialog, KxPropertiesDialog::kNameEdit, "Whirl");
    // Return applies the typed text and also moves the focus, which is checked further down.
    harness.key(dialog, KxPropertiesDialog::kNameEdit, plat::ui::Key::Return);
    EXPECT_EQ(std::string(QbCharString(spin->getName())), "Whirl");
    ASSERT_EQ(cmds.getNumExecuted(), before + 1);
    // Goes through the whole history, adding 1 for each command with that name, so a second rename
    // anywhere would make the sum 2.
    int renames = 0;
    for (uint32_t i = 0; i < cmds.getNumExecuted(); ++i)
        renames += cmds.getExecuted(i)->getID().getString() == QbString("SetElementName");
    EXPECT_EQ(renames, 1) << "one undo step, named SetElementName";
    EXPECT_TRUE(viewer->hasFocus()) << "Return hands the keyboard to the 3D view";
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(std::string(QbCharString(spin->getName())), "Spin 1");
    // Nothing is selected again after the undo; the dialog has to notice the name change by
    // itself.
    EXPECT_EQ(nameField(dialog).text(), "Spin 1") << "the field follows the element";

    select({asset});
    EXPECT_TRUE(nameField(dialog).enabled());
    // The leaf's own name is not fixed by this test, so only the kind is looked for within the
    // title.
    EXPECT_NE(dialog.getTitleText().find("Asset"), std::string::npos) << dialog.getTitleText();

    // A wire has a name but no kind, and cannot be renamed here.
    auto* wire =
        new KxWire(&meta, spin, static_cast<uint32_t>(spin->findOutputIndex(QbString("done"))),
                   other, static_cast<uint32_t>(other->findInputIndex(QbString("start"))));
    // The wire runs from the "done" output of one effect to the "start" input of the other, and
    // must be in the effects manager before it can be selected.
    ASSERT_TRUE(effects.addWire(wire, 1));
    select({wire});
    EXPECT_EQ(dialog.getTitleText(), std::string(QbCharString(wire->getDefaultName())));
    EXPECT_FALSE(nameField(dialog).enabled());
}

// Follows one element window from the open button through hiding, reopening and key routing to the
// deletion of its element.
TEST_F(KxPropertiesDialogTest, OpenButtonShowsOneWindowPerElementAndDeletionHidesIt) {
    KxPropertiesDialog& dialog = openInspector();
    PropsDlgEffect* spin = pagedEffect();
    PropsDlgEffect* other = pagedEffect();
    select({spin});
    ASSERT_TRUE(dialog.canOpenSheet());
    harness.click(dialog, KxPropertiesDialog::kOpenButton);
    // Windows are looked up by document and element number. The number is read while the effect
    // exists, as the effect is deleted later in the test.
    const unsigned long id = spin->getId()->getIdNum();
    KxPropertiesDialog* sheet = KxPropertiesDialog::findSheetDialog(&meta, id);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->visible());
    // The same class serves both modes, so the flag is what tells this window from the docked
    // inspector.
    EXPECT_FALSE(sheet->isInspectorMode());
    EXPECT_EQ(nameField(*sheet).text(), "Spin 1");
    EXPECT_EQ(sheet->getTitleText(), "Spin 1 Effect");

    // Open and visible: nothing new. Hidden: the same window comes back.
    harness.click(dialog, KxPropertiesDialog::kOpenButton);
    EXPECT_EQ(KxPropertiesDialog::findSheetDialog(&meta, id), sheet);
    // Hiding does not discard the window: the next click has to bring back this same object, not
    // make a second one.
    sheet->show(false);
    harness.click(dialog, KxPropertiesDialog::kOpenButton);
    EXPECT_EQ(KxPropertiesDialog::findSheetDialog(&meta, id), sheet);
    EXPECT_TRUE(sheet->visible());

    // Ctrl+S goes to the main window's accelerators, Ctrl+C stays.
    for (const char letter : {'S', 'C'}) {
        plat::ui::KeyEvent press;
        press.key = plat::ui::Key::Char;
        press.ch = static_cast<uint32_t>(letter);
        press.mods.ctrl = true;
        // The key goes to the sheet window, not to the frame, so only what the sheet passes on can
        // show up in the frame's list.
        sheet->userKey(press);
    }
    // An exact match: 57603 once, and no 57634 from Ctrl+C.
    EXPECT_EQ(frame.commands, std::vector<int>{57603});

    // Another element going leaves the window; its own element hides it.
    effects.deleteEffect(other, 1);
    EXPECT_TRUE(sheet->visible());
    // The selection is emptied first, so that the window is seen to react to the deletion and not
    // to a change of selection.
    select({});
    effects.deleteEffect(spin, 1);
    EXPECT_FALSE(sheet->visible());
}

// Uses the bar without openInspector(), because the moment at which the dialog is made is itself
// under test.
TEST_F(KxPropertiesDialogTest, InspectorBarMakesItsDialogOnceAndFollowsDocuments) {
    inspector = std::make_unique<KxInspector>(QbString("tarnel"), 137u, 61459u);
    ASSERT_TRUE(inspector->Create(&frame));
    EXPECT_FALSE(inspector->isShown());
    inspector->toggle();
    ASSERT_NE(inspector->getDialog(), nullptr) << "the first toggle makes the dialog";
    EXPECT_TRUE(inspector->isShown());
    KxPropertiesDialog* made = inspector->getDialog();
    inspector->toggle();
    EXPECT_FALSE(inspector->isShown());
    inspector->toggle();
    // Off and on again must give the same dialog, not a new one.
    EXPECT_EQ(inspector->getDialog(), made);

    select({pagedEffect()});
    inspector->hide();
    inspector->setDocActive(true, &meta);
    EXPECT_FALSE(inspector->isShown()) << "activating a document keeps a hidden bar hidden";
    // The sheet was filled for the selected effect although the bar is hidden, so showing the bar
    // later needs no new selection.
    ASSERT_GT(KxPropertiesMgr::getPropertyInspector()->pageCount(), 0);
    inspector->setDocActive(false, &meta);
    EXPECT_EQ(KxPropertiesMgr::getPropertyInspector()->pageCount(), 0)
        << "leaving a document empties the inspector even while hidden";
}

}  // namespace
