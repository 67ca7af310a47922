/*
 * Drives the test registrar with two hand-made test functions, one with a passing and a failing
 * case and one without cases, and compares its log and failure text exactly.
 */
#include <basics/QbTestRegistrar.h>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

QbTestEntry stringsTitle{"Strings", 2};
QbTestEntry stringsCases[] = {{"copy", 1}, {"compare", 0}};
// A negative index asks for the title, whose number is the case count; 0 and 1 pick a case, whose
// number is 1 for passed.
QbTestEntry* stringsTest(int32_t i) { return i < 0 ? &stringsTitle : &stringsCases[i]; }

QbTestEntry emptyTitle{"Nothing", 0};
QbTestEntry* emptyTest(int32_t) { return &emptyTitle; }

TEST(QbTestRegistrarTest, WritesTheCaseTableAndTheFailures) {
    QbTestRegistrar reg;
    std::ostringstream log, fail;
    reg.unregisterAll();
    reg.setStreams(log, fail);
    EXPECT_TRUE(reg.runTests());
    EXPECT_EQ(log.str(), "");

    reg.registerTest(QbString("strings"), QbString("b"), stringsTest);
    reg.registerTest(QbString("empty"), QbString("a"), emptyTest);
    // One failed case makes the whole run false, although the test without cases does not count as
    // failed.
    EXPECT_FALSE(reg.runTests());
    EXPECT_EQ(log.str(),
              "Running Test \"Nothing\":\n"
              "\n"
              "Running Test \"Strings\":\n"
              "1....copy....................................passed\n"
              "2....compare.................................failed\n"
              "\n");
    EXPECT_EQ(fail.str(),
              "Test \"Strings\" FAILED.\n"
              "compare " +
                  std::string(42, '>') + " failed\n");
    reg.unregisterAll();
    reg.setStreams(std::cout, std::cerr);
}

}  // namespace
