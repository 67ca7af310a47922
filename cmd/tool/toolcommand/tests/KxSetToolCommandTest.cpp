#include "ToolDocFixture.h"

#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <toolcommand/KxSetToolCommand.h>

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace {

// What the fake tools did, in order: "<tool> on|off <document>".
std::vector<std::string> toolLog;
std::map<const KxMetaMgr*, int> toolDocNumbers;
std::vector<std::string> refusingTools;

class RecordingToolCommand : public KxSetToolCommand {
public:
    RecordingToolCommand(const char* name, uint32_t cursor = 0, uint32_t altCursor = 0,
                         int mode = 0)
        : KxSetToolCommand(QbString(name), mode, QbString("handletool"), cursor, altCursor),
          tool(name) {}
    QbCmd* clone() const override { return new RecordingToolCommand(*this); }

protected:
    bool doActivateTool() override {
        for (const std::string& refusing : refusingTools)
            if (refusing == tool) {
                toolLog.push_back(tool + " refused " + docNumber());
                return false;
            }
        toolLog.push_back(tool + " on " + docNumber());
        return true;
    }
    void doDeactivateTool() override { toolLog.push_back(tool + " off " + docNumber()); }

private:
    std::string docNumber() const { return std::to_string(toolDocNumbers[getMetaMgr()]); }
    std::string tool;
};

void countToolChange(void* count) { ++*static_cast<int*>(count); }

class KxSetToolCommandTest : public ToolDocFixture {
protected:
    void SetUp() override {
        ToolDocFixture::SetUp();
        toolLog.clear();
        refusingTools.clear();
        toolDocNumbers.clear();
        toolDocNumbers[doc->getMetaMgr()] = 1;
        for (const char* name : {"Selection", "Rotate", "Scale"}) new RecordingToolCommand(name);
        KxToolMgr::addToolChangeCallback(&countToolChange, &callbacks);
    }
    void TearDown() override {
        KxToolMgr::removeToolChangeCallback(&countToolChange, &callbacks);
        for (const char* name : {"Selection", "Rotate", "Scale", "Pan"})
            QbCmdRegistryHandle().unregisterCmd(KxSetToolCommand::commandName(QbString(name)));
        ToolDocFixture::TearDown();
    }
    // Two documents, both on the selection tool; the log starts empty.
    void twoDocumentsOnSelection() {
        KxDoc* second = newDocument();
        toolDocNumbers[second->getMetaMgr()] = 2;
        KxSetToolCommand::setTool(QbString("Selection"));
        toolLog.clear();
        callbacks = 0;
    }
    int callbacks = 0;
};

TEST_F(KxSetToolCommandTest, SwitchesEveryDocumentOldToolOffBeforeTheNewOneOn) {
    // The first switch has no old tool to switch off.
    KxSetToolCommand::setTool(QbString("Selection"));
    EXPECT_THAT(toolLog, testing::ElementsAre("Selection on 1"));
    twoDocumentsOnSelection();
    KxSetToolCommand::setTool(QbString("Rotate"));
    // The active document (the second) first.
    EXPECT_THAT(toolLog, testing::ElementsAre("Selection off 2", "Rotate on 2", "Selection off 1",
                                              "Rotate on 1"));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(current(), "Rotate");
    // No switch command stays on the undo stack.
    EXPECT_EQ(doc->getCmdMgr()->getNumExecuted(), 0u);

    toolLog.clear();
    KxSetToolCommand::setTool(QbString("Rotate"));
    EXPECT_THAT(toolLog,
                testing::ElementsAre("Rotate off 2", "Rotate on 2", "Rotate off 1", "Rotate on 1"));

    toolLog.clear();
    KxSetToolCommand::setTool(QbString("Scale"));
    KxSetToolCommand::revertTool();
    EXPECT_EQ(current(), "Rotate");
    EXPECT_EQ(toolLog.back(), "Rotate on 1");
}

TEST_F(KxSetToolCommandTest, WithNoDocumentTheNameStaysAndNoCallbackRuns) {
    KxSetToolCommand::setTool(QbString("Selection"));
    shell.reset();
    toolLog.clear();
    callbacks = 0;
    KxSetToolCommand::setTool(QbString("Rotate"));
    EXPECT_EQ(current(), "Selection");
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(toolLog.empty());
}

TEST_F(KxSetToolCommandTest, AnUnknownNameChangesNothing) {
    twoDocumentsOnSelection();
    KxSetToolCommand::setTool(QbString("Nonsense"));
    EXPECT_TRUE(toolLog.empty());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(current(), "Selection");
    // The tool still works: the next switch finds it current.
    KxSetToolCommand::setTool(QbString("Rotate"));
    EXPECT_EQ(toolLog.front(), "Selection off 2");
}

TEST_F(KxSetToolCommandTest, ARefusingToolLeavesTheOldToolWorking) {
    twoDocumentsOnSelection();
    refusingTools = {"Rotate"};
    KxSetToolCommand::setTool(QbString("Rotate"));
    EXPECT_THAT(toolLog,
                testing::ElementsAre("Selection off 2", "Rotate refused 2", "Selection on 2",
                                     "Selection off 1", "Rotate refused 1", "Selection on 1"));
    EXPECT_EQ(current(), "Selection");
    EXPECT_EQ(callbacks, 0);
}

TEST_F(KxSetToolCommandTest, TheViewerGetsTheToolsModeAndCursor) {
    new RecordingToolCommand("Pan", 0, 7, 5);
    KxSetToolCommand::setTool(QbString("Pan"));
    EXPECT_EQ(viewer->getMode(), 5);
    EXPECT_EQ(viewer->getCursorId(), 0);
    EXPECT_EQ(viewer->getAltCursorId(), 0);
    new RecordingToolCommand("Scale", 149, 150);
    KxSetToolCommand::setTool(QbString("Scale"));
    EXPECT_EQ(viewer->getMode(), 0);
    EXPECT_EQ(viewer->getCursorId(), 149);
    EXPECT_EQ(viewer->getAltCursorId(), 150);
    EXPECT_EQ(KxTarnelViewer::getCursorModule(), "handletool");
}

TEST_F(KxSetToolCommandTest, IdentityAndStartUp) {
    QbCmd* made = QbCmdRegistryHandle().create(QbString("SetRotateToolCommand"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOfType(QbString("KxSetToolCommand")));
    EXPECT_TRUE(made->isOfType(QbString("KxCmd")));
    EXPECT_FALSE(made->isOfType(QbString("KxSetSelectionCmd")));
    EXPECT_FALSE(static_cast<KxSetToolCommand*>(made)->getActivate());
    delete made;
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterToolCommandDll")));
}

}  // namespace
