/*
 * Checks when a completion manager passes progress to its callback and how nested tasks add up.
 * The callbacks either record the values or refuse them, and a refusal stays in force for later
 * updates.
 */
#include <basics/QbCompletionTask.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Shared by the tests, so those that read it clear it first.
std::vector<double> reports;
bool record(double c) {
    reports.push_back(c);
    return true;
}

TEST(QbCompletionManagerTest, ReportsGrowthAboveTheThreshold) {
    reports.clear();
    {
        QbCompletionManager m(record, 0.1);
        QbCompletionTask t(m, 1.0);
        // 0.05 is below the 0.1 threshold and is held back; the next two grow by 0.12 and 0.18 and
        // are reported.
        t.update(0.05);
        t.update(0.12);
        t.update(0.30);
        ASSERT_EQ(reports.size(), 3u);
        EXPECT_EQ(reports[0], -1.0);  // construction
        EXPECT_NEAR(reports[1], 0.12, 1e-9);
        EXPECT_NEAR(reports[2], 0.30, 1e-9);
        t.update(0.5);  // the task ends half done ...
    }
    // ... and its destruction reports the rest before the manager's -1.
    ASSERT_EQ(reports.size(), 6u);
    EXPECT_NEAR(reports[3], 0.5, 1e-9);
    EXPECT_NEAR(reports[4], 1.0, 1e-9);
    EXPECT_EQ(reports[5], -1.0);
}

TEST(QbCompletionManagerTest, ThresholdIsClampedAndOneNeverReports) {
    reports.clear();
    QbCompletionManager m(record, 5);
    EXPECT_EQ(m.getThreshold(), 1.0);
    m.setThreshold(0);
    EXPECT_EQ(m.getThreshold(), 0.001);
    m.setThreshold(1.0);
    QbCompletionTask t(m, 1.0);
    t.update(1.0);
    // A rise from 0 to 1.0 is not above the threshold of 1.0, so the construction report stays the
    // only one.
    EXPECT_EQ(reports.size(), 1u);
}

TEST(QbCompletionTaskTest, SubTasksAddUp) {
    QbCompletionManager m(nullptr, 0.5);
    QbCompletionTask t(m, 1.0);
    {
        QbCompletionTask a(t, 0.5);
        EXPECT_EQ(a.getWeight(), 0.5);
        a.update(1.0);
        // a has added 0.5; b is held to 1.0 and adds the other 0.5.
        QbCompletionTask b(t, 0.5);
        b.update(2.0);  // clamped
    }
    EXPECT_DOUBLE_EQ(m.getCompletion(), 1.0);
}

}  // namespace

namespace {
// Accepts -1 and 0.3 but refuses 0.8.
bool refuseAboveHalf(double c) { return c <= 0.5; }

TEST(QbCompletionManagerTest, AStopRequestHolds) {
    QbCompletionManager m(refuseAboveHalf, 0.1);
    QbCompletionTask t(m, 1.0);
    EXPECT_TRUE(t.update(0.3));
    EXPECT_FALSE(t.update(0.8));
    EXPECT_TRUE(m.isCancelled());
    EXPECT_FALSE(t.update(0.0));  // the reset is refused too
}
}  // namespace
