/*
 * Checks the command base class: cancelling before any work is done, default properties, cloning
 * and the text form.
 */
#include <basics/QbCmd.h>
#include <basics/QbCompletionTask.h>

#include <gtest/gtest.h>

#include <sstream>

#include "CmdTestKit.h"

namespace {

// Refuses from 0 upwards, so the first progress report asks for a stop.
bool refuse(double c) { return c < 0; }

TEST(QbCmdTest, RefusedFirstReportCancels) {
    std::string log;
    QbCompletionManager m(refuse, 0.001);
    ScriptCmd cmd("A", &log);
    QbCompletionTask t(m, 1.0);
    t.update(0.5);  // so that the reset to 0 is a change the manager reports
    EXPECT_EQ(cmd.execute(t), QbCmd::Cancelled);
    // An empty log shows that doExecute was not reached.
    EXPECT_EQ(log, "");
}

// Overrides neither doUnexecute nor getType, so the test sees the base defaults.
class Plain : public QbCmd {
public:
    Plain() : QbCmd(QbCmdID(QbString("Plain"))) {}
    QbCmd* clone() const override { return new Plain(*this); }
    Result doExecute() override { return Executed; }
};

TEST(QbCmdTest, BaseIdentityAndDefaults) {
    Plain p;
    EXPECT_EQ(p.unexecute(QbCompletionTask::theNullTask), QbCmd::NotUndoable);
    EXPECT_EQ(p.getType(), QbString("QbCmd"));
    EXPECT_TRUE(p.isOfType(QbString("QbCmd")));
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(p.isChained());
    p.setChained(true);
    p.setVisible(false);
    // The flags were changed before cloning, so the copy has to carry values other than the
    // defaults.
    QbCmd* copy = p.clone();
    EXPECT_TRUE(copy->isChained());
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getID(), QbCmdID(QbString("Plain")));
    delete copy;

    std::ostringstream out;
    out << p;
    EXPECT_EQ(out.str(), "QbCmd 1 Plain\n");
    // Reading replaces the id: Plain becomes Other.
    std::istringstream in("QbCmd 1 Other");
    in >> p;
    EXPECT_EQ(p.getID(), QbCmdID(QbString("Other")));
}

}  // namespace
