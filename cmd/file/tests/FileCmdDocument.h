#pragma once
// For the file command tests: a document of the managers the commands use
// (commands, files, properties), a download meter that logs what it is
// told, the harness answering message boxes and choosers with the "file"
// module registered, and a shell that records what it is asked to open.

#include <basics/QbCompletionTask.h>
#include <framework/KxDocServices.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <gtest/gtest.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <testsupport/ScratchDir.h>

#include <cstdlib>
#include <string>
#include <vector>

struct FileCmdQuietDoc : KxDocServices {
    void SetModifiedFlag(bool) override {}
};

struct FileCmdMeter : KxDownloadMeterServices {
    void setUnpublishedSize(unsigned long size, bool now) override {
        calls.push_back("size " + std::to_string(size) + (now ? " now" : ""));
    }
    void setOptimizationRatio(float, bool) override {}
    void setCompressionRatio(float, bool) override {}
    void recompute() override {}
    bool saveDocProperties(std::string&) override { return true; }
    bool loadDocProperty(const std::string&, std::string&, int& handled) override {
        handled = 0;
        return true;
    }
    bool resetDocProperties() override { return true; }
    unsigned getSpeed() const override { return 28800; }
    void setSpeed(unsigned) override {}
    std::string estimateFile(const std::string&) override { return "12 KB, 4 s"; }
    std::vector<std::string> calls;
};

// The embed markup without the sniffer templates.
class FileCmdProperties : public KxDocPropertiesMgr {
public:
    using KxDocPropertiesMgr::KxDocPropertiesMgr;
    std::string generateHtmlEmbed(const std::string& world) override {
        return "<EMBED SRC=\"" + world + "\">\n";
    }
};

class FileCmdShell : public plat::ui::Shell {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The harness's services with the recording shell.
class FileCmdBackend : public plat::ui::HeadlessBackend {
public:
    explicit FileCmdBackend(plat::ui::testing::Harness& harness)
        : HeadlessBackend(harness.clock()) {
        setPrompter(&harness.prompts());
        setFileChooser(&harness.files());
        setModalHandler(
            [&harness](plat::ui::Window& top) { return harness.backend().runModal(top); });
    }
    plat::ui::Shell& shell() override { return recorder; }
    FileCmdShell recorder;
};

class FileCmdDocument : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZvDB::init(); }
    void SetUp() override {
        // Temporary files go to this test's own directory.
        keepTmpDir = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
        setenv("TMPDIR", temp.path().c_str(), 1);
        plat::ui::Backend::setCurrent(&backend);
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("file")));
        KxErrorMgr::startup();
        files->init();
        files->setDownloadMeter(&meter);
        root->ref();
        files->setPublishRoot(root);
    }
    void TearDown() override {
        files->setPublishRoot(nullptr);
        root->unref();
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
        plat::ui::Backend::setCurrent(&harness.backend());
        if (keepTmpDir.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", keepTmpDir.c_str(), 1);
    }
    // The manager owns what it keeps; a failed command stays with its caller.
    QbCmd::Result run(KxCmd* cmd) {
        const QbCmd::Result r = cmds->execute(cmd, QbCompletionTask::theNullTask);
        if (r == QbCmd::Failed || r == QbCmd::Cancelled) delete cmd;
        return r;
    }
    QbCmd::Result undo() { return cmds->unexecute(QbCompletionTask::theNullTask); }
    QbCmd::Result redo() { return cmds->execute(nullptr, QbCompletionTask::theNullTask); }
    void expectMessage(int id) { harness.prompts().expect({"file", id}); }

    testsupport::ScratchDir temp{"kxfilecmd"};
    std::string keepTmpDir;
    plat::ui::testing::Harness harness;
    FileCmdBackend backend{harness};
    FileCmdMeter meter;
    ZvGroup* root = new ZvGroup;
    FileCmdQuietDoc doc;
    KxMetaMgr meta{&doc};
    KxCmdMgr* cmds = new KxCmdMgr(&meta);
    KxFileMgr* files = new KxFileMgr(&meta);
    FileCmdProperties* props = new FileCmdProperties(&meta);
};
