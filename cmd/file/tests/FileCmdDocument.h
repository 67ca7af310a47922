#pragma once
// For the file command tests: a document of the managers the commands use
// (commands, files, properties), the shared logging download meter, the
// harness answering message boxes and choosers with the "file"
// module registered, and a shell that records what it is asked to open.

#include <cmdtestsupport/KxCmdSteps.h>
#include <cmdtestsupport/KxCmdTestFakes.h>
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
    QbCmd::Result run(KxCmd* cmd) { return steps.run(cmd); }
    QbCmd::Result undo() { return steps.undo(); }
    QbCmd::Result redo() { return steps.redo(); }
    void expectMessage(int id) { harness.prompts().expect({"file", id}); }

    testsupport::ScratchDir temp{"kxfilecmd"};
    std::string keepTmpDir;
    plat::ui::testing::Harness harness;
    FileCmdBackend backend{harness};
    KxFakeDownloadMeter meter;
    ZvGroup* root = new ZvGroup;
    KxQuietDocServices doc;
    KxMetaMgr meta{&doc};
    KxCmdMgr* cmds = new KxCmdMgr(&meta);
    KxCmdSteps steps{*cmds};
    KxFileMgr* files = new KxFileMgr(&meta);
    FileCmdProperties* props = new FileCmdProperties(&meta);
};
