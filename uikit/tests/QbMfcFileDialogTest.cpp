/*
 * Checks how the file dialog turns its flags and filter string into a request, and the answer into
 * a path, a selection or a button code. Each test queues an answer first, runs DoModal, and then
 * reads the last recorded request. The final test concerns the library's start instead of the
 * dialog.
 */
#include "UikitFixture.h"

#include <basics/QbModule.h>
#include <testsupport/ScratchDir.h>
#include <uikit/QbMfcFileDialog.h>

using namespace uikittest;
using namespace plat::ui;

namespace {
struct QbMfcFileDialogTest : UikitTest {};
// Builds the answer of a user who pressed OK with these names chosen in the folder.
FileResult ok(std::string folder, std::vector<std::string> names) {
    FileResult r;
    r.button = IDOK;
    r.folder = std::move(folder);
    r.names = std::move(names);
    return r;
}
}  // namespace

TEST_F(QbMfcFileDialogTest, FolderModeAnswersTheFolderWithoutSeparator) {
    ASSERT_TRUE(started);
    // FileMustExist is passed on purpose: in folder mode the request must come out with mustExist
    // false.
    QbMfcFileDialog dlg(true, nullptr, nullptr, ofn::Explorer | ofn::FileMustExist, nullptr,
                        nullptr, QbMfcFileDialog::kFolderMode);
    dlg.setTitle("Pick a folder");
    // The answer ends in a slash, and getPathName must give the folder without it.
    h.files().answer(ok("/data/clips/", {}));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.getPathName(), "/data/clips");
    const FileRequest& r = h.files().requests().back();
    EXPECT_EQ(r.mode, FileRequest::Folder);
    EXPECT_EQ(r.title, "Pick a folder");
    EXPECT_FALSE(r.mustExist);
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].name, "Folders");
}

TEST_F(QbMfcFileDialogTest, MultipleSelectionHasNoLimit) {
    ASSERT_TRUE(started);
    QbMfcFileDialog dlg(true, "wrl", nullptr, ofn::Explorer | ofn::AllowMultiSelect,
                        "Worlds|*.wrl;*.wrz|All|*.*||");
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i) names.push_back("world-" + std::to_string(i) + ".wrl");
    h.files().answer(ok("/w", names));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The selection is the folder, then the names, each ended by a NUL, with one more NUL at the
    // end. The NULs are added as characters, since inside a literal they would cut the string
    // short.
    std::string expected = std::string("/w") + '\0';
    for (const auto& n : names) expected += n + '\0';
    expected += '\0';
    EXPECT_EQ(dlg.getSelection(), expected);
    // The 400 names make 5494 characters in all, far above this bound.
    EXPECT_GT(dlg.getSelection().size(), 1900u);
    const FileRequest& r = h.files().requests().back();
    // The ';' joins two patterns within one filter; only '|' separates the parts.
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].pattern, "*.wrl;*.wrz");
    EXPECT_TRUE(r.multiple);
}

TEST_F(QbMfcFileDialogTest, HelpGoesToTheApplicationHookAndCancelAnswersCancel) {
    ASSERT_TRUE(started);
    std::vector<std::pair<unsigned, unsigned>> calls;
    setHelpHook([&](unsigned id, unsigned cmd) { calls.emplace_back(id, cmd); });
    QbMfcFileDialog dlg(false, "log", "out.log", ofn::ShowHelp | ofn::OverwritePrompt,
                        "LOG Files|*.log||", nullptr, 0, 77);
    // An empty result stands for a cancelled dialog, and the second argument makes the harness ask
    // for help first.
    h.files().answer(FileResult{}, true);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The hook gets the dialog's help id 77 raised by 0x20000, which is 131149.
    EXPECT_EQ(calls, (std::vector<std::pair<unsigned, unsigned>>{{77 + 0x20000, HELP_CONTEXT}}));
    EXPECT_TRUE(h.files().requests().back().overwritePrompt);
    EXPECT_EQ(h.files().requests().back().mode, FileRequest::Save);
}

TEST_F(QbMfcFileDialogTest, StartFailsWithTheBoxWhenTheResourcesAreMissing) {
    testsupport::ScratchDir empty("uikit");
    // setRoots replaces the root added by the fixture, so the second start finds no resources.
    ResourceStore::instance().setRoots({empty.path()});
    h.prompts().expectCaption("Can't load my resource dll!");
    EXPECT_FALSE(uikitStart());
}
