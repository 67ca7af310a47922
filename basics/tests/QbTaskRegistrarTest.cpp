/*
 * Checks the order in which registered tasks run, what a repeated name does and what is announced.
 * Each task function appends its letter to one shared string, which so records both which tasks
 * ran and in what sequence. The fixture empties the registrar and redirects its output before a
 * test, and undoes both afterwards.
 */
#include <basics/QbTaskRegistrar.h>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string ran;
void funcA() { ran += "A"; }
void funcB() { ran += "B"; }
void funcC() { ran += "C"; }
void funcD() { ran += "D"; }

class QbTaskRegistrarTest : public testing::Test {
protected:
    void SetUp() override {
        reg.unregisterAll();
        reg.setStreams(log, fail);
        ran.clear();
    }
    void TearDown() override {
        reg.unregisterAll();
        // The string streams are destroyed before the registrar, in reverse order of declaration,
        // so it is pointed back at the standard streams first.
        reg.setStreams(std::cout, std::cerr);
    }
    QbTaskRegistrar reg;
    std::ostringstream log, fail;
};

TEST_F(QbTaskRegistrarTest, RunsByAscendingPriorityAndAnnouncesEachTask) {
    reg.registerTask(QbString("FuncA"), 100, QB_TASK_STARTUP, funcA);
    reg.registerTask(QbString("FuncB"), 1, QB_TASK_STARTUP, funcB);
    reg.registerTask(QbString("FuncC"), 20, QB_TASK_STARTUP, funcC);
    reg.registerTask(QbString("FuncD"), 999, QB_TASK_SHUTDOWN, funcD);
    reg.runTasks(QB_TASK_STARTUP);
    // Priorities 1, 20 and 100 give B, C, A; the shutdown task stays out.
    EXPECT_EQ(ran, "BCA");
    EXPECT_EQ(log.str(),
              "Running Task \"FuncB\":\nRunning Task \"FuncC\":\nRunning Task \"FuncA\":\n");
    ran.clear();
    reg.runTasks(QB_TASK_SHUTDOWN);
    EXPECT_EQ(ran, "D");
    EXPECT_EQ(fail.str(), "");
}

TEST_F(QbTaskRegistrarTest, SameNameReplacesAndPrioritiesAreUnsigned) {
    reg.registerTask(QbString("FuncX"), 10, QB_TASK_STARTUP, funcA);
    reg.registerTask(QbString("FuncX"), 5, QB_TASK_STARTUP, funcB);
    // Taken as a signed 32-bit number this priority would be negative and run first, giving CB.
    reg.registerTask(QbString("FuncHigh"), 0x80000000u, QB_TASK_STARTUP, funcC);
    reg.runTasks(QB_TASK_STARTUP);
    EXPECT_EQ(ran, "BC");
    reg.unregisterTask(QbString("FuncX"));
    reg.unregisterTask(QbString("Absent"));
    EXPECT_FALSE(reg.isMember(QbString("FuncX")));
    EXPECT_TRUE(reg.isMember(QbString("FuncHigh")));
}

TEST_F(QbTaskRegistrarTest, EqualPrioritiesRunOnceEachInAnyOrder) {
    reg.registerTask(QbString("FuncA"), 10, QB_TASK_STARTUP, funcA);
    reg.registerTask(QbString("FuncB"), 10, QB_TASK_STARTUP, funcB);
    reg.registerTask(QbString("FuncC"), 1, QB_TASK_STARTUP, funcC);
    reg.runTasks(QB_TASK_STARTUP);
    // Stops the test on a wrong length, so the indexing below stays within the string.
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0], 'C');
    EXPECT_TRUE(ran.substr(1) == "AB" || ran.substr(1) == "BA");
}

}  // namespace
