#pragma once
// For the tool tests: the program with its main views on the headless
// backend, documents opened with File New, and the tool manager's names
// reset between tests.

#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxMainView.h>
#include <app/KxShellApp.h>
#include <app/KxTarnelViewer.h>
#include <app/KxViewTable.h>
#include <managers/KxToolMgr.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <memory>
#include <string>
#include <vector>

class KxToolMgrTestAccess {
public:
    static void reset() {
        KxToolMgr::setCurrentToolName(QbString());
        KxToolMgr::setCurrentToolName(QbString());
        KxToolMgr::setUseSecondaryTools(0);
    }
};

class ToolDocFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        plat::Registry::setInstance(&registry);
        KxToolMgrTestAccess::reset();
        KxToolMgr::clearDisabledTools();
        KxMainView::registerView();
        shell = std::make_unique<KxShellApp>(app, std::vector<std::string>{}, dir.file("lock"));
        ASSERT_TRUE(shell->initInstance());
        doc = shell->getActiveDocument();
        ASSERT_NE(doc, nullptr);
        viewer = doc->getViewer();
        ASSERT_NE(viewer, nullptr);
    }
    void TearDown() override {
        shell.reset();
        KxViewTable::registerView(kxMainViewId, nullptr);
        KxToolMgrTestAccess::reset();
        harness.prompts().verify();
        plat::Registry::setInstance(nullptr);
        ShellFixture::TearDown();
    }
    // A further document (File New); it becomes the active one.
    KxDoc* newDocument() {
        EXPECT_TRUE(shell->command(57600));
        return shell->getActiveDocument();
    }
    static std::string current() { return text(KxToolMgr::getCurrentToolName()); }
    static std::string text(const QbString& s) {
        return std::string(static_cast<const char*>(QbCharString(s)));
    }

    plat::Registry registry{""};
    testsupport::ScratchDir dir{"tool-doc"};
    std::unique_ptr<KxShellApp> shell;
    KxDoc* doc = nullptr;
    KxTarnelViewer* viewer = nullptr;
};
