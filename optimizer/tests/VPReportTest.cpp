/*
 * Checks what the reporting functions print, count and throw. Each test builds a CapturedReports
 * first, because it collects the reports and resets the state the reporting functions share. The
 * test then pushes context lines, reports something and compares the captured text with the
 * expected bytes. The constructor's flag turns leniency on, which decides whether reportError
 * returns or throws VPFatalExit.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <sceneslimcore/VPReport.h>
#include <testsupport/ScratchDir.h>
#include "TestSupport.h"

namespace {

TEST(VPReportTest, ErrorsUnderLeniencyAreCountedAndThenSuppressed) {
    CapturedReports reports(true);
    pushContext("Parsing PROTO %s", "P");
    // Only the first three errors print in full. The fourth prints the closing line, the fifth
    // prints nothing, and the count still reaches 5.
    for (int i = 1; i <= 5; ++i) reportError("problem %d", i);
    popContext();
    EXPECT_EQ(VPReport::errorCount(), 5);
    EXPECT_EQ(reports.text(),
              "Warning: problem 1\nStack dump:\n  Parsing PROTO P\n"
              "Warning: problem 2\nStack dump:\n  Parsing PROTO P\n"
              "Warning: problem 3\nStack dump:\n  Parsing PROTO P\n"
              "Further warnings suppressed\n");
}

TEST(VPReportTest, ErrorWithoutLeniencyTakesTheFatalPath) {
    CapturedReports reports;
    // Neither line is popped once the throw has happened, so a later test relies on its own
    // CapturedReports to start with an empty stack.
    pushContext("outer %d", 1);
    pushContext("inner");
    EXPECT_THROW(reportError("Duplicate definition for node %s (deleting)!", "A"), VPFatalExit);
    EXPECT_EQ(
        reports.text(),
        "Error: Duplicate definition for node A (deleting)!\nStack dump:\n  outer 1\n  inner\n");
}

TEST(VPReportTest, AlertsNeverEndTheRun) {
    CapturedReports reports;
    // Leniency is off here, so getting through six calls shows that alerts do not take the path
    // errors take.
    for (int i = 0; i < 6; ++i) reportAlert("Trying to read the value from eventIn %s", "x");
    EXPECT_EQ(VPReport::alertCount(), 6);
    std::string once = "Alert: Trying to read the value from eventIn x\nStack dump:\n";
    EXPECT_EQ(reports.text(), once + once + once + "Further alerts suppressed\n");
}

TEST(VPReportTest, FatalReportDeletesThePartialOutput) {
    CapturedReports reports;
    testsupport::ScratchDir dir("sceneslim-report");
    std::string path = dir.file("out.wrl");
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("#VRML V2.0 utf8\npartial", f);
    VPReport::setOutputFile(path, f);
    // The file is still open when the assertion fails. The report keeps only the last part of the
    // source path, VPWriter.cpp.
    EXPECT_THROW(failAssertion("value != NULL", "/src/optimizer/src/VPWriter.cpp", 42),
                 VPFatalExit);
    // access answers 0 for a file that exists, so any other answer means the partial output is
    // gone.
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    EXPECT_EQ(reports.text(),
              "Assertion failed \"value != NULL\", File: VPWriter.cpp, Line: 42:\nStack dump:\n");
}

TEST(VPReportTest, PoppingAnEmptyContextStackIsFatal) {
    CapturedReports reports;
    EXPECT_THROW(popContext(), VPFatalExit);
    EXPECT_NE(reports.text().find("Assertion failed"), std::string::npos);
}

TEST(VPReportTest, LinesOfTextsReadAsFormattedOnesInTheStackDump) {
    CapturedReports reports(true);
    std::string type = "Transform", name = "T";
    pushContext("Parsing PROTO %s", "P");
    pushContextTexts("%s %s::%s.%s", "Event sent to", type.c_str(), name.c_str(), "translation");
    pushContextTexts("Calling function %s", "go");
    reportError("x");
    // Takes off only the innermost line, "Calling function go"; the alert that follows still shows
    // the two outer ones.
    popContext();
    reportAlert("y");
    popContext();
    popContext();
    EXPECT_EQ(
        reports.text(),
        "Warning: x\nStack dump:\n  Parsing PROTO P\n  Event sent to Transform::T.translation\n"
        "  Calling function go\nAlert: y\nStack dump:\n  Parsing PROTO P\n"
        "  Event sent to Transform::T.translation\n");
}

TEST(VPReportTest, LongContextLinesAreCut) {
    CapturedReports reports(true);
    // Far longer than the 1200 characters allowed below for the whole report, message and headings
    // included.
    std::string longName(3000, 'n');
    pushContext("Scanning PROTO %s", longName.c_str());
    reportAlert("x");
    popContext();
    std::string text = reports.text();
    EXPECT_LT(text.size(), 1200u);
    EXPECT_NE(text.find("  Scanning PROTO nnnn"), std::string::npos);
}

}  // namespace
