#include <platformui/Document.h>
#include <platformui_testing/Harness.h>

#include <platform/Registry.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace plat::ui;
namespace fs = std::filesystem;

namespace {

// A document of one line of text on disk.
struct TextStore {
    std::map<std::string, int> saves;
    int closed = 0;
};

class TextDoc : public Document {
public:
    explicit TextDoc(TextStore& store) : store_(store) {}
    bool isModified() const override { return modified; }
    bool onNewDocument() override { return true; }
    bool onOpenDocument(const std::string& path) override {
        std::ifstream in(path);
        return bool(std::getline(in, text));
    }
    bool onSaveDocument(const std::string& path) override {
        std::ofstream out(path);
        out << text << "\n";
        ++store_.saves[path];
        modified = !out;
        return bool(out);
    }
    void onCloseDocument() override { ++store_.closed; }
    std::string text;
    bool modified = false;

private:
    TextStore& store_;
};

class DocumentManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("docmgr-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        harness.prompts().verify();
        harness.files().verify();
        fs::remove_all(dir);
    }
    std::string file(const std::string& name, const std::string& text = "") {
        const std::string path = (dir / name).string();
        if (!text.empty()) std::ofstream(path) << text << "\n";
        return path;
    }
    void choose(const std::string& name) {
        FileResult r;
        r.button = IDOK;
        r.folder = dir.string();
        r.names = {name};
        harness.files().answer(r);
    }

    plat::ui::testing::Harness harness;
    fs::path dir;
    TextStore store;
    int frames = 0;
    DocumentManager manager{
        DocumentManager::Template{[this] { return std::make_unique<TextDoc>(store); },
                                  [this](Document&) { return ++frames > 0; },
                                  nullptr,
                                  nullptr,
                                  {{"Projects", "*.txt"}},
                                  "txt",
                                  "Untitled",
                                  "Open"}};
};

TEST_F(DocumentManagerTest, NewDocumentsAreNumberedAndSaveAsAddsTheExtension) {
    Document* first = manager.newDocument();
    Document* second = manager.newDocument();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->title(), "Untitled");
    EXPECT_EQ(second->title(), "Untitled2");
    EXPECT_EQ(frames, 2);

    choose("notes");
    ASSERT_TRUE(manager.save(*second));  // no path yet: asks for one
    EXPECT_EQ(second->path(), file("notes.txt"));
    EXPECT_EQ(second->title(), "notes.txt");
    EXPECT_EQ(manager.recentFiles(), std::vector<std::string>{file("notes.txt")});
    EXPECT_EQ(harness.files().requests().back().mode, FileRequest::Save);

    FileResult cancelled;
    harness.files().answer(cancelled);
    EXPECT_FALSE(manager.saveAs(*first));
    EXPECT_TRUE(first->path().empty());
    EXPECT_EQ(harness.files().requests().back().initialName, "Untitled");
    // A saved one's chooser starts at its own path, in the project's folder.
    harness.files().answer(cancelled);
    EXPECT_FALSE(manager.saveAs(*second));
    EXPECT_EQ(harness.files().requests().back().initialName, file("notes.txt"));
}

TEST_F(DocumentManagerTest, AskToSaveAnswersDecideWhatCloses) {
    struct Case {
        const char* name;
        int answer;
        bool closes;
        int saves;
    };
    const Case cases[] = {{"yes saves", IDYES, true, 1},
                          {"no discards", IDNO, true, 0},
                          {"cancel keeps it", IDCANCEL, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(std::string(c.name).substr(0, 2) + ".txt", "old");
        auto* doc = static_cast<TextDoc*>(manager.openDocument(path));
        ASSERT_NE(doc, nullptr);
        doc->text = "new";
        doc->modified = true;
        harness.prompts().expect({"ui", 61457}).answer(c.answer);
        EXPECT_EQ(manager.close(*doc), c.closes);
        EXPECT_EQ(harness.prompts().shown().back().request.text,
                  "Save changes to " + fs::path(path).filename().string() + "?");
        EXPECT_EQ(store.saves[path], c.saves);
        EXPECT_EQ(manager.find(path) == nullptr, c.closes);
    }
    // An unmodified document closes without a question.
    Document* quiet = manager.newDocument();
    EXPECT_TRUE(manager.close(*quiet));
}

TEST_F(DocumentManagerTest, FailedOpenClosesItsDocumentAndLeavesTheRecentList) {
    const std::string good = file("good.txt", "text");
    const std::string gone = file("gone.txt", "text");
    ASSERT_NE(manager.openDocument(gone), nullptr);
    ASSERT_TRUE(manager.close(*manager.find(gone)));
    fs::remove(gone);
    ASSERT_NE(manager.openDocument(good), nullptr);
    EXPECT_EQ(manager.recentFiles(), (std::vector<std::string>{good, gone}));

    EXPECT_EQ(manager.openRecent(1), nullptr);
    EXPECT_EQ(manager.recentFiles(), std::vector<std::string>{good});
    EXPECT_EQ(manager.documents().size(), 1u);
    EXPECT_EQ(store.closed, 2);
    EXPECT_EQ(manager.openRecent(5), nullptr);
    // Opening an open file gives the same document.
    EXPECT_EQ(manager.openDocument(good), manager.find(good));
    EXPECT_EQ(manager.documents().size(), 1u);
}

TEST_F(DocumentManagerTest, RecentListKeepsFourNewestFirstAndRoundTripsTheRegistry) {
    for (const char* name : {"a", "b", "c", "d", "e", "c"}) manager.addRecent(name);
    EXPECT_EQ(manager.recentFiles(), (std::vector<std::string>{"c", "e", "d", "b"}));
    plat::Registry registry("");
    const std::string key = "HKEY_CURRENT_USER\\Software\\Test\\Recent File List";
    manager.saveRecent(registry, key);
    manager.addRecent("z");
    manager.loadRecent(registry, key);
    EXPECT_EQ(manager.recentFiles(), (std::vector<std::string>{"c", "e", "d", "b"}));
}

TEST_F(DocumentManagerTest, PromptOpenUsesTheChooserAndCancelOpensNothing) {
    const std::string path = file("pick.txt", "picked");
    choose("pick.txt");
    auto* doc = static_cast<TextDoc*>(manager.promptOpen());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->text, "picked");
    EXPECT_TRUE(harness.files().requests().back().mustExist);
    harness.files().answer(FileResult{});
    EXPECT_EQ(manager.promptOpen(), nullptr);
}

}  // namespace
