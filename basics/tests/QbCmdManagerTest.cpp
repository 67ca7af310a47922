/*
 * Runs scripted command sequences through the manager and compares the last result, a log and both
 * history stacks with what is expected. The log marks an execution with +, an undo with - and a
 * deletion with ~, so it shows ownership as well as order. Separate tests cover a command that
 * runs another one, cancelling through a progress callback, and states synchronised with commands.
 */
#include <basics/QbCmdManager.h>
#include <basics/QbState.h>

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "CmdTestKit.h"

namespace {

// One scenario: a script of steps, then what the manager must show.
// Steps: "A" executes command A; "A:c" chained, "A:i" invisible;
// "=..." and "/..." give its execute and undo results (see ScriptCmd);
// "<" undoes, ">" redoes, "L2" sets the stack limit to 2.
struct Scenario {
    // Used as the test name too, so it may hold only letters, digits and underscores.
    const char* title;
    const char* script;
    // Result of the last undo, redo or command step; an L step leaves it as it was.
    QbCmd::Result last;
    const char* log;
    const char* executed;    // front first
    const char* unexecuted;  // front first
};

// Lists the names on one stack. The static_cast holds because the scripts put nothing but
// ScriptCmd objects into the manager.
std::string names(QbCmdManager& m, bool done) {
    std::string s;
    uint32_t n = done ? m.getNumExecuted() : m.getNumUnexecuted();
    for (uint32_t i = 0; i < n; ++i) {
        auto* c = static_cast<ScriptCmd*>(done ? m.getExecuted(i) : m.getUnexecuted(i));
        s += (s.empty() ? "" : " ") + c->name;
    }
    return s;
}

class QbCmdManagerTest : public testing::TestWithParam<Scenario> {};

TEST_P(QbCmdManagerTest, Runs) {
    const Scenario& sc = GetParam();
    // Declared before mgr so that it outlives it: commands write to the log when the manager
    // deletes them.
    std::string log;
    QbCmdManager mgr;
    QbCmd::Result last = QbCmd::Executed;
    std::istringstream steps(sc.script);
    std::string step;
    while (steps >> step) {
        if (step == "<") {
            last = mgr.unexecute();
        } else if (step == ">") {
            last = mgr.execute(static_cast<QbCmd*>(nullptr));
        } else if (step[0] == 'L') {
            mgr.setStackLimit(std::stoi(step.substr(1)));
        } else {
            std::string name = step.substr(0, step.find_first_of(":=/"));
            // Returns the text after a mark up to the next mark, or the fallback. For B:c/f, the
            // colon gives c, the slash gives f and the missing = falls back to e.
            auto part = [&](char mark, const char* fallback) {
                size_t at = step.find(mark);
                if (at == std::string::npos) return std::string(fallback);
                return step.substr(at + 1, step.find_first_of(":=/", at + 1) - at - 1);
            };
            std::string flags = part(':', "");
            auto* cmd = new ScriptCmd(name, &log, part('=', "e"), part('/', "u"));
            cmd->setChained(flags.find('c') != std::string::npos);
            cmd->setVisible(flags.find('i') == std::string::npos);
            last = mgr.execute(cmd);
            // With other results the manager has taken the command, and may have deleted it
            // already, as it does for ExecutedNoRecord and NotUndoable.
            if (last == QbCmd::Failed || last == QbCmd::Cancelled || last == QbCmd::Unexecuted)
                delete cmd;  // still the caller's
        }
    }
    EXPECT_EQ(last, sc.last);
    // Checked while mgr is alive, so commands still on its stacks have no ~ entry yet.
    EXPECT_EQ(log, sc.log);
    EXPECT_EQ(names(mgr, true), sc.executed);
    EXPECT_EQ(names(mgr, false), sc.unexecuted);
    EXPECT_EQ(mgr.getExecutionState(), QbCmdManager::Idle);
}

using R = QbCmd;
// A result string holds one letter per run: =ef succeeds at first and fails on the redo. Commands
// chained to A are undone with it in reverse order and redone in the original order. The stack
// limit counts such a chain as one action: with L2, A, A1 and A2 stay until C arrives as the third
// action, and are then dropped together. In FailedUndoRestores C is undone, B fails to undo, and C
// is executed again.
INSTANTIATE_TEST_SUITE_P(
    QbCmdManager, QbCmdManagerTest,
    testing::Values(
        Scenario{"NewCommandClearsRedo", "A B C < D >", R::NothingToExecute, "+A+B+C-C+D~C",
                 "D B A", ""},
        Scenario{"ChainUndoneAndRedoneTogether", "A B:c C:c < >", R::Executed, "+A+B+C-C-B-A+A+B+C",
                 "C B A", ""},
        Scenario{"InvisibleGoesWithItsAction", "A B:i <", R::Unexecuted, "+A+B-B-A", "", "A B"},
        Scenario{"InvisibleRedoneWithItsAction", "A B:i < >", R::Executed, "+A+B-B-A+A+B", "B A",
                 ""},
        Scenario{"StackLimitDropsOldest", "L2 A B C", R::Executed, "+A+B+C~A", "C B", ""},
        Scenario{"StackLimitDropsWholeChain", "L2 A A1:c A2:c B C", R::Executed,
                 "+A+A1+A2+B+C~A~A1~A2", "C B", ""},
        Scenario{"MergedReplacesSameType", "A M0 M1=m", R::ExecutedMerged, "+A+M0+M1~M0", "M1 A",
                 ""},
        Scenario{"MergedOtherTypeIsRecorded", "A M1=m", R::ExecutedMerged, "+A+M1", "M1 A", ""},
        Scenario{"NotUndoableForgetsHistory", "A B < C=n", R::NotUndoable, "+A+B-B+C~A~B~C", "",
                 ""},
        Scenario{"NoRecordIsDeleted", "A B=r", R::ExecutedNoRecord, "+A+B~B", "A", ""},
        Scenario{"NothingToUndoOrRedo", "< >", R::NothingToExecute, "", "", ""},
        Scenario{"NothingToUndo", "<", R::NothingToUnexecute, "", "", ""},
        // A command that fails outside a chain leaves the previous action done.
        Scenario{"FailedCommandKeepsPreviousAction", "A B=f", R::Failed, "+A+B~B", "A", ""},
        Scenario{"FailedCommandThenUndo", "A B=f <", R::Unexecuted, "+A+B~B-A", "", "A"},
        Scenario{"CancelledCommandKeepsPreviousAction", "A B=x", R::Cancelled, "+A+B~B", "A", ""},
        // A failing link of a chain undoes the part of the chain already done.
        Scenario{"FailedLinkRollsBackChain", "X A B:c C:c=f", R::Failed, "+X+A+B+C-B-A~C", "X",
                 "A B"},
        // An undo that fails part-way puts back what it undid.
        Scenario{"FailedUndoRestores", "A B:c/f C:c <", R::Failed, "+A+B+C-C-B+C", "C B A", ""},
        // A redo that fails part-way undoes what it redid; the stacks are as before.
        Scenario{"FailedRedoRestores", "A B:c=ef C:c < >", R::Failed, "+A+B+C-C-B-A+A+B-A", "",
                 "A B C"},
        Scenario{"UndoTwiceThenRedo", "A B < < >", R::Executed, "+A+B-B-A+A", "A", "B"}),
    [](const testing::TestParamInfo<Scenario>& param) { return std::string(param.param.title); });

// A command that runs another command through the manager while it executes.
class Outer : public QbCmd {
public:
    Outer(QbCmdManager* m, std::string* l) : QbCmd(QbCmdID(QbString("Outer"))), mgr(m), log(l) {}
    QbCmd* clone() const override { return new Outer(*this); }
    Result doExecute() override {
        *log += "+O";
        // Runs while the outer command is still executing, so the manager files it under that
        // command and not as a history entry of its own.
        mgr->execute(new ScriptCmd("I", log));
        return Executed;
    }
    Result doUnexecute() override {
        *log += "-O";
        return Unexecuted;
    }
    QbCmdManager* mgr;
    std::string* log;
};

// Global because the callback is a plain function; a test has to clear it first.
std::vector<QbCmdManager::CompletionRecord> completions;
void onCompleted(QbCallbackObj*, void*, void* callData) {
    completions.push_back(*static_cast<QbCmdManager::CompletionRecord*>(callData));
}

TEST(QbCmdManagerTest, NestedCommandIsRecordedUnderTheOuterOne) {
    std::string log;
    completions.clear();
    QbCmdManager mgr;
    mgr.addCallback(QbCmdManager::QB_CMD_COMPLETED_CB, onCompleted, nullptr);
    auto* outer = new Outer(&mgr, &log);
    EXPECT_EQ(mgr.execute(outer), QbCmd::Executed);
    EXPECT_EQ(mgr.getNumExecuted(), 1u);
    ASSERT_NE(outer->getSubCmds(), nullptr);
    EXPECT_EQ(outer->getSubCmds()->getSize(), 1u);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0].depth, 1);  // the inner command finishes first
    EXPECT_EQ(completions[1].depth, 0);
    EXPECT_EQ(completions[1].state, QbCmdManager::Executing);
    EXPECT_EQ(completions[1].cmd, outer);

    EXPECT_EQ(mgr.unexecute(), QbCmd::Unexecuted);
    // The outer command is undone before the inner one, which is then deleted; executing Outer
    // again would create a new one.
    EXPECT_EQ(log, "+O+I-O-I~I");
    EXPECT_EQ(outer->getSubCmds(), nullptr);
    EXPECT_EQ(completions.back().state, QbCmdManager::Unexecuting);
    EXPECT_EQ(completions.back().cmd, outer);  // sub-commands are announced with the command
}

// Refuses progress from 0 upwards, which asks for a stop; a report of -1 is accepted.
bool stop(double c) { return c < 0; }

TEST(QbCmdManagerTest, CancelledThroughProgressAndVisibleCounts) {
    std::string log;
    QbCmdManager mgr;
    mgr.execute(new ScriptCmd("A", &log));
    auto* b = new ScriptCmd("B", &log);
    b->setChained(true);
    mgr.execute(b);
    // B is chained to A, so the two count as one action, and its undo ends with A at index 1,
    // behind B.
    EXPECT_EQ(mgr.getUserVisibleCmdCount(), 1u);
    EXPECT_EQ(mgr.getUnexecutableCmd(), mgr.getExecuted(1));
    EXPECT_FALSE(mgr.canExecute());

    QbCompletionManager progress(stop, 0.001);
    QbCompletionTask task(progress, 1.0);
    task.update(0.5);
    // May live on the stack, because a cancelled command stays with the caller.
    ScriptCmd c("C", &log);
    EXPECT_EQ(mgr.execute(&c, task), QbCmd::Cancelled);
    EXPECT_EQ(mgr.getNumExecuted(), 2u);
}

// A state that counts its synchronisations in value and clears the dirty flag. Copies share both
// pointers, so a clone works on the same variables.
class Counter : public QbState {
public:
    Counter(int* v, bool* flag) : QbState(QbString("Counter")), value(v), dirty(flag) {}
    bool needsSync() override { return *dirty; }
    QbCmd* clone() const override { return new Counter(*this); }
    Result doExecute() override {
        ++*value;
        *dirty = false;
        return Executed;
    }
    Result doUnexecute() override {
        --*value;
        return Unexecuted;
    }
    int* value;
    bool* dirty;
};

TEST(QbCmdManagerTest, StatesAreSynchronisedAndUndoneWithTheCommand) {
    std::string log;
    int value = 0;
    bool dirty = true;
    Counter state(&value, &dirty), second(&value, &dirty);
    QbCmdManager mgr;
    EXPECT_EQ(mgr.registerState(&state), nullptr);
    // Both states have the id Counter, so the second takes the first one's place and the displaced
    // one is returned.
    EXPECT_EQ(mgr.registerState(&second), &state);
    EXPECT_TRUE(second.isOfType(QbString("QbState")));
    EXPECT_TRUE(second.isOfType(QbString("QbCmd")));

    // dirty is set, so the state is synchronised along with A and value becomes 1. B finds it
    // clean, and the two undos bring value back to 0.
    mgr.execute(new ScriptCmd("A", &log));
    EXPECT_EQ(value, 1);
    mgr.execute(new ScriptCmd("B", &log));
    EXPECT_EQ(value, 1);  // no longer dirty
    mgr.unexecute();
    mgr.unexecute();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(mgr.unRegisterState(second.getID()), &second);
    EXPECT_EQ(mgr.unRegisterState(second.getID()), nullptr);
}

}  // namespace
