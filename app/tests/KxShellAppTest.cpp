/*
 * Runs the whole shell as a user would, by command number, with message boxes and file choosers
 * answered in advance by the harness. Each test starts a shell on the fixture's application
 * object, then checks the documents, child frames, menu states and files that result. Settings go
 * to a registry object of the fixture, and files and the instance lock to a scratch folder.
 * Answers must be queued before the command that asks for them, and TearDown checks the queues
 * after the shell is gone.
 */
#include "ShellFixture.h"

#include <app/KxAboutDlg.h>
#include <app/KxChildFrame.h>
#include <app/KxClipboardCommands.h>
#include <app/KxDoc.h>
#include <app/KxInsertionFixup.h>
#include <app/KxMainFrame.h>
#include <app/KxShellApp.h>
#include <assetkit/KxAIAppearanceBar.h>
#include <assetkit/KxAppearanceWindow.h>
#include <platform/Registry.h>
#include <platformui/Controls.h>
#include <testsupport/ScratchDir.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace plat::ui;

namespace {

class KxShellAppTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Installed before any shell starts, since the shell reads and stores its settings through
        // this instance.
        plat::Registry::setInstance(&registry);
    }
    void TearDown() override {
        // The shell goes first, because closing it can still ask questions and write settings.
        // Only then are the prompt and chooser queues verified and the registry instance taken
        // away.
        shell.reset();
        harness.prompts().verify();
        harness.files().verify();
        plat::Registry::setInstance(nullptr);
        ShellFixture::TearDown();
    }
    // Starts a shell with no files on its command line and a lock file in the scratch folder. A
    // failed start shows as an EXPECT failure, as the function returns a value.
    KxShellApp& start() {
        shell = std::make_unique<KxShellApp>(app, std::vector<std::string>{}, dir.file("lock"));
        EXPECT_TRUE(shell->initInstance());
        return *shell;
    }
    // Queues the answer for the next file chooser: OK with this name in the scratch folder. It
    // shows nothing itself, so it has to come before the command.
    void choose(const std::string& name) {
        FileResult r;
        r.button = IDOK;
        r.folder = dir.path();
        r.names = {name};
        harness.files().answer(r);
    }
    // Gives an empty string when the file does not exist, so a missing save fails the comparison
    // instead of stopping the test.
    std::string firstLine(const std::string& name) {
        std::ifstream in(dir.file(name));
        std::string line;
        std::getline(in, line);
        return line;
    }

    plat::Registry registry{""};
    testsupport::ScratchDir dir{"velora-shell"};
    std::unique_ptr<KxShellApp> shell;
};

// Follows one project through its whole life: untitled, saved, closed, reopened from the menu and
// remembered after exit.
TEST_F(KxShellAppTest, NewSaveAsCloseAndReopenFromTheRecentList) {
    KxShellApp& s = start();
    // Starting with no file makes one untitled project.
    ASSERT_EQ(s.getDocumentManager().documents().size(), 1u);
    KxDoc* doc = s.getActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(app.getActiveDoc(), doc);
    EXPECT_EQ(s.getMainFrame()->getActiveChild()->text(), "Untitled @ 100%");

    choose("first");
    // The chooser answered "first" without an extension; the file written and the frame title both
    // have .vlr added.
    EXPECT_TRUE(s.command(57604));
    EXPECT_EQ(firstLine("first.vlr"), "#VRML V2.0 utf8 Nimbra Velora v25");
    EXPECT_EQ(s.getMainFrame()->getActiveChild()->text(), "first.vlr @ 100%");

    // No prompt is queued here, because the project was just saved and has to close without a
    // question.
    EXPECT_TRUE(s.command(57602));
    EXPECT_TRUE(s.getDocumentManager().documents().empty());
    EXPECT_EQ(s.getActiveDocument(), nullptr);
    EXPECT_FALSE(s.commandState(57602).enabled());
    // 57616 is the first row of the recent list and shows the bare file name. The second row,
    // 57617, is off because the list has one entry.
    EXPECT_EQ(s.commandState(57616).text(), "&1 first.vlr");
    EXPECT_FALSE(s.commandState(57617).enabled());

    EXPECT_TRUE(s.command(57616));
    ASSERT_NE(s.getActiveDocument(), nullptr);
    EXPECT_EQ(s.getActiveDocument()->getPathName(), dir.file("first.vlr"));
    EXPECT_TRUE(s.commandState(57602).enabled());

    // The recent list outlives the program in the user's settings.
    EXPECT_TRUE(s.exitApp());
    std::string stored;
    // Read from the registry after the exit; the stored value is the full path, unlike the menu
    // text.
    EXPECT_TRUE(registry.getString(KxShellApp::kRecentKey, "File1", &stored));
    EXPECT_EQ(stored, dir.file("first.vlr"));
}

// The program ends without the exit command while documents are open: the
// frames removed on the way activate one another and must find their
// documents still there (ASan), also after the loop's end let the
// application object go of its documents.
TEST_F(KxShellAppTest, EndingWithOpenDocumentsTouchesNoFreedDocument) {
    // The same application object serves both rounds, so the second one also shows that the first
    // left nothing behind.
    for (const bool loopEnded : {false, true}) {
        SCOPED_TRACE(loopEnded ? "after the loop" : "shell only");
        KxShellApp& s = start();
        ASSERT_TRUE(s.command(57600));
        ASSERT_TRUE(s.command(57600));
        // The start document and two new ones make three, each with its own child frame.
        ASSERT_EQ(s.getDocumentManager().documents().size(), 3u);
        ASSERT_EQ(s.getMainFrame()->getChildFrameCount(), 3);
        if (loopEnded) {
            EXPECT_EQ(s.exitInstance(0), 0);
            // In this round the frames are gone before the shell is destroyed, so the reset below
            // runs with nothing left to close.
            EXPECT_EQ(s.getMainFrame()->getChildFrameCount(), 0);
        }
        // The step under test: in the first round the child frames are still there and go with the
        // shell.
        shell.reset();
        // The application object outlives the shell and must not keep a pointer to a document that
        // is gone.
        EXPECT_EQ(app.getActiveDoc(), nullptr);
    }
}

TEST_F(KxShellAppTest, OpenThroughTheChooserReplacesTheUntouchedStartDocument) {
    KxShellApp& s = start();
    KxDoc* doc = s.getActiveDocument();
    // Saves directly to a path, with no chooser, so that the only chooser request in this test is
    // the one for opening.
    ASSERT_TRUE(doc->onSaveDocument(dir.file("saved.vlr")));
    EXPECT_TRUE(s.command(57602));
    EXPECT_TRUE(s.command(57600));
    choose("saved.vlr");
    EXPECT_TRUE(s.command(57601));
    // One document and not two: the opened project took the place of the new, unmodified one.
    ASSERT_EQ(s.getDocumentManager().documents().size(), 1u);
    EXPECT_EQ(s.getMainFrame()->getChildFrameCount(), 1);
    EXPECT_EQ(s.getActiveDocument()->getPathName(), dir.file("saved.vlr"));
    EXPECT_TRUE(harness.files().requests().back().mustExist);
}

// Goes through the answers to the save question: cancel, yes with a cancelled chooser, and yes
// with a name.
TEST_F(KxShellAppTest, ClosingAModifiedProjectAsksToSave) {
    KxShellApp& s = start();
    s.getActiveDocument()->SetModifiedFlag(true);
    // The save button shows the state: icon 78 modified, 79 clean.
    KxMainFrame* frame = s.getMainFrame();
    const plat::ui::ToolBar* bar = frame->toolBar(KxMainFrame::kMainToolBar);
    ASSERT_NE(bar, nullptr);
    // The icon is set by hand in both directions, so this part does not depend on when the frame
    // refreshes it.
    frame->setSaveIcon(true);
    EXPECT_EQ(bar->buttonIcon(KxMainFrame::kSaveCommand), 78);
    frame->setSaveIcon(false);
    EXPECT_EQ(bar->buttonIcon(KxMainFrame::kSaveCommand), 79);
    EXPECT_EQ(s.commandState(57603).text(), "&Save\tCtrl+S");
    // The expectation is queued before the command, since the prompt is answered while the command
    // runs.
    harness.prompts().expect({"ui", 61457}).answer(IDCANCEL);
    s.command(57602);
    EXPECT_EQ(s.getDocumentManager().documents().size(), 1u);

    // Yes with no path asks for one, and a cancelled chooser keeps the project.
    harness.prompts().expect({"ui", 61457}).answer(IDYES);
    harness.files().answer(FileResult{});
    // The cancelled chooser has to stop the whole exit, not only the save.
    EXPECT_FALSE(s.exitApp());
    EXPECT_EQ(s.getDocumentManager().documents().size(), 1u);

    harness.prompts().expect({"ui", 61457}).answer(IDYES);
    choose("kept");
    EXPECT_TRUE(s.exitApp());
    // The exit saved the project under the chosen name before closing it.
    EXPECT_EQ(firstLine("kept.vlr"), "#VRML V2.0 utf8 Nimbra Velora v25");
    EXPECT_TRUE(s.getDocumentManager().documents().empty());
}

// Revert needs a project that is both saved and modified, so the test first gives it a file and
// then sets the flag.
TEST_F(KxShellAppTest, RevertAsksThenReopensAndSaveAllSavesEveryProject) {
    KxShellApp& s = start();
    choose("r");
    ASSERT_TRUE(s.command(57604));
    EXPECT_FALSE(s.commandState(15077).enabled());  // nothing to revert
    KxDoc* changed = s.getActiveDocument();
    changed->SetModifiedFlag(true);
    EXPECT_TRUE(s.commandState(15077).enabled());
    expectMessage(61472).answer(IDCANCEL);
    s.command(15077);
    // After Cancel the active document is still the same object.
    EXPECT_EQ(s.getActiveDocument(), changed);
    expectMessage(61472).answer(IDOK);
    s.command(15077);
    // The file is open again and clean. From here the test asks for the active document afresh,
    // because the old pointer may no longer be valid.
    ASSERT_EQ(s.getDocumentManager().documents().size(), 1u);
    EXPECT_FALSE(s.getActiveDocument()->IsModified());
    EXPECT_EQ(s.getActiveDocument()->getPathName(), dir.file("r.vlr"));
    EXPECT_NE(harness.prompts().shown().back().request.text.find(dir.file("r.vlr")),
              std::string::npos);

    // Save all: the untitled project asks for a name, the named one does not.
    s.getActiveDocument()->SetModifiedFlag(true);
    ASSERT_TRUE(s.command(57600));
    choose("second");
    ASSERT_TRUE(s.command(15078));
    // Counts all chooser requests of the test: one from the first save and one from the untitled
    // project, so the named project did not ask.
    EXPECT_EQ(harness.files().requests().size(), 2u);
    for (const auto& d : s.getDocumentManager().documents()) EXPECT_FALSE(d->isModified());
    EXPECT_EQ(firstLine("second.vlr"), "#VRML V2.0 utf8 Nimbra Velora v25");
}

TEST_F(KxShellAppTest, SecondInstanceIsRefusedWithMessage96) {
    start();
    // Uses the same application object and the same lock file as the running shell, which is what
    // makes it the second instance.
    KxShellApp second(app, {}, dir.file("lock"));
    expectMessage(96);
    EXPECT_FALSE(second.initInstance());
    // The refusal comes before a main window is made.
    EXPECT_EQ(second.getMainFrame(), nullptr);
}

TEST_F(KxShellAppTest, StartupOpensTheFileGivenAndShowsTheStartupWindow) {
    // The project file is made through the application object alone, before any shell exists, and
    // closed again so that the shell opens it from disk.
    KxDoc* doc = app.newDocument();
    ASSERT_TRUE(doc->onSaveDocument(dir.file("given.vlr")));
    app.closeDocument(doc);
    shell = std::make_unique<KxShellApp>(app, std::vector<std::string>{dir.file("given.vlr")},
                                         dir.file("lock"));
    ASSERT_TRUE(shell->initInstance());
    EXPECT_TRUE(shell->startupWindowShown());
    EXPECT_EQ(shell->getActiveDocument()->getPathName(), dir.file("given.vlr"));
    EXPECT_TRUE(shell->getMainFrame()->visible());
    const StatusBar& bar = shell->getMainFrame()->statusBar();
    ASSERT_EQ(bar.panes().size(), 7u);
    EXPECT_EQ(bar.panes()[1].id, 61449);
    EXPECT_TRUE(bar.panes()[3].normal);
    EXPECT_EQ(shell->getMainFrame()->toolBars().size(), 7u);
    // This bar is among the seven but starts hidden.
    EXPECT_FALSE(shell->getMainFrame()->toolBar(106)->visible());
}

// View > Appearance inspector opens the docked bar on the active document's
// selection and closes it again.
TEST_F(KxShellAppTest, AppearanceInspectorTogglesFromTheViewMenu) {
    KxShellApp& s = start();
    KxAIInspector* bar = s.getAppearanceBar();
    // The bar exists from the start; only its being open changes with the command.
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isOpen());
    EXPECT_TRUE(s.command(15009));
    EXPECT_TRUE(bar->isOpen());
    EXPECT_TRUE(bar->isActive());
    // Opening ties the inspector to the active document, so the status text speaks of that
    // document's empty selection.
    EXPECT_EQ(bar->getInspector()->getMetaMgr(), s.getActiveDocument()->getMetaMgr());
    EXPECT_EQ(bar->getInspector()->getStatusText(), "Nothing selected");
    EXPECT_TRUE(s.command(15009));
    EXPECT_FALSE(bar->isOpen());
}

// Copy, paste and project import are there from start-up to the end.
TEST_F(KxShellAppTest, StartupFillsTheClipboardAndImportSlotsAndTheEndEmptiesThem) {
    start();
    EXPECT_TRUE(kxClipboardCommandSlots().makeCopy);
    EXPECT_TRUE(kxClipboardCommandSlots().makePaste);
    EXPECT_TRUE(kxInsertionSlots().makeImportProject);
    // The slots are shared by the whole program and would outlive the shell, so its end has to
    // empty them.
    shell.reset();
    EXPECT_FALSE(kxClipboardCommandSlots().makeCopy);
    EXPECT_FALSE(kxClipboardCommandSlots().makePaste);
    EXPECT_FALSE(kxInsertionSlots().makeImportProject);
}

TEST_F(KxShellAppTest, OglOverrideAsksAndStoresTheMachineValue) {
    const char* key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenwick\\OpenGL";
    // Stored before the shell starts. A value of 2 leaves the menu row unchecked.
    registry.setDWord(key, "OverrideDispatch", 2);
    KxShellApp& s = start();
    EXPECT_EQ(s.commandState(40002).checked(), 0);
    uint32_t stored = 0;
    // The first command turns the unchecked row on and stores 1, the second turns it off and
    // stores 0; each shows message 61496.
    for (uint32_t want : {1u, 0u}) {
        expectMessage(61496);
        s.command(40002);
        EXPECT_TRUE(registry.getDWord(key, "OverrideDispatch", &stored));
        EXPECT_EQ(stored, want);
        EXPECT_EQ(s.commandState(40002).checked(), int(want));
    }
    // A value of 7 is read back as 0, so an unexpected number in the registry does not count as
    // on.
    registry.setDWord(key, "OverrideDispatch", 7);
    EXPECT_EQ(KxDoc::readOverrideDispatch(), 0);
}

TEST_F(KxShellAppTest, DroppedFilesGoByExtension) {
    KxShellApp& s = start();
    std::vector<std::string> imported;
    // Replaces the import step with a recorder, so the dropped paths need not exist.
    s.getMainFrame()->importDropped = [&](const std::string& path, const std::string& kind) {
        imported.push_back(kind + " " + path);
    };
    KxDoc* doc = s.getActiveDocument();
    choose("drop");
    ASSERT_TRUE(s.command(57604));
    // The upper-case extension still counts as an image, while the .vlr file dropped with it does
    // not go to the importer.
    s.getMainFrame()->userDropFiles({"/pics/A.JPG", "/x/other.vlr"});
    s.getMainFrame()->userDropFiles({"/snd/beep.wav"});
    // The dot in the folder name /x.y must not be taken for an extension, and a .wrl file is not
    // handed to this hook either.
    s.getMainFrame()->userDropFiles({"/x.y/noext", "/w/world.wrl"});
    EXPECT_EQ(imported, (std::vector<std::string>{"image /pics/A.JPG", "sound /snd/beep.wav"}));
    // A new project becomes active first; otherwise the drop below could not show that the open
    // one is brought to the front.
    EXPECT_TRUE(s.command(57600));
    s.getMainFrame()->userDropFiles({dir.file("drop.vlr")});
    EXPECT_EQ(s.getActiveDocument(), doc);  // already open: brought to the front
}

TEST_F(KxShellAppTest, AboutBoxDrawsItsPictureAndCopiesCrLfText) {
    KxShellApp& s = start();
    std::string copied;
    // Registered before the command, because the command does not return until the dialog has
    // closed. The returned IDOK closes it.
    harness.onModal([&](Window& top, plat::ui::testing::Harness& h) {
        auto& about = dynamic_cast<KxAboutDlg&>(top);
        EXPECT_FALSE(about.isStartup());
        h.paint(*about.child(100));
        EXPECT_FALSE(h.ops(*about.child(100)).empty());
        h.click(about, 101);
        // Without text on the clipboard this gives an empty string, which the check after the
        // command reports.
        copied = h.clipboard().get("text").value_or("");
        return IDOK;
    });
    EXPECT_TRUE(s.command(57664));
    ASSERT_FALSE(copied.empty());
    // Visits each line feed in turn and requires a carriage return just before it.
    for (size_t i = copied.find('\n'); i != std::string::npos; i = copied.find('\n', i + 1))
        EXPECT_EQ(copied[i - 1], '\r');
    EXPECT_EQ(KxAboutDlg::buildText(), "Build Number: 40248");
}

TEST_F(KxShellAppTest, ClipartMenuIsBuiltOnceInThePlaceholderPopup) {
    KxShellApp& s = start();
    KxMainFrame& main = *s.getMainFrame();
    // A std::function because the lambda calls itself, which it does through the captured
    // reference. It searches each popup depth first and returns a pointer into the menu, valid
    // only while the menu is not rebuilt.
    std::function<const MenuItem*(const MenuItem&)> find =
        [&](const MenuItem& m) -> const MenuItem* {
        for (const MenuItem& item : m.items) {
            if (item.kind == MenuItem::Popup && item.text == "&Clip Art") return &item;
            if (const MenuItem* inner = find(item)) return inner;
        }
        return nullptr;
    };
    const MenuItem* popup = find(main.menuBar());
    ASSERT_NE(popup, nullptr);
    // The placeholder is gone; the items are the clip-art folder's projects.
    for (const MenuItem& item : popup->items) EXPECT_NE(item.id, 15093);
    // Equal counts show that the items were added once and that no placeholder is left over.
    EXPECT_EQ(popup->items.size(), main.getClipartMenu().getItems().size());

    // A frame that was not set up by a shell has no popup to fill, so building the menu reports
    // failure.
    KxMainFrame bare;
    EXPECT_FALSE(bare.buildClipartMenu(dir.path()));
}

// Calls the placement function directly, without a shell. The fallback leaves 50 pixels on each
// side of the 1024 by 768 screen: 1024 - 100 = 924 wide and 768 - 100 = 668 high.
TEST(KxMainFramePlacementTest, SavedRectangleOnlyWhenOnScreenAndLargeEnough) {
    const Size screen{1024, 768};
    const Rect fallback = Rect::xywh(50, 50, 924, 668);
    struct Case {
        const char* name;
        bool saved;
        Rect rect;
        Rect want;
    };
    // Rectangles are left, top, right, bottom. The third case ends at 1100, past the width of
    // 1024, and the fourth starts at -5. The last two fix the size limit: 30 - 10 = 20 pixels is
    // refused and 31 - 10 = 21 is accepted.
    const Case cases[] = {
        {"kept", true, {10, 10, 500, 400}, {10, 10, 500, 400}},
        {"nothing saved", false, {10, 10, 500, 400}, fallback},
        {"off the right", true, {600, 10, 1100, 400}, fallback},
        {"above the top", true, {10, -5, 500, 400}, fallback},
        {"20 pixels wide", true, {10, 10, 30, 400}, fallback},
        {"21 pixels each way", true, {10, 10, 31, 31}, {10, 10, 31, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KxMainFrame::placement(c.saved, c.rect, screen), c.want);
    }
}

}  // namespace
