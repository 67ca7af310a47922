/*
 * Covers two registrars: one runs tasks by priority, the other runs table-driven tests and reports
 * on them. Task functions append letters to a shared string that the fixture clears before each
 * test, so its content shows which ran and when. The test functions answer an index with an entry,
 * and the expected log and failure text follow from those entries. Both parts capture output in
 * string streams and restore the standard ones at the end.
 */
#include <basics/QbTaskRegistrar.h>
#include <basics/QbTestRegistrar.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string ran;
void funcA() { ran += "A"; }
void funcB() { ran += "B"; }
void funcC() { ran += "C"; }
void funcD() { ran += "D"; }

class TaskRegistrar : public testing::Test {
protected:
    void SetUp() override {
        reg.unregisterAll();
        reg.setStreams(log, fail);
        ran.clear();
    }
    void TearDown() override {
        reg.unregisterAll();
        // Members are destroyed in reverse order, so log and fail go before reg, which must let go
        // of them here.
        reg.setStreams(std::cout, std::cerr);
    }
    QbTaskRegistrar reg;
    std::ostringstream log, fail;
};

TEST_F(TaskRegistrar, RunsByAscendingPriorityAndAnnouncesEachTask) {
    reg.registerTask(QbString("FuncA"), 100, QB_TASK_STARTUP, funcA);
    reg.registerTask(QbString("FuncB"), 1, QB_TASK_STARTUP, funcB);
    reg.registerTask(QbString("FuncC"), 20, QB_TASK_STARTUP, funcC);
    reg.registerTask(QbString("FuncD"), 999, QB_TASK_SHUTDOWN, funcD);
    reg.runTasks(QB_TASK_STARTUP);
    EXPECT_EQ(ran, "BCA");
    EXPECT_EQ(log.str(),
              "Running Task \"FuncB\":\nRunning Task \"FuncC\":\nRunning Task \"FuncA\":\n");
    ran.clear();
    reg.runTasks(QB_TASK_SHUTDOWN);
    EXPECT_EQ(ran, "D");
    EXPECT_EQ(fail.str(), "");
}

TEST_F(TaskRegistrar, SameNameReplacesAndPrioritiesAreUnsigned) {
    reg.registerTask(QbString("FuncX"), 10, QB_TASK_STARTUP, funcA);
    reg.registerTask(QbString("FuncX"), 5, QB_TASK_STARTUP, funcB);
    reg.registerTask(QbString("FuncHigh"), 0x80000000u, QB_TASK_STARTUP, funcC);
    reg.runTasks(QB_TASK_STARTUP);
    // A is missing because the second FuncX took the place of the first; C comes last because
    // 0x80000000 counts as a large value, not a negative one.
    EXPECT_EQ(ran, "BC");
    reg.unregisterTask(QbString("FuncX"));
    reg.unregisterTask(QbString("Absent"));
    EXPECT_FALSE(reg.isMember(QbString("FuncX")));
    EXPECT_TRUE(reg.isMember(QbString("FuncHigh")));
}

TEST_F(TaskRegistrar, EqualPrioritiesRunOnceEachInAnyOrder) {
    reg.registerTask(QbString("FuncA"), 10, QB_TASK_STARTUP, funcA);
    reg.registerTask(QbString("FuncB"), 10, QB_TASK_STARTUP, funcB);
    reg.registerTask(QbString("FuncC"), 1, QB_TASK_STARTUP, funcC);
    reg.runTasks(QB_TASK_STARTUP);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0], 'C');
    // C leads with priority 1; the tie at 10 leaves A and B free to run in either order.
    EXPECT_TRUE(ran.substr(1) == "AB" || ran.substr(1) == "BA");
}

QbTestEntry stringsTitle{"Strings", 2};
QbTestEntry stringsCases[] = {{"copy", 1}, {"compare", 0}};
// An index from 0 up must stay below the title's count of 2, which matches the array's size.
QbTestEntry* stringsTest(int32_t i) { return i < 0 ? &stringsTitle : &stringsCases[i]; }

QbTestEntry emptyTitle{"Nothing", 0};
QbTestEntry* emptyTest(int32_t) { return &emptyTitle; }

TEST(QbTestRegistrar, WritesTheCaseTableAndTheFailures) {
    QbTestRegistrar reg;
    std::ostringstream log, fail;
    reg.unregisterAll();
    reg.setStreams(log, fail);
    // With nothing registered the run succeeds and logs nothing.
    EXPECT_TRUE(reg.runTests());
    EXPECT_EQ(log.str(), "");

    reg.registerTest(QbString("strings"), QbString("b"), stringsTest);
    reg.registerTest(QbString("empty"), QbString("a"), emptyTest);
    EXPECT_FALSE(reg.runTests());
    EXPECT_EQ(log.str(),
              "Running Test \"Nothing\":\n"
              "\n"
              "Running Test \"Strings\":\n"
              "1....copy....................................passed\n"
              "2....compare.................................failed\n"
              "\n");
    // The failed case's name and a space take 8 columns, and 42 marks fill the line up to 50.
    EXPECT_EQ(fail.str(),
              "Test \"Strings\" FAILED.\n"
              "compare " +
                  std::string(42, '>') + " failed\n");
    reg.unregisterAll();
    reg.setStreams(std::cout, std::cerr);
}

}  // namespace
