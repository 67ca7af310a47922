/*
 * Runs the document commands against file, properties and defaults managers attached to one small
 * document, with a fake download meter. Most tests set an old state, run a configured command
 * through steps, check the managers, and then undo and sometimes redo. Two tests stand outside the
 * fixture: one leaves those managers out so that commands fail, and one checks the resource module
 * the commands take their names from.
 */
#include <document/KxDocumentDll.h>
#include <document/KxSetCompressedCmd.h>
#include <document/KxSetDefDimsCmd.h>
#include <document/KxSetDimensionsCmd.h>
#include <document/KxSetDocPropsCmd.h>
#include <document/KxSetDownloadSpeedCmd.h>
#include <document/KxSetFallbackCmd.h>
#include <document/KxSetPublishFileCmd.h>

#include <basics/QbCompletionTask.h>
#include <basics/QbTaskRegistrar.h>
#include <cmdtestsupport/KxCmdSteps.h>
#include <cmdtestsupport/KxCmdTestFakes.h>
#include <framework/KxDocServices.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <gtest/gtest.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/ZvDB.h>
#include <testsupport/StreamCapture.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Application defaults kept apart from the process-wide store, with every
// integer write logged in order.
class LoggingDefaults : public KxAppDefaultMgr {
public:
    using KxAppDefaultMgr::KxAppDefaultMgr;
    // A name never written reads as 0. The lookup uses find, so reading doesn't add an entry to
    // the map.
    long getIntValue(const QbString& name) const override {
        const auto found = values.find(text(name));
        return found != values.end() ? found->second : 0;
    }
    void setValue(const QbString& name, long value) override {
        values[text(name)] = value;
        writes.push_back(text(name) + "=" + std::to_string(value));
    }
    // The std::string is built before the temporary QbCharString is destroyed, so its pointer
    // isn't used afterwards.
    static std::string text(const QbString& s) { return static_cast<const char*>(QbCharString(s)); }
    std::map<std::string, long> values;
    std::vector<std::string> writes;
};

// Holds the document and its managers for one test. GoogleTest builds a new fixture object for
// each test, so values, the write log and the command history don't carry over.
class KxDocumentCmdsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZvDB::init(); }
    void SetUp() override {
        files->init();
        files->setDownloadMeter(&meter);
        // Links the manager's background colour to sky, so a test can see whether a command really
        // reached the background. The lambdas capture this and are valid only while the fixture
        // lives.
        props->setBackgroundColorAccess([this] { return sky; },
                                        [this](const SbColor& c) { sky = c; });
    }
    QbCmd::Result run(KxCmd* cmd) { return steps.run(cmd); }
    QbCmd::Result undo() { return steps.undo(); }
    QbCmd::Result redo() { return steps.redo(); }

    KxFakeDownloadMeter meter;
    SbColor sky{0.1f, 0.2f, 0.3f};
    KxQuietDocServices doc;
    // Member order matters from here on: meta takes the address of doc, the managers are built on
    // meta, and steps refers to the command manager created just before it.
    KxMetaMgr meta{&doc};
    KxCmdMgr* cmds = new KxCmdMgr(&meta);
    KxCmdSteps steps{*cmds};
    KxFileMgr* files = new KxFileMgr(&meta);
    LoggingDefaults* defaults = new LoggingDefaults(&meta);
    KxDocPropertiesMgr* props = new KxDocPropertiesMgr(&meta);
};

TEST_F(KxDocumentCmdsTest, TypeTestsAnswerTheClassAndItsBases) {
    // Each lambda creates its own class and std::function converts the pointer to KxCmd*, so one
    // loop can check them all. The null meta manager means construction has to work without a
    // document.
    struct Case {
        const char* name;
        std::function<KxCmd*()> make;
    };
    const Case cases[] = {
        {"KxSetCompressedCmd", [] { return new KxSetCompressedCmd(QbString("c"), nullptr); }},
        {"KxSetDefDimsCmd", [] { return new KxSetDefDimsCmd(QbString("c"), nullptr); }},
        {"KxSetDimensionsCmd", [] { return new KxSetDimensionsCmd(QbString("c"), nullptr); }},
        {"KxSetDocPropsCmd", [] { return new KxSetDocPropsCmd(QbString("c"), nullptr); }},
        {"KxSetDownloadSpeedCmd", [] { return new KxSetDownloadSpeedCmd(QbString("c"), nullptr); }},
        {"KxSetFallbackCmd", [] { return new KxSetFallbackCmd(QbString("c"), nullptr); }},
        {"KxSetPublishFileCmd", [] { return new KxSetPublishFileCmd(QbString("c"), nullptr); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<KxCmd> cmd(c.make());
        kxExpectCmdTypes(*cmd, c.name, {"KxSetSelectionCmd"});
        // A command that has not run yet is expected to be dirty.
        EXPECT_TRUE(cmd->isDirty()) << c.name;
    }
}

TEST_F(KxDocumentCmdsTest, DefaultSizeUndoRestoresWidthThenHeight) {
    // Seeded through the map and not through setValue, so the log holds only the command's own
    // writes.
    defaults->values = {{"Document Width", 200}, {"Document Height", 150}};
    auto* cmd = new KxSetDefDimsCmd(QbString("SetDefDims"), nullptr);
    cmd->setDefDims(640, 480);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The log fixes the order as well as the values: width comes before height both when applying
    // 640 by 480 and when restoring 200 by 150.
    EXPECT_EQ(defaults->writes,
              (std::vector<std::string>{"Document Width=640", "Document Height=480",
                                        "Document Width=200", "Document Height=150"}));
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(defaults->values["Document Width"], 640);
    EXPECT_EQ(defaults->values["Document Height"], 480);
}

TEST_F(KxDocumentCmdsTest, PageSizeAndCompressionStepThroughNewOldNew) {
    props->setDimensions(200, 150);
    files->setCompressed(false);
    auto* size = new KxSetDimensionsCmd(QbString("SetDimensions"), nullptr);
    size->setDimensions(800, 600);
    ASSERT_EQ(run(size), QbCmd::Executed);
    auto* compressed = new KxSetCompressedCmd(QbString("SetCompressed"), nullptr);
    compressed->setCompressed(true);
    ASSERT_EQ(run(compressed), QbCmd::Executed);
    EXPECT_TRUE(files->isCompressed());
    EXPECT_EQ(props->getWidth(), 800u);
    EXPECT_EQ(props->getHeight(), 600u);

    // Undo goes backwards: the first call takes back the compression, the second the page size.
    // The two redo calls then run forwards, size first.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FALSE(files->isCompressed());
    EXPECT_EQ(props->getWidth(), 200u);
    EXPECT_EQ(props->getHeight(), 150u);
    ASSERT_EQ(redo(), QbCmd::Executed);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_TRUE(files->isCompressed());
    EXPECT_EQ(props->getWidth(), 800u);
}

TEST_F(KxDocumentCmdsTest, TransparentDownloadSpeedLeavesNoUndoStep) {
    auto* picking = new KxSetDownloadSpeedCmd(QbString("SetDownloadSpeed"), nullptr);
    picking->setDownloadSpeed(56000);
    picking->setTransparent(true);
    // The new speed reaches the meter, but the command history stays empty.
    EXPECT_EQ(run(picking), QbCmd::ExecutedNoRecord);
    EXPECT_EQ(meter.speed, 56000u);
    EXPECT_EQ(cmds->getNumExecuted(), 0u);

    auto* applied = new KxSetDownloadSpeedCmd(QbString("SetDownloadSpeed"), nullptr);
    applied->setDownloadSpeed(1000000);
    ASSERT_EQ(run(applied), QbCmd::Executed);
    EXPECT_EQ(meter.speed, 1000000u);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The saved speed is the 56000 left by the unrecorded command, not the meter's speed at the
    // start of the test, because execution reads the meter itself and not the history.
    EXPECT_EQ(meter.speed, 56000u);
}

TEST_F(KxDocumentCmdsTest, FallbackUndoRestoresEverythingWithTheBackground) {
    // Starts from a known state whose option, texts and colour all differ from the new ones, so a
    // value that undo forgot would show.
    props->setFallback(KxDocPropertiesMgr::FALLBACK_COLOR, "", "", SbColor(0.1f, 0.2f, 0.3f));
    // The prototype stays on the stack and is never run; only its heap clone goes to the command
    // manager.
    KxSetFallbackCmd prototype(QbString("SetFallback"), nullptr);
    prototype.setFallback(KxDocPropertiesMgr::FALLBACK_HTML, QbString("/img/x.gif"),
                          QbString("<b>get the player</b>"), SbColor(1, 0.5f, 0));
    // The copy carries the new values.
    ASSERT_EQ(run(static_cast<KxCmd*>(prototype.clone())), QbCmd::Executed);
    EXPECT_EQ(props->getFallbackOption(), KxDocPropertiesMgr::FALLBACK_HTML);
    EXPECT_EQ(props->getFallbackFile(), "/img/x.gif");
    EXPECT_EQ(props->getFallbackHtml(), "<b>get the player</b>");
    EXPECT_EQ(sky, SbColor(1, 0.5f, 0));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(props->getFallbackOption(), KxDocPropertiesMgr::FALLBACK_COLOR);
    EXPECT_EQ(props->getFallbackFile(), "");
    EXPECT_EQ(props->getFallbackHtml(), "");
    EXPECT_EQ(props->getClearColor(), SbColor(0.1f, 0.2f, 0.3f));
    // Checked apart from getClearColor, to prove that undo also passed the colour on to the
    // background behind the accessors.
    EXPECT_EQ(sky, SbColor(0.1f, 0.2f, 0.3f));
}

TEST_F(KxDocumentCmdsTest, PublishLocationIsUndoneAndARefusalCancels) {
    ASSERT_TRUE(files->setPublishFile("/srv/www/old.wrl"));
    auto* move = new KxSetPublishFileCmd(QbString("SetPublishFile"), nullptr);
    move->setPublishFile(QbString("/srv/www/site/new.wrl"));
    ASSERT_EQ(run(move), QbCmd::Executed);
    EXPECT_EQ(files->getPublishFile(), "/srv/www/site/new.wrl");
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(files->getPublishFile(), "/srv/www/old.wrl");
    // The publishing directory has to follow the restored file name, so /srv/www/site/ from the
    // new location must be gone.
    EXPECT_EQ(files->getPubDir(), "/srv/www/");

    auto* refused = new KxSetPublishFileCmd(QbString("SetPublishFile"), nullptr);
    // With no directory part the file manager refuses this name, which leads the command to
    // Cancelled.
    refused->setPublishFile(QbString("no-directory.wrl"));
    // Capture starts just before the run, so the exact comparison below sees only this command's
    // message.
    testsupport::StreamCapture err(stderr);
    EXPECT_EQ(run(refused), QbCmd::Cancelled);
    EXPECT_EQ(err.text(), "KxSetPublishFileCmd: Failed to set publishing location.\n");
    EXPECT_EQ(files->getPublishFile(), "/srv/www/old.wrl");
    // Zero because the first command was undone and the cancelled one was not recorded.
    EXPECT_EQ(cmds->getNumExecuted(), 0u);
}

TEST_F(KxDocumentCmdsTest, PropertiesSheetChainIsOneUndoStep) {
    props->setDimensions(200, 150);
    files->setCompressed(false);
    // Commands run between beginChain and endChain form one undo step. The properties command
    // changes nothing but must not break the chain.
    cmds->beginChain();
    ASSERT_EQ(run(new KxSetDocPropsCmd(QbString("SetDocumentProperties"), nullptr)),
              QbCmd::Executed);
    auto* size = new KxSetDimensionsCmd(QbString("SetDimensions"), nullptr);
    size->setDimensions(320, 240);
    ASSERT_EQ(run(size), QbCmd::Executed);
    auto* compressed = new KxSetCompressedCmd(QbString("SetCompressed"), nullptr);
    compressed->setCompressed(true);
    ASSERT_EQ(run(compressed), QbCmd::Executed);
    cmds->endChain();

    // A single undo takes back both the size and the compression, and nothing is left in the
    // history.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(props->getWidth(), 200u);
    EXPECT_FALSE(files->isCompressed());
    EXPECT_EQ(cmds->getNumExecuted(), 0u);
}

// Only a command manager is attached to this document, so the lookups for the file and properties
// managers come back null. The commands go straight to execute, not through steps.
TEST(KxDocumentCmdsAlone, WithoutTheManagersACommandFailsAndChangesNothing) {
    KxQuietDocServices doc;
    KxMetaMgr meta{&doc};
    KxCmdMgr cmds(&meta);
    auto* speed = new KxSetDownloadSpeedCmd(QbString("SetDownloadSpeed"), nullptr);
    speed->setDownloadSpeed(1);
    EXPECT_EQ(cmds.execute(speed, QbCompletionTask::theNullTask), QbCmd::Failed);
    // The test still owns a command that failed, so it deletes it here.
    delete speed;
    auto* size = new KxSetDimensionsCmd(QbString("SetDimensions"), nullptr);
    EXPECT_EQ(cmds.execute(size, QbCompletionTask::theNullTask), QbCmd::Failed);
    delete size;
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
}

TEST(KxDocumentDllTest, StartUpTaskRegistersTheResourceModule) {
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterDocumentDll")));
    KxResourceMgr::reset();
    KxResourceMgr::startup();
    RegisterDocumentDll();
    EXPECT_NE(KxResourceMgr::GetHandle(QbString("document")), nullptr);
    QbString text;
    // String 8 is the number KxSetDefDimsCmd passes for its local name, so this text can be
    // compared with the command's name below.
    ASSERT_TRUE(KxResourceMgr::loadString(QbString("document"), 8, text));
    EXPECT_NE(text, QbString(""));
    // The commands name themselves from the module.
    KxMetaMgr meta;
    // Attached to meta before the command is made, since the command's constructor sets its name
    // from the module.
    new KxResourceMgr(&meta);
    KxSetDefDimsCmd cmd(QbString("SetDefDims"), &meta);
    EXPECT_EQ(cmd.getLocalName(), text);
    EXPECT_EQ(cmd.getUndoRedoName(), text);
    KxResourceMgr::reset();
}

}  // namespace
