/*
 * Tests the command manager's undo history, modified flag, chains, composites and command
 * ownership. Commands write what they do into a shared log, the document records the modified
 * flag, and the fixture collects the kind sent with each completion callback, so a test can
 * compare order, flag and notifications. A command that ran to Executed belongs to the manager,
 * while a failed one passed to execute stays with the caller; this decides which commands are made
 * on the heap.
 */
#include <basics/QbCompletionTask.h>
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMgr.h>
#include <framework/KxResourceMgrServices.h>
#include <gtest/gtest.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxCompositeCmd.h>

#include <string>
#include <vector>

namespace {
class RecordingDoc : public KxDocServices {
public:
    void SetModifiedFlag(bool on) override { modified = on; }
    bool modified = false;
};

// Logs "+name" when run and "-name" when undone; `result` is what it runs to.
class LogCmd : public KxCmd {
public:
    LogCmd(std::string cmdName, std::string* logTo, Result runResult = Executed)
        : KxCmd(QbString("LogCmd"), nullptr),
          name(std::move(cmdName)),
          log(logTo),
          result(runResult) {}
    // The copy keeps the log pointer, so clones run by a composite write to the same log.
    QbCmd* clone() const override { return new LogCmd(*this); }
    Result doExecute() override {
        *log += "+" + name;
        return result;
    }
    Result doUnexecute() override {
        *log += "-" + name;
        return Unexecuted;
    }

    std::string name;
    std::string* log;
    Result result;
};

class KxCmdMgrTest : public ::testing::Test {
protected:
    KxCmdMgrTest() : metaMgr(&doc), cmdMgr(&metaMgr) {
        cmdMgr.addCallback(KxCmdMgr::CMD_COMPLETED_CB, &KxCmdMgrTest::completed, this);
    }
    static void completed(QbCallbackObj*, void* self, void* callData) {
        static_cast<KxCmdMgrTest*>(self)->kinds.push_back(*static_cast<int32_t*>(callData));
    }
    QbCmd::Result run(LogCmd* cmd) { return cmdMgr.execute(cmd, QbCompletionTask::theNullTask); }
    QbCmd::Result undo() { return cmdMgr.unexecute(QbCompletionTask::theNullTask); }
    // A null command asks execute for a redo.
    QbCmd::Result redo() { return cmdMgr.execute(nullptr, QbCompletionTask::theNullTask); }
    // A command that is not dirty, such as a change of view, does not count as a change to the
    // document.
    LogCmd* cmd(const char* name, bool dirty = true) {
        auto* c = new LogCmd(name, &log);
        c->setDirty(dirty);
        return c;
    }

    RecordingDoc doc;
    KxMetaMgr metaMgr;
    KxCmdMgr cmdMgr;
    std::string log;
    std::vector<int32_t> kinds;
};
}  // namespace

TEST_F(KxCmdMgrTest, ModifiedFlagFollowsTheSavedUndoPosition) {
    EXPECT_EQ(metaMgr.getCmdMgr(), &cmdMgr);
    EXPECT_EQ(cmdMgr.getStackLimit(), 200);
    run(cmd("a"));
    EXPECT_TRUE(doc.modified);
    // Makes the present undo position the saved one: undo moves away from it, and redo comes back
    // to it.
    cmdMgr.resetDirty(false);
    EXPECT_FALSE(doc.modified);
    undo();
    EXPECT_TRUE(doc.modified);
    redo();
    EXPECT_FALSE(doc.modified);
    run(cmd("view", false));
    EXPECT_FALSE(doc.modified);
    // 0 stands for a command run, 1 for an undo and 2 for a redo; the last 0 comes from "view".
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 1, 2, 0}));
}

TEST_F(KxCmdMgrTest, CleanWithNoDirtyCommandAndAlwaysModified) {
    // The clean position is taken before any dirty command exists, so undoing "a" returns to it.
    cmdMgr.resetDirty(false);
    run(cmd("a"));
    EXPECT_TRUE(doc.modified);
    undo();
    EXPECT_FALSE(doc.modified);  // none equals none
    // From here on no undo position is clean: running, undoing and redoing "b" leaves the flag set
    // until resetDirty(false).
    cmdMgr.resetDirty(true);
    EXPECT_TRUE(doc.modified);
    run(cmd("b"));
    undo();
    redo();
    EXPECT_TRUE(doc.modified);
    cmdMgr.resetDirty(false);
    EXPECT_FALSE(doc.modified);
}

TEST_F(KxCmdMgrTest, ChainIsOneStepWithOneNotification) {
    cmdMgr.beginChain();
    LogCmd* head = cmd("a");
    run(head);
    run(cmd("b"));
    run(cmd("c"));
    // Notifications are held back while the chain is open; endChain sends a single one.
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(cmdMgr.endChain(), head);
    EXPECT_EQ(kinds, (std::vector<int32_t>{0}));
    log.clear();
    // One undo takes back the whole chain, last command first.
    undo();
    EXPECT_EQ(log, "-c-b-a");
    EXPECT_EQ(cmdMgr.getNumExecuted(), 0u);
}

TEST_F(KxCmdMgrTest, ChainWithAFailedHeadLeavesSeparateSteps) {
    cmdMgr.beginChain();
    auto* failing = new LogCmd("f", &log, QbCmd::Failed);
    EXPECT_EQ(run(failing), QbCmd::Failed);
    delete failing;  // a failed command stays with its caller
    // The chain has no head to attach to after the failure, so "b" and "c" go into the history one
    // by one and endChain returns null.
    run(cmd("b"));
    run(cmd("c"));
    EXPECT_EQ(cmdMgr.endChain(), nullptr);
    log.clear();
    undo();
    EXPECT_EQ(log, "-c");
    undo();
    EXPECT_EQ(log, "-c-b");
}

TEST_F(KxCmdMgrTest, CompositeRunsClonesAndFailureRollsBack) {
    // An empty composite is not recorded, so the manager does not take it and it can live on the
    // stack.
    KxCompositeCmd empty(QbString("Group"), &metaMgr);
    EXPECT_EQ(empty.execute(QbCompletionTask::theNullTask), QbCmd::ExecutedNoRecord);
    EXPECT_EQ(cmdMgr.getNumExecuted(), 0u);

    auto* group = new KxCompositeCmd(QbString("Group"), &metaMgr);
    group->append(cmd("a"));
    group->append(cmd("b"));
    EXPECT_EQ(cmdMgr.execute(group, QbCompletionTask::theNullTask), QbCmd::Executed);
    EXPECT_EQ(log, "+a+b");
    EXPECT_EQ(kinds, (std::vector<int32_t>{0}));  // the children raise none of their own
    EXPECT_EQ(cmdMgr.getNumExecuted(), 1u);
    undo();
    EXPECT_EQ(log, "+a+b-b-a");

    log.clear();
    KxCompositeCmd broken(QbString("Group"), &metaMgr);
    broken.append(cmd("x"));
    broken.append(new LogCmd("f", &log, QbCmd::Failed));
    // "f" fails after "x" has run, so "x" is undone; "f" did not run to success and is not undone.
    // The failed composite stays with its caller, hence the stack object.
    EXPECT_EQ(cmdMgr.execute(&broken, QbCompletionTask::theNullTask), QbCmd::Failed);
    EXPECT_EQ(log, "+x+f-x");
    // With two children, index 5 for insert and index 9 for remove are out of range and are
    // refused.
    EXPECT_FALSE(broken.insert(5, nullptr));
    EXPECT_EQ(broken.remove(9), nullptr);
    EXPECT_TRUE(broken.isOfType(QbString("KxCmd")));
}

TEST_F(KxCmdMgrTest, HistoryBeyondTheLimitCannotBecomeCleanAgain) {
    cmdMgr.setStackLimit(1);
    run(cmd("a"));
    cmdMgr.resetDirty(false);
    // With a limit of 1, "b" pushes "a" out of the history and "c" pushes out "b". Undoing "c"
    // leaves the state after "b", and the clean state after "a" can no longer be reached.
    run(cmd("b"));
    run(cmd("c"));
    EXPECT_EQ(cmdMgr.getNumExecuted(), 1u);
    undo();
    EXPECT_EQ(undo(), QbCmd::NothingToUnexecute);
    EXPECT_TRUE(doc.modified);
}

namespace {
// Answers under the resource manager's name and knows a single text, id 7 of module "edit".
class FakeResources : public KxMgr, public KxResourceMgrServices {
public:
    explicit FakeResources(KxMetaMgr* mgr) : KxMgr(mgr) {}
    const char* getName() const override { return "KxResourceMgr"; }
    bool LoadStringA(const QbString& module, unsigned int id, QbString& text) override {
        if (!(module == QbString("edit")) || id != 7) return false;
        text = QbString("Move");
        return true;
    }
};
}  // namespace

TEST_F(KxCmdMgrTest, ChainTakesItsMenuNameFromTheResourceModule) {
    FakeResources resources(&metaMgr);
    cmdMgr.beginChain();
    run(cmd("a"));
    run(cmd("b"));
    KxCmd* head = cmdMgr.endChain();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getUndoRedoName().getLength(), 0u);
    head->setLocalName(QbString("edit"), 7);
    EXPECT_TRUE(head->getUndoRedoName() == QbString("Move"));
    // The module is unknown, so the lookup fails and the tip is empty.
    head->setToolTip(QbString("missing"), 7);
    EXPECT_EQ(head->getToolTip().getLength(), 0u);
}

namespace {
// The manager keeps what it ran; what it refused, and anything without a
// manager, is deleted (LeakSanitizer reports a command left behind).
TEST_F(KxCmdMgrTest, ExecuteForKeepsWhatRanAndDeletesTheRest) {
    EXPECT_EQ(KxCmdMgr::executeFor(&metaMgr, cmd("a")), QbCmd::Executed);
    EXPECT_EQ(cmdMgr.getNumExecuted(), 1u);
    EXPECT_EQ(KxCmdMgr::executeFor(&metaMgr, new LogCmd("f", &log, QbCmd::Failed)), QbCmd::Failed);
    // This command did run, but it is not recorded, so nothing keeps it and it is deleted like a
    // failed one.
    EXPECT_EQ(KxCmdMgr::executeFor(&metaMgr, new LogCmd("n", &log, QbCmd::ExecutedNoRecord)),
              QbCmd::ExecutedNoRecord);
    EXPECT_EQ(cmdMgr.getNumExecuted(), 1u);
    // This meta manager has no command manager, so "b" is deleted without being run, as is "c"
    // with a null one; neither appears in the log.
    KxMetaMgr empty(&doc);
    EXPECT_EQ(KxCmdMgr::executeFor(&empty, cmd("b")), QbCmd::Failed);
    EXPECT_EQ(KxCmdMgr::executeFor(nullptr, cmd("c")), QbCmd::Failed);
    EXPECT_EQ(log, "+a+f+n");
}
}  // namespace
