// The document property sheet on a real document: the line speed previewed
// live and put back by Cancel, OK as one undo step, refused speeds and
// sizes, the fallback options and the clear colour measured against the
// document's own.

#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxDocClearToPropPage.h>
#include <app/KxDocDocPropPage.h>
#include <app/KxDocFallbackPropPage.h>
#include <app/KxDocPropSheet.h>
#include <app/KxDownloadMeter.h>
#include <app/KxStartupTasks.h>
#include <basics/QbCmd.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxFileMgr.h>
#include <platform/Registry.h>
#include <platformui/Controls.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::vector<std::string>>;

// Each test sets a known state, runs the sheet with a script in place of the user, then looks at
// the document, the meter and the undo history.
class KxDocPropSheetTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Installed ahead of the start-up functions and the document, so whatever they look up in
        // the registry comes from this test's own instance.
        plat::Registry::setInstance(&registry);
        FuncRegisterTarnelDll();
        FuncSetDocumentDefaults();
        FuncSetApplicationDefaults();
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        meter = doc->getDownloadMeter();
        ASSERT_NE(meter, nullptr);
        // The starting speed that the tests expect back after Cancel, a refusal or an undo.
        meter->setSpeedValue(14400);
        props = doc->getDocPropertiesMgr();
        ASSERT_NE(props, nullptr);
        auto* defaults = dynamic_cast<KxAppDefaultMgr*>(doc->getMetaMgr()->getAppDefaultMgr());
        ASSERT_NE(defaults, nullptr);
        // The default size that the size test expects after clicking control 173.
        defaults->setValue(QbString("Document Width"), 200L);
        defaults->setValue(QbString("Document Height"), 150L);
    }
    void TearDown() override {
        harness.prompts().verify();
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        // The documents are closed before the registry is taken away, and before the base fixture
        // is torn down.
        plat::Registry::setInstance(nullptr);
        ShellFixture::TearDown();
    }
    // Shows the sheet and runs `script` in its modal loop.
    int show(const std::function<void(KxDocPropSheet&, plat::ui::testing::Harness&)>& script) {
        // The script has to be queued before the sheet runs, because the call below returns only
        // when the modal loop has ended. The IDCANCEL returned here does not override a pressed
        // button: after pressOk the tests get IDOK. An ASSERT that fails in the script leaves only
        // the script, not the test.
        harness.onModal([&](plat::ui::Window&, plat::ui::testing::Harness& h) {
            script(*kxDocPropSheetOf(*doc), h);
            return plat::ui::IDCANCEL;
        });
        return kxRunDocPropSheet(*doc);
    }
    // The undo history, oldest first, each step as its commands' names.
    Steps undoSteps() const {
        // Index 0 is the newest command, so counting down yields the oldest first. A chained
        // command joins the step before it: SetDocumentProperties followed by a chained
        // SetDownloadSpeed gives one step with two names. The check for an empty list keeps back()
        // valid if the first command is itself chained.
        Steps steps;
        KxCmdMgr* cmds = doc->getCmdMgr();
        for (uint32_t i = cmds->getNumExecuted(); i-- > 0;) {
            const QbCmd* cmd = cmds->getExecuted(i);
            if (!cmd->isChained() || steps.empty()) steps.emplace_back();
            steps.back().push_back(kxUtf8(cmd->getID().getString()));
        }
        return steps;
    }
    // Selects the whole text before typing, so the new text replaces the old instead of being
    // added to it. The cast to a reference throws if the control is not an edit box.
    static void retype(plat::ui::testing::Harness& h, plat::ui::Window& page, int id,
                       const std::string& text) {
        auto& edit = dynamic_cast<plat::ui::EditBox&>(*page.child(id));
        edit.setFocus();
        edit.setSelection(0, -1);
        h.type(page, id, text);
    }
    // Returns the label shown in the speed list, or an empty string when nothing is selected.
    static std::string comboLabel(KxDocDocPropPage& page) {
        auto& combo = dynamic_cast<plat::ui::ComboBox&>(*page.child(135));
        return combo.current() >= 0 ? combo.itemText(combo.current()) : std::string();
    }
    static int comboIndex(KxDocDocPropPage& page, const std::string& label) {
        return dynamic_cast<plat::ui::ComboBox&>(*page.child(135)).findExact(label);
    }

    plat::Registry registry{""};
    KxDoc* doc = nullptr;
    KxDownloadMeter* meter = nullptr;
    KxDocPropertiesMgr* props = nullptr;
};

TEST_F(KxDocPropSheetTest, SpeedTableHoldsTheSevenPresetsAndFindsLabels) {
    KxDocDocPropPage page;
    EXPECT_EQ(page.speedTable().size(), 7u);
    EXPECT_EQ(page.findSpeedLabel(28800), "28.8 Kbps modem");
    EXPECT_EQ(page.findSpeedLabel(1544000), "1.5 Mbps T1");
    // A speed that matches no preset gets the label "Custom".
    EXPECT_EQ(page.findSpeedLabel(12345), "Custom");
    // Speeds are kept in bits per second and shown in thousands with one decimal: 28800 becomes
    // "28.8".
    EXPECT_EQ(KxDocDocPropPage::formatSpeed(28800), "28.8");
    KxHashOnCString hash;
    EXPECT_EQ(hash(""), 0u);
    // The first character is the lowest byte: "ab" gives 97 + 256 * 98 = 25185. The next check
    // shows that characters after the fourth do not count, so longer keys with the same start
    // share a hash.
    EXPECT_EQ(hash("ab"), size_t('a') + 256 * size_t('b'));
    EXPECT_EQ(hash("abcdef"), hash("abcd"));
}

TEST_F(KxDocPropSheetTest, TypedAndPresetSpeedsPreviewLiveAndCancelLeavesNoStep) {
    const int result = show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness& h) {
        KxDocDocPropPage& page = sheet.documentPage();
        EXPECT_EQ(dynamic_cast<plat::ui::EditBox&>(*page.child(163)).text(), "14.4");
        EXPECT_EQ(comboLabel(page), "14.4 Kbps modem");
        retype(h, page, 163, "28.8");
        // Page and meter are both checked while the sheet is still open: the preview does not wait
        // for OK.
        EXPECT_EQ(page.currentSpeed(), 28800u);
        EXPECT_EQ(meter->getSpeedValue(), 28800u);
        EXPECT_EQ(comboLabel(page), "28.8 Kbps modem");
        retype(h, page, 163, "30");
        EXPECT_EQ(comboLabel(page), "Custom");
        // A preset writes the edit without a second, typed speed.
        h.select(page, 135, comboIndex(page, "56 Kbps modem"));
        EXPECT_EQ(dynamic_cast<plat::ui::EditBox&>(*page.child(163)).text(), "56.0");
        EXPECT_EQ(meter->getSpeedValue(), 56000u);
        EXPECT_EQ(page.currentSpeed(), 56000u);
        sheet.pressCancel();
    });
    EXPECT_EQ(result, plat::ui::IDCANCEL);
    // The preview changed the meter directly, so Cancel has to put back the speed from before the
    // sheet opened.
    EXPECT_EQ(meter->getSpeedValue(), 14400u);
    EXPECT_TRUE(undoSteps().empty());
}

TEST_F(KxDocPropSheetTest, OkAfterASpeedChangeIsOneUndoStep) {
    const int result = show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness& h) {
        retype(h, sheet.documentPage(), 163, "28.8");
        EXPECT_TRUE(sheet.pressOk());
    });
    EXPECT_EQ(result, plat::ui::IDOK);
    EXPECT_EQ(meter->getSpeedValue(), 28800u);
    // The speed command is chained to the SetDocumentProperties command, which is why the single
    // unexecute below brings back 14400.
    EXPECT_EQ(undoSteps(), (Steps{{"SetDocumentProperties", "SetDownloadSpeed"}}));
    doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask);
    EXPECT_EQ(meter->getSpeedValue(), 14400u);
}

TEST_F(KxDocPropSheetTest, ASpeedOfZeroIsRefused) {
    // Queued before the sheet is shown, since the message comes up inside its modal loop.
    expectMessage(150);
    show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness& h) {
        KxDocDocPropPage& page = sheet.documentPage();
        retype(h, page, 163, "0");
        // The refused 0 reaches neither the page's speed nor the meter. OK then fails and the
        // sheet stays open, so the script has to cancel it.
        EXPECT_EQ(page.currentSpeed(), 14400u);
        EXPECT_EQ(meter->getSpeedValue(), 14400u);
        EXPECT_FALSE(sheet.pressOk());
        sheet.pressCancel();
    });
    EXPECT_EQ(meter->getSpeedValue(), 14400u);
    EXPECT_TRUE(undoSteps().empty());
}

TEST_F(KxDocPropSheetTest, ARefusedPublishFileKeepsTheSheetOpenAndChangesNothingElse) {
    show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness& h) {
        KxDocDocPropPage& page = sheet.documentPage();
        // The publish file is what gets refused. The speed typed next is valid and already
        // previewed, so the test can see that a failed OK does not let it through.
        retype(h, page, 180, "no-folder.wrl");
        retype(h, page, 163, "28.8");
        EXPECT_FALSE(sheet.pressOk());
        EXPECT_TRUE(page.modified());
        sheet.pressCancel();
    });
    EXPECT_EQ(meter->getSpeedValue(), 14400u);
    EXPECT_EQ(doc->getFileMgr()->getPublishFile(), "");
    // The loop also passes on an empty history. A step holding just SetDocumentProperties is
    // tolerated, but one that carries a property change is not.
    for (const auto& step : undoSteps())
        EXPECT_EQ(step, std::vector<std::string>{"SetDocumentProperties"});
}

TEST_F(KxDocPropSheetTest, SizeButtonsAndRange) {
    // Set on the manager directly, which records no step: the history checked at the end holds the
    // sheet's step alone.
    props->setDimensions(468, 60);
    show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness& h) {
        KxDocDocPropPage& page = sheet.documentPage();
        // The banner size on a banner-sized page changes nothing.
        h.click(page, 159);
        EXPECT_FALSE(page.modified());
        // Width 1 to 5000 only: 5001 gets the range message.
        harness.prompts().expect({"ui", 61714});
        retype(h, page, 185, "5001");
        // Return makes the page take up the typed width while the sheet is open, which brings up
        // the range message queued above.
        h.key(page, 185, plat::ui::Key::Return);
        h.click(page, 173);
        EXPECT_TRUE(page.modified());
        EXPECT_TRUE(sheet.pressOk());
    });
    EXPECT_EQ(props->getWidth(), 200u);
    EXPECT_EQ(props->getHeight(), 150u);
    EXPECT_EQ(undoSteps(), (Steps{{"SetDocumentProperties", "SetDimensions"}}));
}

TEST_F(KxDocPropSheetTest, FallbackRadiosStoreOptionsZeroTwoThree) {
    struct Case {
        const char* name;
        int radio;
        int option;
    };
    // The table pairs each radio button with the option it must store.
    for (const Case& c : {Case{"image", 179, 2}, Case{"html", 175, 3}, Case{"colour", 166, 0}}) {
        SCOPED_TRACE(c.name);
        // Starts from a different option than the one under test, so that the click is a real
        // change: the colour case starts at 3, the other two at 0.
        props->setFallback(c.option == 0 ? 3 : 0, "pic.gif", "<b>x</b>", props->getClearColor());
        const SbColor colour = props->getClearColor();
        show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness& h) {
            ASSERT_TRUE(sheet.setActive(1));
            KxDocFallbackPropPage& page = sheet.fallbackPage();
            h.click(page, c.radio);
            // The file button 212 goes with option 2 and the HTML button 193 with option 3; the
            // estimate in 230 has text for option 2 alone.
            EXPECT_EQ(page.child(212)->enabled(), c.option == 2);
            EXPECT_EQ(page.child(193)->enabled(), c.option == 3);
            EXPECT_EQ(page.child(230)->text().empty(), c.option != 2);
            EXPECT_TRUE(sheet.pressOk());
        });
        EXPECT_EQ(props->getFallbackOption(), c.option);
        EXPECT_TRUE(props->getClearColor() == colour);
        // The three cases share one document and its history grows, so only the newest step is
        // compared.
        EXPECT_EQ(undoSteps().back(),
                  (std::vector<std::string>{"SetDocumentProperties", "SetFallback"}));
    }
}

TEST_F(KxDocPropSheetTest, ChosenFallbackFileIsEstimatedAndStored) {
    // Option 2 is stored beforehand because the file button is enabled only for an image fallback.
    props->setFallback(2, "", "", props->getClearColor());
    plat::ui::FileResult answer;
    answer.button = plat::ui::IDOK;
    answer.folder = "/nowhere";
    answer.names = {"fallback.gif"};
    harness.files().answer(answer);
    show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness& h) {
        ASSERT_TRUE(sheet.setActive(1));
        KxDocFallbackPropPage& page = sheet.fallbackPage();
        const std::string before = page.child(230)->text();
        h.click(page, 212);
        EXPECT_EQ(page.child(216)->text(), "/nowhere/fallback.gif");
        // The expected text comes from the meter for the same path, so the test does not depend on
        // how an estimate is worded.
        EXPECT_EQ(page.child(230)->text(),
                  doc->getDownloadMeter()->estimateFile("/nowhere/fallback.gif"));
        EXPECT_TRUE(sheet.pressOk());
    });
    EXPECT_EQ(props->getFallbackFile(), "/nowhere/fallback.gif");
    EXPECT_EQ(harness.files().requests().at(0).title, "Fallback Image");
}

TEST_F(KxDocPropSheetTest, EmptyFallbackHtmlIsAskedAgainAndCancelKeepsTheOld) {
    props->setFallback(3, "", "<b>old</b>", props->getClearColor());
    expectMessage(77);
    show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness& h) {
        ASSERT_TRUE(sheet.setActive(1));
        KxDocFallbackPropPage& page = sheet.fallbackPage();
        // Clears the flag so that the check after the editor closes sees only what the editor did.
        page.setModified(false);
        // Two modal answers are queued in order. The first empties the text and presses OK, which
        // brings up message 77 and the editor again; the second cancels that repeated editor.
        h.onModal([](plat::ui::Window& editor, plat::ui::testing::Harness& e) {
            auto& text = dynamic_cast<plat::ui::EditBox&>(*editor.child(204));
            text.setFocus();
            text.setSelection(0, -1);
            e.key(editor, 204, plat::ui::Key::Delete);
            e.click(editor, plat::ui::IDOK);
            return plat::ui::IDOK;
        });
        h.onModal(
            [](plat::ui::Window&, plat::ui::testing::Harness&) { return plat::ui::IDCANCEL; });
        h.click(page, 193);
        EXPECT_EQ(page.getFallbackHtml(), "<b>old</b>");
        EXPECT_FALSE(page.modified());
        sheet.pressCancel();
    });
}

TEST_F(KxDocPropSheetTest, ClearColourIsMeasuredAgainstTheDocument) {
    props->setClearColor(SbColor(0.2f, 0.4f, 0.6f));
    // Unchanged, a colour other than the old fixed grey records nothing.
    show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness&) {
        ASSERT_TRUE(sheet.setActive(2));
        EXPECT_FALSE(sheet.clearToPage().isChanged());
        EXPECT_TRUE(sheet.pressOk());
    });
    EXPECT_TRUE(undoSteps().empty());

    // Stores an image fallback first, to show that a new colour leaves the option and the file
    // alone. The colour is one of the arguments of setFallback, hence the SetFallback command in
    // the history.
    props->setFallback(2, "pic.gif", "", props->getClearColor());
    show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness&) {
        ASSERT_TRUE(sheet.setActive(2));
        sheet.clearToPage().onColorChanged(SbColor(1, 0, 0));
        EXPECT_TRUE(sheet.clearToPage().modified());
        EXPECT_TRUE(sheet.pressOk());
    });
    EXPECT_TRUE(props->getClearColor() == SbColor(1, 0, 0));
    EXPECT_EQ(props->getFallbackOption(), 2);
    EXPECT_EQ(props->getFallbackFile(), "pic.gif");
    EXPECT_EQ(undoSteps(), (Steps{{"SetDocumentProperties", "SetFallback"}}));

    // Cancel puts the swatch back to the colour last applied.
    show([&](KxDocPropSheet& sheet, plat::ui::testing::Harness&) {
        ASSERT_TRUE(sheet.setActive(2));
        sheet.clearToPage().onColorChanged(SbColor(0, 1, 0));
        sheet.pressCancel();
        // The script is still inside the modal loop, so the page can be read after Cancel.
        EXPECT_TRUE(sheet.clearToPage().currentColor() == SbColor(1, 0, 0));
    });
    EXPECT_TRUE(props->getClearColor() == SbColor(1, 0, 0));
}

}  // namespace
