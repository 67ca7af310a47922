/*
 * Checks that dialogs, property pages and property sheets load from the module they were
 * constructed with, whichever module is current, and that the previous one is current again
 * afterwards. It also follows a page's help id up to the dialog around its sheet, and Ctrl
 * shortcuts from a sheet or dialog to the main window. The fixture writes a small module "kxpages"
 * into a scratch directory and makes "tarnel" the default. Two tests without the fixture cover the
 * forwarding predicate alone and templates after a language switch.
 */
#include <managers/KxCDialog.h>
#include <managers/KxCPropertyPage.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxResourceMgr.h>
#include <platformui/AccelTable.h>
#include <platformui_testing/Harness.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cstdio>

using plat::ui::testing::Harness;

namespace {

// A page that records which module was current while it loaded.
class RecordingPage : public KxCPropertyPage {
public:
    RecordingPage(const char* module, unsigned int templateId, unsigned int captionId = 0)
        : KxCPropertyPage(QbString(module), templateId, captionId) {}
    std::string currentAtInit;

protected:
    // The first load of the controls runs inside the base's initialisation.
    void exchange(plat::ui::Exchange& dx) override {
        // Saving passes and later loads are ignored, so the value from the first load stays.
        // "none" also counts as recorded, because it is not empty.
        if (dx.saving() || !currentAtInit.empty()) return;
        auto current = plat::ui::ResourceStore::current();
        currentAtInit = current ? current->name() : "none";
    }
};

// Records the ids of the commands that reach it, in order, so a test can see which keys were
// forwarded and which were not.
class MainWindow : public plat::ui::Window {
public:
    std::vector<plat::ui::ControlId> commands;

protected:
    bool onCommand(plat::ui::ControlId id, int) override {
        commands.push_back(id);
        return true;
    }
};

// A Ctrl key event; `ch` stays 0 for keys that have no character, such as Delete.
plat::ui::KeyEvent ctrlKey(plat::ui::Key key, uint32_t ch = 0) {
    plat::ui::KeyEvent e;
    e.key = key;
    e.ch = ch;
    e.mods.ctrl = true;
    return e;
}

class KxDialogBasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.write("kxpages/ENU.strings", "5\tFirst page\n");
        scratch.write("kxpages/ENU.ui",
                      "dialog 300 page \"First\" 0 0 120 60 font \"MS Sans Serif\" 8\n"
                      "  edit 301 4 4 60 12 tab\n"
                      "end\n"
                      "dialog 310 dialog \"Host\" 0 0 200 120 font \"MS Sans Serif\" 8\n"
                      "  push 2 \"Cancel\" 150 100 40 14 tab\n"
                      "end\n");
        // The scratch root has to be known before the loop below registers "kxpages", which exists
        // nowhere but in the files just written.
        plat::ui::ResourceStore::instance().addRoot(scratch.path());
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        for (const char* m : {"tarnel", "file", "kxpages"})
            ASSERT_TRUE(KxResourceMgr::Register(QbString(m))) << m;
        // The tests load from "file" and "kxpages", so finding "tarnel" current afterwards proves
        // that the module was put back.
        KxResourceMgr::SetDefault(QbString("tarnel"));
    }
    void TearDown() override {
        // The accelerator test hands the router the addresses of its own locals. They are gone
        // when its body returns, so the router must let go of them here, also after a failed
        // assertion.
        plat::ui::KeyRouter::setMain(nullptr, nullptr);
        KxResourceMgr::reset();
    }

    testsupport::ScratchDir scratch{"kxbases"};
    Harness harness;
};

TEST_F(KxDialogBasesTest, PageLoadsUnderItsModuleAndRestoresThePrevious) {
    RecordingPage page("file", 1221);
    std::string currentInLoop;
    // The callback runs in place of a user once the modal loop starts, and its return value
    // becomes the result of DoModal.
    harness.onModal([&](plat::ui::Window&, Harness&) {
        currentInLoop = plat::ui::ResourceStore::current()->name();
        return plat::ui::IDOK;
    });
    EXPECT_EQ(page.DoModal(), plat::ui::IDOK);
    EXPECT_EQ(page.currentAtInit, "file");
    EXPECT_EQ(currentInLoop, "file");
    EXPECT_EQ(plat::ui::ResourceStore::current()->name(), "tarnel");

    // A template the module lacks fails without a modal run and still restores.
    RecordingPage missing("file", 4242);
    // No modal callback is set for this page: the load fails first and DoModal answers -1.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(plat::ui::ResourceStore::current()->name(), "tarnel");
}

TEST_F(KxDialogBasesTest, PageOfOneModuleInASheetOfAnotherTakesItsOwnTemplateAndCaption) {
    RecordingPage page("kxpages", 300, 5);
    // The caption is resolved at construction, before any window exists, and from the page's
    // module although "tarnel" is current.
    EXPECT_EQ(page.caption(), "First page");
    KxCPropertySheet sheet(QbString("file"), "Sheet");
    sheet.AddPropertyPage(&page);
    ASSERT_TRUE(sheet.Create(nullptr));
    EXPECT_EQ(page.currentAtInit, "kxpages");
    // Control 301 belongs to template 300 of "kxpages", so its presence shows that the template
    // was not looked up in the sheet's module "file".
    EXPECT_TRUE(page.child(301));
    EXPECT_EQ(plat::ui::ResourceStore::current()->name(), "tarnel");
}

TEST_F(KxDialogBasesTest, ActivePageHelpIdReachesTheEnclosingDialogs) {
    KxCDialog host(QbString("kxpages"), nullptr);
    ASSERT_TRUE(host.Create(310u, nullptr));
    RecordingPage page("kxpages", 300);
    page.setHelpId(4711);
    KxCPropertySheet sheet;
    sheet.AddPropertyPage(&page);
    // The id was set on the page alone. Creating the sheet as a child makes its page active, and
    // that carries 4711 up to the host.
    ASSERT_TRUE(sheet.createChild(&host, plat::ui::Rect::xywh(0, 0, 180, 100)));
    EXPECT_EQ(host.helpId(), 4711u);
}

TEST_F(KxDialogBasesTest, CtrlShortcutsGoToTheMainWindowExceptEditingKeys) {
    using plat::ui::Key;
    MainWindow main;
    const plat::ui::Mods ctrl{false, true, false};
    std::vector<plat::ui::Accelerator> entries;
    // The table deliberately has entries for editing keys too. If 57634, 57632 or 15000 never
    // arrives, it is because the sheet held the key back and not because the command was missing.
    for (auto [key, ch, command] :
         {std::tuple{Key::Char, uint32_t('N'), 57600}, std::tuple{Key::Char, uint32_t('C'), 57634},
          std::tuple{Key::Delete, uint32_t(0), 57632},
          std::tuple{Key::PageDown, uint32_t(0), 15000}}) {
        plat::ui::Accelerator a;
        a.key = key;
        a.ch = ch;
        a.mods = ctrl;
        a.command = command;
        entries.push_back(a);
    }
    plat::ui::AccelTable table(entries);
    plat::ui::KeyRouter::setMain(&main, &table);

    RecordingPage page("kxpages", 300);
    KxCPropertySheet sheet(QbString("kxpages"), "Sheet");
    sheet.AddPropertyPage(&page);
    ASSERT_TRUE(sheet.Create(nullptr));
    // Focus sits in the edit control while the keys go through the sheet; the later check shows
    // that forwarding does not move it.
    page.child(301)->setFocus();

    EXPECT_TRUE(sheet.userKey(ctrlKey(Key::Char, 'N')));
    // Both cases of the letter are sent, as the exemption must not depend on Shift or Caps Lock.
    // The results are ignored; what counts is that no command is added.
    for (const plat::ui::KeyEvent& e : {ctrlKey(Key::Char, 'C'), ctrlKey(Key::Char, 'c'),
                                        ctrlKey(Key::Delete), ctrlKey(Key::PageDown)})
        sheet.userKey(e);
    EXPECT_EQ(main.commands, std::vector<plat::ui::ControlId>{57600});
    EXPECT_TRUE(page.child(301)->hasFocus());

    // F1 alone asks the main window for help; Shift+F1 stays with the sheet.
    plat::ui::KeyEvent f1;
    f1.key = Key::F1;
    sheet.userKey(f1);
    // The same event is reused with Shift added, so the list must grow by one help command and not
    // two.
    f1.mods.shift = true;
    sheet.userKey(f1);
    EXPECT_EQ(main.commands,
              (std::vector<plat::ui::ControlId>{57600, KxCPropertySheet::kHelpCommand}));

    // A dialog forwards only when asked to.
    KxCDialog dialog(QbString("kxpages"), nullptr);
    ASSERT_TRUE(dialog.Create(310u, nullptr));
    dialog.userKey(ctrlKey(Key::Char, 'N'));
    dialog.setHandleAccelerators(true);
    dialog.userKey(ctrlKey(Key::Char, 'N'));
    // Two commands came from the sheet. The dialog's first Ctrl+N adds nothing and the second,
    // after the switch, makes three.
    EXPECT_EQ(main.commands.size(), 3u);
}

}  // namespace

namespace {

TEST(KxForwardedAcceleratorTest, EditingKeysStayWithTheControls) {
    using plat::ui::Key;
    // To be forwarded, an event needs Ctrl, must be a key press and must not be an editing or
    // navigation key. The last two cases each break one condition for Ctrl+N: no Ctrl, then a
    // release.
    struct Case {
        const char* name;
        plat::ui::KeyEvent event;
        bool forwarded;
    } cases[] = {
        {"ctrl+N", ctrlKey(Key::Char, 'N'), true},
        {"ctrl+F1", ctrlKey(Key::F1), true},
        {"ctrl+X", ctrlKey(Key::Char, 'X'), false},
        {"ctrl+v", ctrlKey(Key::Char, 'v'), false},
        {"ctrl+tab", ctrlKey(Key::Tab), false},
        {"ctrl+page up", ctrlKey(Key::PageUp), false},
        {"ctrl+backspace", ctrlKey(Key::Back), false},
        {"ctrl+insert", ctrlKey(Key::Insert), false},
        {"plain N", plat::ui::KeyEvent{plat::ui::KeyEvent::Down, Key::Char, 'N', {}, false, false},
         false},
        {"ctrl+N released",
         plat::ui::KeyEvent{
             plat::ui::KeyEvent::Up, Key::Char, 'N', {false, true, false}, false, false},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kxIsForwardedAccelerator(c.event), c.forwarded);
    }
}

}  // namespace

namespace {

TEST(KxDialogLanguageTest, TemplatesFollowTheSwitchedLanguage) {
    testsupport::ScratchDir scratch{"kxlanguage"};
    // The two language files differ in the caption alone, so the dialog's title tells which one
    // was loaded.
    const char* layout = "dialog 400 dialog \"%s\" 0 0 80 40 font \"MS Sans Serif\" 8\nend\n";
    char text[128];
    std::snprintf(text, sizeof text, layout, "English");
    scratch.write("kxlang/ENU.ui", text);
    std::snprintf(text, sizeof text, layout, "Deutsch");
    scratch.write("kxlang/DEU.ui", text);
    Harness harness;
    plat::ui::ResourceStore::instance().addRoot(scratch.path());
    // Clears earlier registrations, so "kxlang" is the one module registered here that has to
    // offer DEU when the language is switched.
    KxResourceMgr::reset();
    KxResourceMgr::startup();
    ASSERT_TRUE(KxResourceMgr::Register(QbString("kxlang")));
    ASSERT_TRUE(KxResourceMgr::SetLanguage(QbString("DEU")));

    KxCDialog dialog(QbString("kxlang"), nullptr);
    ASSERT_TRUE(dialog.Create(400u, nullptr));
    EXPECT_EQ(dialog.text(), "Deutsch");
    // There is no fixture here, so the test itself returns the manager to its reset state.
    KxResourceMgr::reset();
}

}  // namespace
