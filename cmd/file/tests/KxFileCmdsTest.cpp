#include "FileCmdDocument.h"

#include <file/KxFileDll.h>
#include <file/KxPreviewClearCmd.h>
#include <file/KxPreviewCmd.h>
#include <file/KxPreviewInBrowserCmd.h>
#include <file/KxPublishCmd.h>
#include <file/KxReloadCmd.h>
#include <file/KxSetCopyLinkCmd.h>

#include <basics/QbTaskRegistrar.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxPreviewViewServices.h>
#include <framework/KxURLAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFile.h>
#include <scenecore/SoMFString.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A preview view that deletes its temporary worlds as the real one does and
// logs the calls in order.
class FakePreviewView : public KxPreviewViewServices {
public:
    void setWorldUrl(const std::string& url) override { calls.push_back("url " + url); }
    void deleteTempFiles() override {
        calls.push_back("delete");
        // Deletes whatever was added so far, so a world added before this call would be lost, and
        // the tests would notice.
        for (const std::string& name : temps) std::remove(name.c_str());
        temps.clear();
    }
    void addTempFile(const std::string& path) override {
        calls.push_back("add " + path);
        temps.push_back(path);
    }
    std::vector<std::string> calls;
    std::vector<std::string> temps;
};

// Binary mode keeps the bytes as they are, so offsets and lengths match the file. A file that
// cannot be opened reads as empty text.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The mask drops the file type bits: a regular file's 0100600 becomes 0600, readable and writable
// by its owner alone.
bool isPrivate(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0777) == 0600;
}

using KxFileCmdsTest = FileCmdDocument;

// The type tests need no document, so a null meta manager will do.
TEST_F(KxFileCmdsTest, TypeTestsAnswerTheClassAndItsBases) {
    struct Case {
        const char* name;
        std::function<KxCmd*()> make;
    };
    const Case cases[] = {
        {"KxPreviewCmd", [] { return new KxPreviewCmd(QbString("Preview"), nullptr); }},
        {"KxPreviewClearCmd",
         [] { return new KxPreviewClearCmd(QbString("Preview Clear"), nullptr); }},
        {"KxPreviewInBrowserCmd",
         [] { return new KxPreviewInBrowserCmd(QbString("PreviewInBrowser"), nullptr); }},
        {"KxPublishCmd", [] { return new KxPublishCmd(QbString("Publish"), nullptr); }},
        {"KxReloadCmd", [] { return new KxReloadCmd(QbString("Reload"), nullptr); }},
        {"KxSetCopyLinkCmd", [] { return new KxSetCopyLinkCmd(QbString("SetCopyLink"), nullptr); }},
    };
    for (const Case& c : cases) {
        // These commands are never run, so the test deletes them itself.
        std::unique_ptr<KxCmd> cmd(c.make());
        kxExpectCmdTypes(*cmd, c.name, {"KxSetPublishFileCmd"});
    }
}

// Two previews in a row: the first shows where the world is written and how it is measured, the
// second how the files change hands.
TEST_F(KxFileCmdsTest, SecondPreviewDeletesTheFirstWorldAfterHandingOverTheNew) {
    FakePreviewView view;
    auto* first = new KxPreviewCmd(QbString("Preview"), nullptr);
    first->setPreviewView(&view);
    ASSERT_EQ(run(first), QbCmd::ExecutedNoRecord);
    ASSERT_EQ(view.temps.size(), 1u);
    const std::string firstWorld = view.temps[0];
    EXPECT_EQ(fs::path(firstWorld).parent_path(), fs::path(temp.path()));
    EXPECT_EQ(fs::path(firstWorld).extension(), ".wrl");
    EXPECT_TRUE(isPrivate(firstWorld));
    // A VRML file starts with this signature, so the document was really written and the file is
    // not just the empty one made for its name.
    EXPECT_EQ(readAll(firstWorld).substr(0, 5), "#VRML");
    // The size must be taken after writing; measured on the new empty file it would be 0.
    EXPECT_EQ(meter.calls, std::vector<std::string>{
                               "size " + std::to_string(fs::file_size(firstWorld)) + " now"});

    // Only the calls of the second preview are compared below.
    view.calls.clear();
    auto* second = new KxPreviewCmd(QbString("Preview"), nullptr);
    second->setPreviewView(&view);
    ASSERT_EQ(run(second), QbCmd::ExecutedNoRecord);
    ASSERT_EQ(view.temps.size(), 1u);
    const std::string secondWorld = view.temps[0];
    EXPECT_NE(secondWorld, firstWorld);
    // The view must have the new world before the old file goes, and must own the new file only
    // after the deletion.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"url file:" + secondWorld, "delete",
                                                    "add " + secondWorld}));
    EXPECT_FALSE(fs::exists(firstWorld));
    EXPECT_TRUE(fs::exists(secondWorld));
    // ExecutedNoRecord leaves nothing on the undo list.
    EXPECT_EQ(cmds->getNumExecuted(), 0u);
}

// The default world is recognised by its two marks, no navigation and a grey sky.
TEST_F(KxFileCmdsTest, ClearShowsTheEmptyWorldWithoutTouchingTheMeter) {
    FakePreviewView view;
    auto* clear = new KxPreviewClearCmd(QbString("Preview Clear"), nullptr);
    clear->setPreviewView(&view);
    ASSERT_EQ(run(clear), QbCmd::ExecutedNoRecord);
    ASSERT_EQ(view.temps.size(), 1u);
    const std::string world = readAll(view.temps[0]);
    EXPECT_NE(world.find("NavigationInfo { type \"NONE\" }"), std::string::npos);
    EXPECT_NE(world.find("skyColor 0.75 0.75 0.75"), std::string::npos);
    // The empty world says nothing about the document's download size.
    EXPECT_TRUE(meter.calls.empty());
}

// Covers three failures: no view, no usable directory, and a world that cannot be written.
TEST_F(KxFileCmdsTest, PreviewFailsWithoutAViewOrAWritableFile) {
    // No message is expected here: without a view the commands fail before they try to make a
    // file.
    EXPECT_EQ(run(new KxPreviewCmd(QbString("Preview"), nullptr)), QbCmd::Failed);
    EXPECT_EQ(run(new KxPreviewClearCmd(QbString("Preview Clear"), nullptr)), QbCmd::Failed);

    FakePreviewView view;
    // The directory does not exist, so mkstemps fails and the error has to name the directory
    // instead of a file.
    setenv("TMPDIR", (temp.path() + "/missing").c_str(), 1);
    expectMessage(3);
    auto* preview = new KxPreviewCmd(QbString("Preview"), nullptr);
    preview->setPreviewView(&view);
    EXPECT_EQ(run(preview), QbCmd::Failed);
    // The view must not hear of a world that was never made.
    EXPECT_TRUE(view.calls.empty());
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_NE(harness.prompts().shown()[0].request.text.find(temp.path() + "/missing"),
              std::string::npos);
    setenv("TMPDIR", temp.path().c_str(), 1);

    // A world that cannot be written completely is not shown, and its
    // file goes.
    KxFileMgr::setWriteFaultHook([](std::size_t) { return false; });
    // One message for each of the two commands below.
    expectMessage(3);
    expectMessage(3);
    auto* again = new KxPreviewCmd(QbString("Preview"), nullptr);
    again->setPreviewView(&view);
    EXPECT_EQ(run(again), QbCmd::Failed);
    EXPECT_EQ(run(new KxPreviewInBrowserCmd(QbString("PreviewInBrowser"), nullptr)), QbCmd::Failed);
    // The hook is static, so left in place it would make writes fail in later tests too.
    KxFileMgr::setWriteFaultHook(nullptr);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(backend.recorder.opened.empty());
    // Both commands had already made a file when the write failed; an empty directory shows that
    // each removed its own.
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

// The path runs backwards from the opened URL to the page, and from the page's text to the world
// it embeds.
TEST_F(KxFileCmdsTest, BrowserPageIsExactlyHeadEmbedAndTailInNewPrivateFiles) {
    ASSERT_EQ(run(new KxPreviewInBrowserCmd(QbString("PreviewInBrowser"), nullptr)),
              QbCmd::ExecutedNoRecord);
    ASSERT_EQ(backend.recorder.opened.size(), 1u);
    std::string page;
    // The shell received a URL; the checks below need the path.
    ASSERT_TRUE(KxFileMgr::convertUrlToDos(backend.recorder.opened[0], page));
    EXPECT_EQ(fs::path(page).parent_path(), fs::path(temp.path()));
    EXPECT_EQ(fs::path(page).extension(), ".html");
    EXPECT_TRUE(isPrivate(page));

    const std::string text = readAll(page);
    // Ends inside the embed tag of FileCmdProperties, and the tail begins with the quote that
    // closes it, so just the world's path lies between them.
    const std::string head = "<HTML>\n<BODY>\n<CENTER><P ALIGN=\"CENTER\">\n<EMBED SRC=\"";
    const std::string tail = "\">\n</CENTER></BODY>\n</HTML>\n";
    // Guards the unsigned subtractions below, which would wrap round on a shorter page.
    ASSERT_GT(text.size(), head.size() + tail.size());
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    const std::string world = text.substr(head.size(), text.size() - head.size() - tail.size());
    EXPECT_EQ(fs::path(world).parent_path(), fs::path(temp.path()));
    EXPECT_EQ(fs::path(world).extension(), ".wrl");
    EXPECT_TRUE(isPrivate(world));
    // A single entry: the meter hears of the world and not of the page around it.
    EXPECT_EQ(meter.calls,
              std::vector<std::string>{"size " + std::to_string(fs::file_size(world)) + " now"});

    // The next browser preview replaces both files.
    ASSERT_EQ(run(new KxPreviewInBrowserCmd(QbString("PreviewInBrowser"), nullptr)),
              QbCmd::ExecutedNoRecord);
    ASSERT_EQ(backend.recorder.opened.size(), 2u);
    // Each preview makes fresh names, so the two URLs must differ.
    EXPECT_NE(backend.recorder.opened[1], backend.recorder.opened[0]);
    EXPECT_FALSE(fs::exists(page));
    EXPECT_FALSE(fs::exists(world));
}

// An empty variable counts as unset: with TMPDIR "" the directory in TMP is used, and with TMP ""
// as well it is /tmp.
TEST_F(KxFileCmdsTest, TemporaryDirectoryIsTmpdirElseTmpElseTheSystems) {
    testsupport::ScratchDir other{"kxfilecmd-tmp"};
    struct Case {
        const char* name;
        const char* tmpdir;  // null: unset
        const char* tmp;
        std::string expected;
    };
    const Case cases[] = {
        {"TMPDIR first", temp.path().c_str(), other.path().c_str(), temp.path()},
        {"TMP without TMPDIR", nullptr, other.path().c_str(), other.path()},
        {"empty TMPDIR", "", other.path().c_str(), other.path()},
        {"empty TMP", nullptr, "", "/tmp"},
    };
    // The fixture restores TMPDIR but not TMP, so this test does it. The value is copied because
    // setenv may invalidate what getenv returned; later only whether it was null matters.
    const char* keepTmp = std::getenv("TMP");
    const std::string savedTmp = keepTmp != nullptr ? keepTmp : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tmpdir != nullptr)
            setenv("TMPDIR", c.tmpdir, 1);
        else
            unsetenv("TMPDIR");
        setenv("TMP", c.tmp, 1);
        // A new view for each case starts without files from the case before.
        FakePreviewView view;
        auto* preview = new KxPreviewCmd(QbString("Preview"), nullptr);
        preview->setPreviewView(&view);
        ASSERT_EQ(run(preview), QbCmd::ExecutedNoRecord);
        ASSERT_EQ(view.temps.size(), 1u);
        EXPECT_EQ(fs::path(view.temps[0]).parent_path(), fs::path(c.expected));
        // Some of these worlds lie outside the fixture's directory, the last one in /tmp itself,
        // so they are deleted here.
        view.deleteTempFiles();
    }
    if (keepTmp != nullptr)
        setenv("TMP", savedTmp.c_str(), 1);
    else
        unsetenv("TMP");
}

// An effect still waiting for its asset: the problem the previews warn of.
class WaitingEffect : public KxStubEffect {
public:
    using KxStubEffect::KxStubEffect;
    // Left empty because the test needs only the missing asset, no property pages.
    void updateProperties(KxCPropertySheet*, bool) override {}
};

// Cancels the warning for both commands that ask about effects, the preview in the view and the
// one in the browser.
TEST_F(KxFileCmdsTest, StoppingAtTheEffectWarningWritesNothing) {
    KxEffectPolicy policy;
    // The policy wants an asset and the effect is given none, which puts it on the list checked
    // below.
    policy.addAsset("asset", 0, KxAsset::getClassTypeId());
    auto* effects = new KxEffectMgr(&meta);
    effects->addEffect(new WaitingEffect(&meta, &policy), 0);
    // Without an effect on this list there would be no problem to warn about.
    ASSERT_FALSE(effects->getNoPrimaryAssetList().empty());

    FakePreviewView view;
    auto* preview = new KxPreviewCmd(QbString("Preview"), nullptr);
    preview->setPreviewView(&view);
    for (KxCmd* cmd : {static_cast<KxCmd*>(preview), static_cast<KxCmd*>(new KxPreviewInBrowserCmd(
                                                         QbString("PreviewInBrowser"), nullptr))}) {
        // Stands for the user pressing Cancel in the warning; it is set again for each run.
        harness.onModal(
            [](plat::ui::Window&, plat::ui::testing::Harness&) { return plat::ui::IDCANCEL; });
        // A cancelled preview is not a failure, and no message is expected.
        EXPECT_EQ(run(cmd), QbCmd::ExecutedNoRecord);
    }
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(backend.recorder.opened.empty());
    // The question comes before the temporary file is made, so not even an empty one may be found.
    EXPECT_TRUE(fs::is_empty(temp.path()));
    // The effect was given a pointer to the local policy, so it has to go before the policy does.
    effects->deleteAllEffects();
}

// The fixture names no publish file. The command itself posts only error 9, so 13 comes from the
// publish it calls.
TEST_F(KxFileCmdsTest, PublishWithoutALocationFailsWithBothMessages) {
    expectMessage(13);
    expectMessage(9);
    EXPECT_EQ(run(new KxPublishCmd(QbString("Publish"), nullptr)), QbCmd::Failed);
}

// Effects previewing on their assets hear of a publish before anything is
// written, so the world never holds a preview.
TEST_F(KxFileCmdsTest, PublishTellsEffectsBeforeWriting) {
    auto* effects = new KxEffectMgr(&meta);
    int told = 0;
    auto count = [](QbCallbackObj*, void* clientData, void*) { ++*static_cast<int*>(clientData); };
    effects->addCallback(KxEffectMgr::BEFORE_WRITE_CB, count, &told);
    // The publish still fails for want of a location, yet the callback must have run by then.
    expectMessage(13);
    expectMessage(9);
    EXPECT_EQ(run(new KxPublishCmd(QbString("Publish"), nullptr)), QbCmd::Failed);
    // Exactly once for one publish.
    EXPECT_EQ(told, 1);
    // The callback holds the address of the local counter, so it must not outlive this test.
    effects->removeCallback(KxEffectMgr::BEFORE_WRITE_CB, count, &told);
}

// An image asset reduced to its "url", logging each new URL it is given.
class ReloadImage : public KxURLAsset {
public:
    // The field is entered under "url", the name by which the command looks it up. A null `url`
    // leaves the field without values.
    ReloadImage(KxMetaMgr* mgr, const char* url) : KxURLAsset(mgr) {
        getPropertyTable().addEntry(QbString("url"), &urls);
        if (url != nullptr) urls.set1Value(0, url);
    }
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    int setUrl(QbString url, KxMetaMgr* mgr) override {
        // Logged before the base class changes the field, so the test sees the name just as the
        // command passed it.
        given.push_back(static_cast<const char*>(QbCharString(url)));
        return KxURLAsset::setUrl(url, mgr);
    }
    SoMFString urls;
    std::vector<std::string> given;
};

// Neither a group nor a URL asset, so the reload has to pass over it.
class ReloadLeaf : public KxAsset {
public:
    explicit ReloadLeaf(KxMetaMgr* mgr) : KxAsset(mgr) {}
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

// A plain group to nest below the top one, which makes the reload recurse a second level.
class ReloadGroup : public KxBasicGroupAsset {
public:
    explicit ReloadGroup(KxMetaMgr* mgr) : KxBasicGroupAsset(mgr) {}
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

// The tree holds an image in a nested group, an image from the web, one without a URL and a leaf
// of another kind.
TEST_F(KxFileCmdsTest, ReloadWalksGroupsAndKeepsWebAddresses) {
    auto* assets = new KxAssetMgr(&meta);
    auto* top = new KxTopGroupAsset(&meta);
    assets->setTopLevelGroup(top);
    auto* inner = new ReloadGroup(&meta);
    auto* nested = new ReloadImage(&meta, "file:///media/a%20b.gif");
    auto* web = new ReloadImage(&meta, "http://example.com/c.gif");
    auto* empty = new ReloadImage(&meta, nullptr);
    inner->append(nested);
    top->append(inner);
    top->append(web);
    top->append(empty);
    top->append(new ReloadLeaf(&meta));

    EXPECT_EQ(run(new KxReloadCmd(QbString("Reload"), nullptr)), QbCmd::ExecutedNoRecord);
    // The command decodes the URL to a path, so "%20" arrives as a space, and the single entry
    // shows that the image was visited once.
    EXPECT_EQ(nested->given, std::vector<std::string>{"/media/a b.gif"});
    // The base class turns the path into a URL again, so the document's own text is the same after
    // a reload.
    EXPECT_EQ(std::string(nested->urls[0].getString()), "file:///media/a%20b.gif");
    // A web address has no local path, so setUrl must not be called; an empty name would wipe the
    // address out.
    EXPECT_TRUE(web->given.empty());
    EXPECT_EQ(std::string(web->urls[0].getString()), "http://example.com/c.gif");
    // The asset without a URL is still given one call, with an empty name.
    EXPECT_EQ(empty->given, std::vector<std::string>{""});

    // Taken from the manager first, so that it does not keep a pointer to the deleted group.
    assets->setTopLevelGroup(nullptr);
    delete top;
}

// Adds a publish location and two files on either side of the location rules. The paths are only
// names here; the tests create no such files.
class KxSetCopyLinkCmdTest : public FileCmdDocument {
protected:
    void SetUp() override {
        FileCmdDocument::SetUp();
        // The rules compare a file's place with the publish folder, here /site/pub.
        ASSERT_TRUE(files->setPublishFile("/site/pub/world.wrl"));
        files->ref(inside);  // linked by default, may be copied
        files->ref(direct);  // in the publish folder itself: linked only
    }
    // Builds the command without running it, so a test can also clone it first.
    KxCmd* copyLink(const std::string& name, bool copy) {
        auto* cmd = new KxSetCopyLinkCmd(QbString("SetCopyLink"), nullptr);
        cmd->setFile(QbString(name.c_str()));
        cmd->setCopy(copy);
        return cmd;
    }
    const std::string inside = "/site/pub/img/inside.gif";
    const std::string direct = "/site/pub/direct.gif";
};

TEST_F(KxSetCopyLinkCmdTest, SwitchIsUndoneAndRedone) {
    // Makes sure the switch below is a real change and not the case where the state already
    // matches.
    ASSERT_FALSE(files->get(inside)->isCopy());
    // The copy carries the file and the wanted state.
    std::unique_ptr<KxCmd> prototype(copyLink(inside, true));
    // Runs the clone, so a copy constructor that dropped the file name or the wanted state would
    // show up here. The prototype itself is never run.
    ASSERT_EQ(run(static_cast<KxCmd*>(prototype->clone())), QbCmd::Executed);
    EXPECT_TRUE(files->get(inside)->isCopy());
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(files->get(inside)->isCopy());
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_TRUE(files->get(inside)->isCopy());
}

// The file is linked already, so `oldCopy` equals `copy` and the command succeeds without touching
// it. It still takes its place on the undo list, as the count of 1 shows.
TEST_F(KxSetCopyLinkCmdTest, SameStateIsRecordedAndItsUndoChangesNothing) {
    ASSERT_EQ(run(copyLink(inside, false)), QbCmd::Executed);
    EXPECT_EQ(cmds->getNumExecuted(), 1u);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(files->get(inside)->isCopy());
}

// The first command fails at the lookup, the second because the file refuses to be copied.
TEST_F(KxSetCopyLinkCmdTest, UnknownOrRefusingFileFailsAndChangesNothing) {
    EXPECT_EQ(run(copyLink("/site/unknown.gif", true)), QbCmd::Failed);
    // Asking for an unknown file must not have made a record of it.
    EXPECT_EQ(files->get("/site/unknown.gif"), nullptr);
    EXPECT_EQ(run(copyLink(direct, true)), QbCmd::Failed);
    EXPECT_FALSE(files->get(direct)->isCopy());
    // Failed commands leave nothing to undo.
    EXPECT_EQ(cmds->getNumExecuted(), 0u);
}

// Does without the fixture, which registers the module itself and would hide a start-up task that
// does not.
TEST(KxFileDllTest, StartUpTaskRegistersTheResourceModule) {
    // Nothing in this test adds the task: the static registrar did so before the test began.
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterKxFileDll")));
    plat::ui::testing::Harness harness;
    // Starts from an empty resource manager, so the strings below can only come from the
    // registration made here.
    KxResourceMgr::reset();
    KxResourceMgr::startup();
    RegisterKxFileDll();
    QbString prefix;
    ASSERT_TRUE(KxResourceMgr::loadString(QbString("file"), 4, prefix));
    EXPECT_NE(prefix, QbString(""));
    KxMetaMgr meta;
    new KxResourceMgr(&meta);
    // The constructor sets the name and tool tip by their ids, 27 and 28; the same strings are
    // loaded directly below for comparison.
    KxSetCopyLinkCmd cmd(QbString("SetCopyLink"), &meta);
    QbString name, tip;
    ASSERT_TRUE(KxResourceMgr::loadString(QbString("file"), 27, name));
    ASSERT_TRUE(KxResourceMgr::loadString(QbString("file"), 28, tip));
    EXPECT_EQ(cmd.getLocalName(), name);
    EXPECT_EQ(cmd.getToolTip(), tip);
    KxResourceMgr::reset();
}

}  // namespace
