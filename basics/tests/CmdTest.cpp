#include <basics/QbCmdManager.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbCompletionTask.h>
#include <basics/QbCompositeCmd.h>

#include <gtest/gtest.h>

#include <sstream>

#include "CmdTestKit.h"

namespace {

bool refuse(double c) { return c < 0; }

TEST(QbCmd, RefusedFirstReportCancels) {
    std::string log;
    QbCompletionManager m(refuse, 0.001);
    ScriptCmd cmd("A", &log);
    QbCompletionTask t(m, 1.0);
    t.update(0.5);  // so that the reset to 0 is a change the manager reports
    EXPECT_EQ(cmd.execute(t), QbCmd::Cancelled);
    EXPECT_EQ(log, "");
}

class Plain : public QbCmd {
public:
    Plain() : QbCmd(QbCmdID(QbString("Plain"))) {}
    QbCmd* clone() const override { return new Plain(*this); }
    Result doExecute() override { return Executed; }
};

TEST(QbCmd, BaseIdentityAndDefaults) {
    Plain p;
    EXPECT_EQ(p.unexecute(QbCompletionTask::theNullTask), QbCmd::NotUndoable);
    EXPECT_EQ(p.getType(), QbString("QbCmd"));
    EXPECT_TRUE(p.isOfType(QbString("QbCmd")));
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(p.isChained());
    p.setChained(true);
    p.setVisible(false);
    QbCmd* copy = p.clone();
    EXPECT_TRUE(copy->isChained());
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getID(), QbCmdID(QbString("Plain")));
    delete copy;

    std::ostringstream out;
    out << p;
    EXPECT_EQ(out.str(), "QbCmd 1 Plain\n");
    std::istringstream in("QbCmd 1 Other");
    in >> p;
    EXPECT_EQ(p.getID(), QbCmdID(QbString("Other")));
}

struct CompositeCase {
    const char* first;
    const char* second;
    QbCmd::Result expected;
    const char* log;
};

class CompositeResults : public testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeResults, CombinesChildResults) {
    const CompositeCase& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(
    QbCompositeCmd, CompositeResults,
    testing::Values(CompositeCase{"e", "e", QbCmd::Executed, "+P+A+B~A~B~P"},
                    CompositeCase{"e", "r", QbCmd::Executed, "+P+A+B~A~B~P"},
                    // A child that cannot be undone clears the history, P included.
                    CompositeCase{"e", "n", QbCmd::NotUndoable, "+P+A+B~P~A~B"},
                    // The second child fails: the first is undone; each child deleted once.
                    CompositeCase{"e", "f", QbCmd::Failed, "+P+A+B-A~A~B~P"}));

TEST(QbCompositeCmd, UndoRedoAndCloning) {
    std::string log;
    QbCmd* copy;
    {
        QbCmdManager mgr;
        auto* comp = new QbCompositeCmd(QbString("Group"));
        comp->append(new ScriptCmd("A", &log));
        comp->append(new ScriptCmd("B", &log));
        EXPECT_EQ(comp->execute(QbCompletionTask::theNullTask), QbCmd::Failed);  // no manager
        EXPECT_EQ(log, "");

        copy = comp->clone();
        EXPECT_TRUE(copy->isOfType(QbString("QbCompositeCmd")));
        EXPECT_TRUE(copy->isOfType(QbString("QbCmd")));
        EXPECT_FALSE(copy->isOfType(QbString("QbState")));

        EXPECT_EQ(mgr.execute(comp), QbCmd::Executed);
        EXPECT_EQ(mgr.unexecute(), QbCmd::Unexecuted);
        EXPECT_EQ(mgr.execute(nullptr), QbCmd::Executed);
        EXPECT_EQ(log, "+A+B-B-A+A+B");
        log.clear();
    }
    EXPECT_EQ(log, "~A~B");
    log.clear();
    EXPECT_EQ(static_cast<QbCompositeCmd*>(copy)->getNumChildren(), 2u);
    delete copy;
    EXPECT_EQ(log, "~A~B");
}

class Probe : public QbCmdRegistryHandle {
public:
    static void setCounter(uint32_t low, uint32_t high) {
        uniqueLow = low;
        uniqueHigh = high;
    }
};

TEST(QbCmdRegistryHandle, PrototypesAndUniqueIds) {
    std::string log;
    {
        QbCmdRegistryHandle reg;
        auto* first = new ScriptCmd("Proto", &log);
        reg.registerCmd(first);
        reg.registerCmd(new ScriptCmd("Proto", &log, "f"));
        EXPECT_EQ(log, "~Proto");
        QbCmd* made = reg.create(QbString("Proto"));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->doExecute(), QbCmd::Failed);  // a clone of the second
        reg.unregisterCmd(made);                      // not the registered prototype
        EXPECT_TRUE(reg.isMember(QbString("Proto")));
        delete made;
        EXPECT_EQ(reg.create(QbString("Nothing")), nullptr);

        QbCmdManager mgr;
        EXPECT_EQ(mgr.execute(QbString("Nothing")), QbCmd::UnknownCommand);
        // A failing command made by name is not leaked.
        EXPECT_EQ(mgr.execute(QbString("Proto")), QbCmd::Failed);
        reg.unregisterCmd(QbString("Proto"));
        EXPECT_FALSE(reg.isMember(QbString("Proto")));
    }

    Probe::setCounter(0, 0);
    EXPECT_EQ(QbCmdRegistryHandle::createUniqueID(), QbString("0@@QbCmd@@0"));
    EXPECT_EQ(QbCmdRegistryHandle::createUniqueID(), QbString("1@@QbCmd@@0"));
    Probe::setCounter(0xFFFFFFFF, 0);
    EXPECT_EQ(QbCmdRegistryHandle::createUniqueID(), QbString("-1@@QbCmd@@0"));
    EXPECT_EQ(QbCmdRegistryHandle::createUniqueID(), QbString("0@@QbCmd@@1"));
}

}  // namespace
