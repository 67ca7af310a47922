// The HTML tags dialog on a real document: line ends, the world's URL with
// and without a publish file, the saved file byte for byte, a file that
// cannot be written, and the clipboard.

#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxHtmlTagsDlg.h>
#include <app/KxStartupTasks.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxFileMgr.h>
#include <platformui/Controls.h>
#include <testsupport/ScratchDir.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Each test gets a new document without a publish file, whose HTML is marked out of date.
// publishTo() supplies the publish file where a test needs one, and clickInDialog() drives the
// modal dialog from inside.
class KxHtmlTagsDlgTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        FuncRegisterTarnelDll();
        FuncSetDocumentDefaults();
        FuncSetApplicationDefaults();
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        props = doc->getDocPropertiesMgr();
        // Starting from false means that a later true can come only from what the dialog did.
        props->setHtmlUpToDate(false);
    }
    void TearDown() override {
        // Checked first, while the harness still holds this test's prompts, so that an expected
        // message that never came fails the test.
        harness.prompts().verify();
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        ShellFixture::TearDown();
    }
    void publishTo(const std::string& path) {
        // The parent folder is made first, so tests can name nested paths such as site/world.wrl
        // in an empty scratch folder.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(doc->getFileMgr()->setPublishFile(path));
    }
    // Runs the dialog and clicks `button` in it.
    void clickInDialog(int button) {
        KxHtmlTagsDlg dialog(doc->getMetaMgr(), nullptr);
        // The handler is installed before DoModal() because it runs inside that call. It clicks
        // the button under test, then 243, and ends the dialog with IDOK.
        harness.onModal([button](plat::ui::Window& w, plat::ui::testing::Harness& h) {
            h.click(w, button);
            h.click(w, 243);
            return plat::ui::IDOK;
        });
        EXPECT_EQ(dialog.DoModal(), plat::ui::IDOK);
    }
    static std::string readAll(const std::string& path) {
        // Binary mode keeps each CR visible for the byte comparison. A file that cannot be opened
        // reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    KxDoc* doc = nullptr;
    KxDocPropertiesMgr* props = nullptr;
    testsupport::ScratchDir dir{"velora-html-tags"};
};

// A line feed gains a CR only when none stands before it, so "a\r\nb" does not grow a second CR. A
// CR alone is left as it is.
TEST(KxHtmlTagsLineEnds, EveryLineEndBecomesCrLfOnce) {
    struct Case {
        const char* name;
        std::string in, out;
    };
    for (const Case& c :
         {Case{"lone lf", "a\nb\n", "a\r\nb\r\n"}, Case{"crlf kept", "a\r\nb\r\n", "a\r\nb\r\n"},
          Case{"leading lf", "\nx", "\r\nx"}, Case{"lone cr kept", "a\rb", "a\rb"},
          Case{"empty", "", ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KxHtmlTagsDlg::toCrLf(c.in), c.out);
    }
}

// The argument is the file the markup is going into, and empty means there is none. From
// pages/page.html to site/world.wrl the URL climbs one folder and gives ../site/world.wrl, while
// from the same folder the bare name is enough.
TEST_F(KxHtmlTagsDlgTest, WorldUrlFollowsThePublishFile) {
    KxHtmlTagsDlg dialog(doc->getMetaMgr(), nullptr);
    EXPECT_EQ(kxUtf8(dialog.worldUrl("")), "untitled.wrl");
    EXPECT_EQ(kxUtf8(dialog.worldUrl(dir.file("elsewhere/page.html"))), "untitled.wrl");
    // The dialog already exists at this point, so the publish file must be read on each call and
    // not kept from construction.
    publishTo(dir.file("site/world.wrl"));
    EXPECT_EQ(kxUtf8(dialog.worldUrl("")), "world.wrl");
    EXPECT_EQ(kxUtf8(dialog.worldUrl(dir.file("site/page.html"))), "world.wrl");
    EXPECT_EQ(kxUtf8(dialog.worldUrl(dir.file("pages/page.html"))), "../site/world.wrl");
}

TEST_F(KxHtmlTagsDlgTest, ShowingConvertsLineEndsAndLeavesHtmlOutOfDate) {
    KxHtmlTagsDlg dialog(doc->getMetaMgr(), nullptr);
    std::string shown;
    harness.onModal([&](plat::ui::Window& w, plat::ui::testing::Harness&) {
        // The text is copied out while the dialog is up, as the window is only available inside
        // the handler.
        shown = w.child(124)->text();
        EXPECT_TRUE(w.child(243)->hasFocus());
        return plat::ui::IDOK;
    });
    dialog.DoModal();
    EXPECT_EQ(shown, KxHtmlTagsDlg::toCrLf(props->generateHtmlEmbed("untitled.wrl")));
    EXPECT_FALSE(shown.empty());
    // Showing the markup is not enough to mark it up to date; the tests below do that by saving
    // and by copying.
    EXPECT_FALSE(props->isHtmlUpToDate());
}

TEST_F(KxHtmlTagsDlgTest, SavedFileIsByteExactWithTheUrlRelativeToIt) {
    publishTo(dir.file("site/world.wrl"));
    std::filesystem::create_directories(dir.file("pages"));
    plat::ui::FileResult answer;
    answer.button = plat::ui::IDOK;
    answer.folder = dir.file("pages");
    answer.names = {"tags.html"};
    harness.files().answer(answer);
    clickInDialog(174);
    const std::string markup = props->generateHtmlEmbed("../site/world.wrl");
    // Without a line end in the markup, the comparison below could not tell converted text from
    // unconverted.
    ASSERT_NE(markup.find('\n'), std::string::npos);
    EXPECT_EQ(readAll(dir.file("pages/tags.html")),
              "<HTML>\r\n<BODY>\r\n<CENTER><P ALIGN=\"CENTER\">\r\n" +
                  KxHtmlTagsDlg::toCrLf(markup) + "</CENTER></BODY>\r\n</HTML>\r\n");
    EXPECT_TRUE(props->isHtmlUpToDate());
    const auto perms = std::filesystem::status(dir.file("pages/tags.html")).permissions();
    // The saved page must be readable by other users, which a file created with owner-only
    // permissions would not be.
    EXPECT_NE(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
    // Exactly one entry in the folder means that saving left no temporary file beside the page.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("pages")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(KxHtmlTagsDlgTest, AFileThatCannotBeWrittenIsReportedWithItsPath) {
    plat::ui::FileResult answer;
    answer.button = plat::ui::IDOK;
    // This folder is never created, so opening the file for writing has to fail.
    answer.folder = dir.file("missing-folder");
    answer.names = {"tags.html"};
    harness.files().answer(answer);
    expectMessage(74);
    clickInDialog(174);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(harness.prompts().shown().empty());
    EXPECT_NE(harness.prompts().shown().back().request.text.find("missing-folder/tags.html"),
              std::string::npos);
    EXPECT_FALSE(props->isHtmlUpToDate());
}

TEST_F(KxHtmlTagsDlgTest, CopyPutsTheConvertedTextOnTheClipboard) {
    clickInDialog(192);
    EXPECT_EQ(harness.clipboard().get("text"),
              KxHtmlTagsDlg::toCrLf(props->generateHtmlEmbed("untitled.wrl")));
    // Copying counts as handing out the current markup, just as saving does.
    EXPECT_TRUE(props->isHtmlUpToDate());
}

}  // namespace
