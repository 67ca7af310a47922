/*
 * Tests the tool manager, whose state is static and so outlives each test: the current, previous
 * and primary tool names, the change callbacks and the table of disabled tools. Switching is
 * driven through KxToolMgrTestAccess, which sets the name and then runs the callbacks. The fixture
 * clears only the disabled table, so a test must remove its own callbacks.
 */
#include <gtest/gtest.h>
#include <managers/KxToolMgr.h>

#include <string>
#include <vector>

// Stands in for the tool-switch command, which switches and reverts.
class KxToolMgrTestAccess {
public:
    // The name is set before the callbacks run, so they find the new tool already in place.
    static void switchTo(const char* name) {
        KxToolMgr::setCurrentToolName(QbString(name));
        KxToolMgr::callCallbacks();
    }
    static void revert() {
        KxToolMgr::setCurrentToolName(KxToolMgr::getPreviousToolName());
        KxToolMgr::callCallbacks();
    }
    static QbString previous() { return KxToolMgr::getPreviousToolName(); }
};

namespace {
std::vector<std::string> toolNames(const std::vector<QbString>& names) {
    std::vector<std::string> out;
    // The QbCharString is a temporary that lives to the end of this statement, long enough for the
    // text to be copied into the std::string.
    for (const QbString& n : names) out.emplace_back(static_cast<const char*>(QbCharString(n)));
    return out;
}

void countSwitch(void* count) { ++*static_cast<int*>(count); }

class KxToolMgrTest : public ::testing::Test {
protected:
    // Cleared on both sides, so a test neither inherits disabled tools nor leaves its own behind,
    // even after a failed assertion.
    void SetUp() override { KxToolMgr::clearDisabledTools(); }
    void TearDown() override { KxToolMgr::clearDisabledTools(); }
};
}  // namespace

TEST_F(KxToolMgrTest, SwitchKeepsPreviousAndPrimaryAndRunsCallbacksOnce) {
    int switches = 0;
    KxToolMgr::addToolChangeCallback(&countSwitch, &switches);
    KxToolMgrTestAccess::switchTo("A");
    KxToolMgrTestAccess::switchTo("B");
    EXPECT_TRUE(KxToolMgr::getCurrentToolName() == QbString("B"));
    EXPECT_TRUE(KxToolMgrTestAccess::previous() == QbString("A"));
    EXPECT_TRUE(KxToolMgr::getPrimaryToolName() == QbString("B"));
    EXPECT_EQ(switches, 2);
    KxToolMgrTestAccess::revert();
    EXPECT_TRUE(KxToolMgr::getCurrentToolName() == QbString("A"));
    // The callback holds the address of the local counter, so it must be removed before the test
    // returns. Both the function and its data are given.
    KxToolMgr::removeToolChangeCallback(&countSwitch, &switches);
    KxToolMgrTestAccess::switchTo("C");
    // The three are A, B and the revert to A; the switch to C comes after the removal and is not
    // counted.
    EXPECT_EQ(switches, 3);
}

TEST_F(KxToolMgrTest, DisabledToolTableKeepsEachNameOnceAndFillsHoles) {
    // A second argument of 0 disables the tool and 1 enables it again.
    KxToolMgr::enableTool(QbString("Rotate"), 0);
    KxToolMgr::enableTool(QbString("Rotate"), 0);
    EXPECT_EQ(KxToolMgr::getDisabledTools().size(), 1u);
    KxToolMgr::enableTool(QbString("Rotate"), 1);
    EXPECT_EQ(KxToolMgr::toolIsEnabled(QbString("Rotate")), 1);

    for (const char* name : {"A", "B", "C"}) KxToolMgr::enableTool(QbString(name), 0);
    KxToolMgr::enableTool(QbString("A"), 1);
    // The table was A, B, C. Enabling A leaves a hole at the front, which the last entry fills,
    // giving C, B. Order is therefore not kept across removals.
    EXPECT_EQ(toolNames(KxToolMgr::getDisabledTools()), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(KxToolMgr::toolIsEnabled(QbString("B")), 0);
    EXPECT_EQ(KxToolMgr::toolIsEnabled(QbString("")), 1);

    KxToolMgr::clearDisabledTools();
    EXPECT_EQ(KxToolMgr::toolIsEnabled(QbString("C")), 1);

    // More than the old fixed table held: every name is kept.
    for (int i = 0; i < 40; ++i)
        KxToolMgr::enableTool(QbString(("T" + std::to_string(i)).c_str()), 0);
    EXPECT_EQ(KxToolMgr::getDisabledTools().size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(KxToolMgr::toolIsEnabled(QbString(("T" + std::to_string(i)).c_str())), 0) << i;
}
