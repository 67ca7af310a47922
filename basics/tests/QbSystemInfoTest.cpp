/*
 * Checks the text reports of QbSystemInfo and QbStackTrace: their sections and order, the names
 * for numeric codes, and the mapping from signals to exception codes. The report functions write
 * into a QbString supplied by the caller, which utf8 turns into a std::string for searching.
 */
#include <basics/QbSystemInfo.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {
// The result is copied into the std::string before the temporary QbCharString that holds the bytes
// goes away.
std::string utf8(const QbString& s) { return static_cast<const char*>(QbCharString(s)); }
}  // namespace

TEST(QbSystemInfoTest, ReportHasEverySectionInOrder) {
    QbString text("kept");
    QbSystemInfo::get(text);
    std::string s = utf8(text);
    // rfind with position 0 can match just at the start, which makes it a prefix test.
    EXPECT_EQ(s.rfind("kept", 0), 0u);  // appended, never cleared
    size_t at = 0;
    for (const char* section :
         {"\n------ Operating System ------\nOS Version: ", "\n------ Process/Thread ------\n",
          "Process Priority: ", "Thread Priority: ", "\n------ Processors ------\n",
          "Page Size:              ", "\n------ Memory ------\n",
          "Total Physical:  ", "\n------ Rendering ------\n"}) {
        // Each search begins where the previous section was found, so a section that comes too
        // early is not found and the test stops.
        size_t found = s.find(section, at);
        ASSERT_NE(found, std::string::npos) << section;
        at = found;
    }
    // This test program loads no GL library.
    EXPECT_NE(s.find("No known renderer loaded!\nNo known rendering utility loaded!\n"),
              std::string::npos);
}

TEST(QbSystemInfoTest, NamesOfPrioritiesAndProcessors) {
    // Numbers without a name give the text "*unknown*" instead of null, so the result can be
    // printed directly.
    EXPECT_STREQ(QbSystemInfo::threadPriorityName(15), "THREAD_PRIORITY_TIME_CRITICAL");
    EXPECT_STREQ(QbSystemInfo::threadPriorityName(7), "*unknown*");
    EXPECT_STREQ(QbSystemInfo::processPriorityName(0x40), "IDLE_PRIORITY_CLASS");
    EXPECT_STREQ(QbSystemInfo::processorTypeName(586), "PROCESSOR_INTEL_PENTIUM");
    EXPECT_STREQ(QbSystemInfo::processorTypeName(9), "*unknown*");
}

TEST(QbSystemInfoTest, EnvironmentSectionListsTheTable) {
    // Set before the call, because the section lists the environment of the running process.
    setenv("QB_SYSTEM_INFO_TEST", "yes", 1);
    QbString text;
    QbSystemInfo::getProcessEnvironment(text);
    std::string s = utf8(text);
    EXPECT_EQ(s.rfind("\n------ Process Environment  ------\n", 0), 0u);
    // The line feeds on both sides make sure the entry fills a line of its own.
    EXPECT_NE(s.find("\nQB_SYSTEM_INFO_TEST=yes\n"), std::string::npos);
}

TEST(QbSystemInfoTest, ExceptionHeaderAndTrace) {
    QbString text;
    QbStackTrace::get(QbExceptionInfo{QbStackTrace::codeForSignal(SIGSEGV), nullptr}, text);
    std::string s = utf8(text);
    EXPECT_EQ(s.rfind("Exception code: C0000005 ACCESS_VIOLATION\n", 0), 0u);
    // A size beyond the header shows that something follows it, without fixing the trace, which
    // differs between builds.
    EXPECT_GT(s.size(), std::string("Exception code: C0000005 ACCESS_VIOLATION\n").size());
    QbString other;
    QbStackTrace::get(QbExceptionInfo{0x12345678, nullptr}, other);
    // The code is printed as eight hex digits without a prefix, and an unlisted code still gets
    // its header line.
    EXPECT_EQ(utf8(other).rfind("Exception code: 12345678 *unknown*\n", 0), 0u);
    EXPECT_EQ(QbStackTrace::codeForSignal(SIGFPE), 0xC0000094u);
    // A signal without a matching exception code gives 0.
    EXPECT_EQ(QbStackTrace::codeForSignal(SIGTERM), 0u);
}
