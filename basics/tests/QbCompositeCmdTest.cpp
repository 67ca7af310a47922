/*
 * Checks that a composite command runs its children as one action in the manager. The children's
 * results combine into one, and a failing child causes the one before it to be undone. The log
 * also shows when the children are deleted, and by which owner.
 */
#include <basics/QbCmdManager.h>
#include <basics/QbCompletionTask.h>
#include <basics/QbCompositeCmd.h>

#include <gtest/gtest.h>

#include "CmdTestKit.h"

namespace {

struct CompositeCase {
    // Result letters for the two children: e executes, r asks for no record, n cannot be undone, f
    // fails.
    const char* first;
    const char* second;
    QbCmd::Result expected;
    const char* log;
};

class QbCompositeCmdTest : public testing::TestWithParam<CompositeCase> {};

TEST_P(QbCompositeCmdTest, CombinesChildResults) {
    const CompositeCase& c = GetParam();
    // Kept outside the block so that the deletions made by the manager's destructor are logged
    // before the comparison.
    std::string log;
    {
        QbCmdManager mgr;
        auto* prior = new ScriptCmd("P", &log);
        mgr.execute(prior);
        auto* comp = new QbCompositeCmd(QbString("Group"));
        comp->append(new ScriptCmd("A", &log, c.first));
        comp->append(new ScriptCmd("B", &log, c.second));
        QbCmd::Result r = mgr.execute(comp);
        EXPECT_EQ(r, c.expected);
        if (r == QbCmd::Failed) {
            // The earlier, unrelated action stays done; the caller keeps the composite.
            EXPECT_EQ(mgr.getNumExecuted(), 1u);
            EXPECT_EQ(mgr.getExecuted(0), prior);
            delete comp;
        }
    }
    EXPECT_EQ(log, c.log);
}

// In the last case A runs, B fails and A is undone; deleting the composite then logs ~A~B, and the
// manager deletes P last.
INSTANTIATE_TEST_SUITE_P(
    QbCompositeCmd, QbCompositeCmdTest,
    testing::Values(CompositeCase{"e", "e", QbCmd::Executed, "+P+A+B~A~B~P"},
                    CompositeCase{"e", "r", QbCmd::Executed, "+P+A+B~A~B~P"},
                    // A child that cannot be undone clears the history, P included.
                    CompositeCase{"e", "n", QbCmd::NotUndoable, "+P+A+B~P~A~B"},
                    // The second child fails: the first is undone; each child deleted once.
                    CompositeCase{"e", "f", QbCmd::Failed, "+P+A+B-A~A~B~P"}));

TEST(QbCompositeCmdTest, UndoRedoAndCloning) {
    std::string log;
    QbCmd* copy;
    {
        QbCmdManager mgr;
        auto* comp = new QbCompositeCmd(QbString("Group"));
        comp->append(new ScriptCmd("A", &log));
        comp->append(new ScriptCmd("B", &log));
        // Without a manager the composite fails before it executes a child.
        EXPECT_EQ(comp->execute(QbCompletionTask::theNullTask), QbCmd::Failed);  // no manager
        EXPECT_EQ(log, "");

        // The children are cloned too, so the copy survives comp and deletes its own pair.
        copy = comp->clone();
        EXPECT_TRUE(copy->isOfType(QbString("QbCompositeCmd")));
        EXPECT_TRUE(copy->isOfType(QbString("QbCmd")));
        EXPECT_FALSE(copy->isOfType(QbString("QbState")));

        EXPECT_EQ(mgr.execute(comp), QbCmd::Executed);
        EXPECT_EQ(mgr.unexecute(), QbCmd::Unexecuted);
        EXPECT_EQ(mgr.execute(nullptr), QbCmd::Executed);
        EXPECT_EQ(log, "+A+B-B-A+A+B");
        // Cleared so that the next check sees the deletions alone.
        log.clear();
    }
    EXPECT_EQ(log, "~A~B");
    log.clear();
    EXPECT_EQ(static_cast<QbCompositeCmd*>(copy)->getNumChildren(), 2u);
    delete copy;
    EXPECT_EQ(log, "~A~B");
}

}  // namespace
