// Copy, cut, paste and duplicate over fake copy, paste and delete commands:
// the paths on the clipboard, the paste count and the private folder that
// paste insists on.

#include "ShellFixture.h"

#include <app/KxAppearanceClipboard.h>
#include <app/KxClipboardCommands.h>
#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <basics/QbCompletionTask.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <testsupport/ScratchDir.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Shared record of what the fakes did. Commands hold a plain pointer to it, and pastes stay in the
// undo history, so it must outlive the document; as a fixture member it does, because TearDown
// closes the documents first.
struct ClipLog {
    std::vector<std::string> copied;
    std::vector<std::pair<std::string, int>> pasted;
    int deletes = 0;
};

// Writes a marker to its file; not undoable, as copying changes nothing.
class ClipFakeCopy : public KxCmd {
public:
    ClipFakeCopy(KxMetaMgr* meta, std::string file, ClipLog* into, bool works)
        : KxCmd(QbString("ClipFakeCopy"), meta), path(std::move(file)), log(into), ok(works) {}
    QbCmd* clone() const override { return new ClipFakeCopy(*this); }
    // The file is really written because paste refuses a path with nothing there. A failing copy
    // returns before it writes or logs anything.
    Result doExecute() override {
        if (!ok) return Failed;
        std::ofstream(path) << "elements";
        log->copied.push_back(path);
        return ExecutedNoRecord;
    }
    std::string path;
    ClipLog* log;
    bool ok;
};

class ClipFakePaste : public KxCmd {
public:
    ClipFakePaste(KxMetaMgr* meta, std::string file, int count, ClipLog* into)
        : KxCmd(QbString("ClipFakePaste"), meta), path(std::move(file)), times(count), log(into) {}
    QbCmd* clone() const override { return new ClipFakePaste(*this); }
    // Records the path and count it was made with, then reports Executed so that the paste goes
    // into the undo history, which the duplicate test relies on.
    Result doExecute() override {
        log->pasted.emplace_back(path, times);
        return Executed;
    }
    Result doUnexecute() override { return Unexecuted; }
    std::string path;
    int times;
    ClipLog* log;
};

class ClipFakeDelete : public KxCmd {
public:
    ClipFakeDelete(KxMetaMgr* meta, ClipLog* into, bool works)
        : KxCmd(QbString("ClipFakeDelete"), meta), log(into), ok(works) {}
    QbCmd* clone() const override { return new ClipFakeDelete(*this); }
    // The attempt is counted before the outcome is decided, so a cancelled delete still adds one
    // to the log.
    Result doExecute() override {
        ++log->deletes;
        return ok ? Executed : Cancelled;
    }
    Result doUnexecute() override { return Unexecuted; }
    ClipLog* log;
    bool ok;
};

class KxClipboardCommandsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Loads the strings that the duplicate test looks up by number to find the name of the
        // undo step.
        ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
    }
    // The documents close while the slots and the log still exist. The slots are then emptied
    // because the makers in them hold a pointer to this fixture, which is about to be destroyed.
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        kxClipboardCommandSlots() = {};
        ShellFixture::TearDown();
    }
    // The makers read copyWorks and deleteWorks each time they build a command, so a test can
    // change either flag after handing the slots over. A command keeps the value it was built
    // with.
    KxClipboardCommandSlots fakes() {
        KxClipboardCommandSlots slots;
        slots.makeCopy = [this](KxMetaMgr* meta, const std::string& path) {
            return new ClipFakeCopy(meta, path, &log, copyWorks);
        };
        slots.makePaste = [this](KxMetaMgr* meta, const std::string& path, int times) {
            return new ClipFakePaste(meta, path, times, &log);
        };
        slots.makeDelete = [this](KxMetaMgr* meta) {
            return new ClipFakeDelete(meta, &log, deleteWorks);
        };
        return slots;
    }
    // One default element id is enough to make the selection non-empty, and the fakes never look
    // at what is selected.
    void selectSomething() {
        static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr())
            ->select(std::vector<KxElementId>{KxElementId()});
    }
    std::vector<int> pastedCounts() const {
        std::vector<int> counts;
        for (const auto& paste : log.pasted) counts.push_back(paste.second);
        return counts;
    }

    KxDoc* doc = nullptr;
    ClipLog log;
    bool copyWorks = true;
    bool deleteWorks = true;
};

TEST_F(KxClipboardCommandsTest, PrivateFolderIsOwnerOnlyAndKeptForTheRun) {
    const std::string& dir = kx_clipboard::privateDir();
    ASSERT_FALSE(dir.empty());
    struct stat info {};
    // lstat does not follow links, so a link to a folder placed at this path would fail the check
    // for a directory.
    ASSERT_EQ(lstat(dir.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());
    // Comparing addresses shows that both calls return the same string object, so the folder is
    // chosen once and kept.
    EXPECT_EQ(&kx_clipboard::privateDir(), &dir);
    EXPECT_EQ(kx_clipboard::privatePath("copy"), dir + "/copy");
}

TEST_F(KxClipboardCommandsTest, PasteCountsOneTwoThreeAndCopyStartsAgain) {
    KxClipboardCommands commands(doc->getMetaMgr(), fakes());
    EXPECT_FALSE(commands.onCopy()) << "nothing selected";
    EXPECT_TRUE(log.copied.empty());
    EXPECT_FALSE(harness.clipboard().has(kx_clipboard::kElementFormat));

    selectSomething();
    ASSERT_TRUE(commands.onCopy());
    const auto path = harness.clipboard().get(kx_clipboard::kElementFormat);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, kx_clipboard::privatePath(kx_clipboard::kCopyFile));
    // Each paste command is handed a count one higher than the last, starting from 1 after a copy.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(commands.onPaste());
    EXPECT_EQ(pastedCounts(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.pasted.front().first, *path);

    ASSERT_TRUE(commands.onCopy());
    EXPECT_TRUE(commands.onPaste());
    EXPECT_EQ(pastedCounts().back(), 1);
}

TEST_F(KxClipboardCommandsTest, FailedCopyKeepsTheClipboard) {
    // An earlier entry is put on the clipboard so that a failed copy has something it could
    // wrongly replace.
    harness.clipboard().set({{kx_clipboard::kElementFormat, "earlier"}});
    selectSomething();
    copyWorks = false;
    KxClipboardCommands commands(doc->getMetaMgr(), fakes());
    EXPECT_FALSE(commands.onCopy());
    EXPECT_EQ(harness.clipboard().get(kx_clipboard::kElementFormat), "earlier");
}

// Paste reads only files this run wrote into its own folder.
TEST_F(KxClipboardCommandsTest, PasteRefusesPathsOutsideThePrivateFolder) {
    testsupport::ScratchDir scratch;
    const std::string outside = scratch.write("planted", "elements");
    const std::string link = kx_clipboard::privatePath("link");
    // The link's own path lies directly in the private folder while its target does not, so
    // comparing the text of the path would not be enough to refuse it.
    ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
    const std::string sub = kx_clipboard::privatePath("sub");
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    std::ofstream(sub + "/deeper") << "elements";
    // In the climbing case the first ".." leaves sub and the second leaves the private folder,
    // although the path begins with that folder's name.
    const std::string cases[] = {
        outside,                                         // another folder
        link,                                            // a link out of it
        kx_clipboard::privatePath("missing"),            // nothing there
        kx_clipboard::privatePath("sub/../../planted"),  // climbs out
        sub + "/deeper",                                 // not directly inside
        sub,                                             // a folder
        "",
    };
    KxClipboardCommands commands(doc->getMetaMgr(), fakes());
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        harness.clipboard().set({{kx_clipboard::kElementFormat, path}});
        EXPECT_FALSE(commands.onPaste());
    }
    // The refusal comes before any paste command runs, and a refused paste does not use up a
    // count.
    EXPECT_TRUE(log.pasted.empty());
    EXPECT_EQ(commands.getPasteCount(), 0);
    // The private folder is shared by the whole run, so what this test put there is removed;
    // otherwise a repeat would fail at symlink and mkdir. The inner file goes first because rmdir
    // needs an empty folder.
    unlink(link.c_str());
    unlink((sub + "/deeper").c_str());
    rmdir(sub.c_str());
}

TEST_F(KxClipboardCommandsTest, CutResetsTheCountOnlyWhenTheDeleteCompletes) {
    selectSomething();
    KxClipboardCommands commands(doc->getMetaMgr(), fakes());
    ASSERT_TRUE(commands.onCopy());
    ASSERT_TRUE(commands.onPaste());
    ASSERT_TRUE(commands.onPaste());
    deleteWorks = false;
    // A cut copies first and deletes second. Here the delete is cancelled, yet the count has
    // already dropped from 2 to 0.
    commands.onCut();
    EXPECT_EQ(log.deletes, 1);
    // The copy step of the cut still started the count again.
    EXPECT_EQ(commands.getPasteCount(), 0);
    // Brings the count back up to 1, so that the zero after the completed cut is a real change.
    ASSERT_TRUE(commands.onPaste());
    deleteWorks = true;
    EXPECT_TRUE(commands.onCut());
    EXPECT_EQ(commands.getPasteCount(), 0);
    EXPECT_EQ(log.deletes, 2);
}

TEST_F(KxClipboardCommandsTest, DuplicateIsOneUndoStepNamedForDuplicate) {
    selectSomething();
    KxClipboardCommands commands(doc->getMetaMgr(), fakes());
    ASSERT_TRUE(commands.onDuplicate());
    ASSERT_EQ(log.pasted.size(), 1u);
    // A duplicate goes through a file of its own and pastes with count 1, without using the
    // clipboard or its path.
    EXPECT_EQ(log.pasted[0],
              std::make_pair(kx_clipboard::privatePath(kx_clipboard::kDuplicateFile), 1));
    // The duplicate leaves the clipboard alone.
    EXPECT_FALSE(harness.clipboard().has(kx_clipboard::kElementFormat));

    KxCmdMgr* cmdMgr = doc->getCmdMgr();
    auto* step = dynamic_cast<KxCmd*>(cmdMgr->getUnexecutableCmd());
    ASSERT_NE(step, nullptr);
    // This command is never run. It is given the expected string by number, so the comparison does
    // not depend on the wording; the length check rules out two empty names matching.
    ClipFakeDelete named(doc->getMetaMgr(), &log, true);
    named.setLocalName(QbString("tarnel"), 61474);
    EXPECT_GT(named.getLocalName().getLength(), 0u);
    EXPECT_EQ(step->getLocalName(), named.getLocalName());
    EXPECT_EQ(cmdMgr->unexecute(QbCompletionTask::theNullTask), QbCmd::Unexecuted);
    // Nothing is left to undo after one unexecute, so the copy and paste inside the duplicate made
    // a single step.
    EXPECT_EQ(cmdMgr->getUnexecutableCmd(), nullptr);
}

// The document's rows: disabled while the editing-command library has not
// filled the slots, then copy and paste through the document's own count.
TEST_F(KxClipboardCommandsTest, RowsWaitForTheLibraryAndKeepTheCountPerDocument) {
    plat::ui::CommandMap& map = doc->commands();
    // Asks the map for an item's state as a menu would, with a fresh state object each time so
    // that no earlier answer carries over.
    auto enabled = [&](int id) {
        plat::ui::CommandState state(id);
        map.update(state);
        return state.enabled();
    };
    // Something is selected from the start, so the rows cannot be disabled merely for want of a
    // selection.
    selectSomething();
    for (int id : {57634, 57635, 57637, 15042}) EXPECT_FALSE(enabled(id)) << id;
    // Running a disabled row must do nothing, not just look grey.
    map.run(57634);
    EXPECT_TRUE(log.copied.empty());

    // The slots are filled after the document was created and its rows still notice, so they look
    // at the shared slots at the time of asking.
    kxClipboardCommandSlots() = fakes();
    EXPECT_TRUE(enabled(57634));
    EXPECT_FALSE(enabled(57637)) << "nothing on the clipboard yet";
    map.run(57634);
    EXPECT_TRUE(enabled(57637));
    map.run(57637);
    map.run(57637);
    EXPECT_EQ(pastedCounts(), (std::vector<int>{1, 2}));
    EXPECT_EQ(doc->clipboardCommands().getPasteCount(), 2);
}

TEST_F(KxClipboardCommandsTest, CopyCarriesTheLookAndPasteRaisesTheLoadingFlag) {
    KxClipboardCommandSlots slots = fakes();
    bool loadingWhilePasting = false;
    // The capture copies the original maker before the assignment replaces it; calling
    // slots.makePaste from inside would make the function call itself. The flag is sampled while
    // the paste command is being made.
    slots.makePaste = [&, made = slots.makePaste](KxMetaMgr* meta, const std::string& path,
                                                  int times) {
        loadingWhilePasting = doc->isLoading();
        return made(meta, path, times);
    };
    KxClipboardCommands commands(doc->getMetaMgr(), slots);
    kxAppearanceSlots().readAppearance = [](KxMetaMgr*, const KxAppearanceSlots::Elements&,
                                            KxAppearance& out) {
        out.setDiffuseColor(SbColor(1, 1, 0));
        return true;
    };
    selectSomething();
    ASSERT_TRUE(commands.onCopy());
    // The clipboard carries the path of the look's file and not the look itself, so the file is
    // read back as well.
    const auto look = harness.clipboard().get(kx_clipboard::kAppearanceFormat);
    ASSERT_TRUE(look.has_value());
    EXPECT_EQ(*look, kx_clipboard::privatePath(kx_clipboard::kAppearanceFile));
    ASSERT_TRUE(kx_appearance_file::read(*look).has_value());

    ASSERT_TRUE(commands.onPaste());
    EXPECT_TRUE(loadingWhilePasting);
    EXPECT_FALSE(doc->isLoading()) << "restored after the paste";

    // A look that cannot be written leaves the clipboard as it was.
    harness.clipboard().set({{"text", "kept"}});
    std::filesystem::remove(*look);
    // A folder in the file's place makes writing the look fail, while the element copy itself
    // still works.
    std::filesystem::create_directory(*look);
    EXPECT_FALSE(commands.onCopy());
    EXPECT_EQ(harness.clipboard().get("text"), std::optional<std::string>("kept"));
    // Removes the folder so that later copies in this run can write their look here. The
    // appearance slots are cleared by hand because TearDown resets just the clipboard ones.
    std::filesystem::remove(*look);
    kxAppearanceSlots() = {};
}

}  // namespace
