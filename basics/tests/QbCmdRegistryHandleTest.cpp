/*
 * Checks the registry that creates commands by name from prototypes, and its generator of unique
 * ids. Registered prototypes are shared: the manager finds one by name although reg is not passed
 * to it.
 */
#include <basics/QbCmdManager.h>
#include <basics/QbCmdRegistryHandle.h>

#include <gtest/gtest.h>

#include "CmdTestKit.h"

namespace {

// Opens the static counter to the test, so that the ids and the carry can be predicted.
class Probe : public QbCmdRegistryHandle {
public:
    static void setCounter(uint32_t low, uint32_t high) {
        uniqueLow = low;
        uniqueHigh = high;
    }
};

TEST(QbCmdRegistryHandleTest, PrototypesAndUniqueIds) {
    std::string log;
    {
        QbCmdRegistryHandle reg;
        auto* first = new ScriptCmd("Proto", &log);
        reg.registerCmd(first);
        // The same id replaces the first prototype, which the registry deletes.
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
    // The low half prints as a signed number, so 0xFFFFFFFF gives -1; the next id wraps it to 0
    // and carries 1 into the high half.
    Probe::setCounter(0xFFFFFFFF, 0);
    EXPECT_EQ(QbCmdRegistryHandle::createUniqueID(), QbString("-1@@QbCmd@@0"));
    EXPECT_EQ(QbCmdRegistryHandle::createUniqueID(), QbString("0@@QbCmd@@1"));
}

}  // namespace
