/*
 * Starts a complete shell with an open document and viewer for each test and takes it down again
 * afterwards. SetUp puts the registry, the tool state and the fake switch commands in place before
 * the shell starts, and TearDown destroys the shell before it withdraws them. Tests work through
 * the doc and viewer pointers, which belong to the running shell and are good only while it lives.
 */
#pragma once
// For the document command tests: the program with main views, the tool
// library faked by switch commands registered under their tool names.

#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxMainView.h>
#include <app/KxShellApp.h>
#include <app/KxTarnelViewer.h>
#include <app/KxToolCommands.h>
#include <app/KxViewTable.h>
#include <basics/QbCmd.h>
#include <basics/QbCmdRegistryHandle.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxToolMgr.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <memory>
#include <string>
#include <vector>

// The tool library's switch, as far as the tool manager sees it.
class KxSetToolCommand {
public:
    static void setTool(const QbString& name) { KxToolMgr::setCurrentToolName(name); }
};

// A registered switch command: its presence is what the document checks.
class DocCommandFakeToolCmd : public QbCmd {
public:
    explicit DocCommandFakeToolCmd(const QbString& name) : QbCmd(QbCmdID(name)) {}
    QbCmd* clone() const override { return new DocCommandFakeToolCmd(*this); }
    // Changes no tool itself; the current name changes through the hook given to setToolSwitch.
    Result doExecute() override { return Executed; }
};

class DocCommandFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        plat::Registry::setInstance(&registry);
        KxToolCommands::resetState();
        for (const KxToolCommands::Tool& tool : KxToolCommands::tools())
            registry_.registerCmd(new DocCommandFakeToolCmd(switchName(tool.name)));
        KxToolCommands::setToolSwitch(
            [](const QbString& name) { KxSetToolCommand::setTool(name); });
        KxToolMgr::clearDisabledTools();
        KxSetToolCommand::setTool(QbString("Selection"));
        KxMainView::registerView();
        // The lock file lies in the scratch folder, so the shell does not depend on a lock held
        // elsewhere.
        shell = std::make_unique<KxShellApp>(app, std::vector<std::string>{}, dir.file("lock"));
        ASSERT_TRUE(shell->initInstance());
        doc = shell->getActiveDocument();
        ASSERT_NE(doc, nullptr);
        viewer = doc->getViewer();
        ASSERT_NE(viewer, nullptr);
    }
    void TearDown() override {
        // Goes first, while the registries and hooks it may use are still there; doc and viewer
        // dangle from here on.
        shell.reset();
        KxViewTable::registerView(kxMainViewId, nullptr);
        KxToolCommands::setToolSwitch({});
        for (const KxToolCommands::Tool& tool : KxToolCommands::tools())
            registry_.unregisterCmd(switchName(tool.name));
        KxToolCommands::resetState();
        // Checked after the shell is gone, so prompts raised while closing count too.
        harness.prompts().verify();
        // The instance is a member of this fixture and must not stay installed once the fixture is
        // destroyed.
        plat::Registry::setInstance(nullptr);
        ShellFixture::TearDown();
    }
    // "Selection" gives "SetSelectionToolCommand". SetUp and TearDown both build names here, so
    // what was registered is what gets unregistered.
    static QbString switchName(const char* tool) {
        return QbString("Set") + QbString(tool) + QbString("ToolCommand");
    }
    static std::string current() {
        return std::string(static_cast<const char*>(QbCharString(KxToolMgr::getCurrentToolName())));
    }
    uint32_t undoSteps() const { return doc->getCmdMgr()->getNumExecuted(); }

    plat::Registry registry{""};
    QbCmdRegistryHandle registry_;
    testsupport::ScratchDir dir{"velora-doc-commands"};
    std::unique_ptr<KxShellApp> shell;
    KxDoc* doc = nullptr;
    KxTarnelViewer* viewer = nullptr;
};
