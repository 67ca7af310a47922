/*
 * Checks how a log message becomes text and where it goes. A message id selects a catalogue text,
 * the caller's format serves as the fallback and tells the argument types, and the level adds a
 * prefix before the line reaches the capture. Fatal messages go further: they are logged, shown in
 * a box and then thrown as their id. The catalogue path, the fatal box and the current log are
 * process-wide, so the tests put them back after changing them.
 */
#include <playerbase/YpLog.h>
#include <playerbase/YpString.h>
#include <playerbase_testing/LogCapture.h>

#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// A null path selects the default catalogue. It is set before and after each test, so that a path
// chosen in one test cannot change the texts seen by the next.
class YpLogTest : public ::testing::Test {
protected:
    void SetUp() override { ypSetMessageCatalogPath(nullptr); }
    void TearDown() override {
        ypSetMessageCatalogPath(nullptr);
        ypSetFatalBox(nullptr);
    }
    LogCapture capture;
};

TEST_F(YpLogTest, LevelsCarryTheirPrefixes) {
    capture.log().warning(kYpNoMessageId, "x=%d", 5);
    capture.log().info(kYpNoMessageId, "hello %s", "there");
    capture.log().error(kYpNoMessageId, "%d%%", 42);
    capture.log().debug("traces go nowhere %d", 1);
    auto lines = capture.lines();
    // Four calls but three lines: the debug text is not captured.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_pair(1, std::string("* x=5")));
    EXPECT_EQ(lines[1], std::make_pair(0, std::string("  hello there")));
    EXPECT_EQ(lines[2], std::make_pair(2, std::string("# 42%")));
    EXPECT_EQ(capture.log().levels[0], 2);
    EXPECT_EQ(capture.log().levels[3], 2);
}

TEST_F(YpLogTest, CatalogueTextReplacesTheEnglishFormat) {
    // The catalogue entry has an insert for a decimal number, and the %d in the fallback shows
    // that -3 fits it.
    capture.log().warning(0x800003f0, "S is %d", -3);
    EXPECT_EQ(capture.last(), "* Bad S dimension (-3) for SFImage");
    // Fallbacks with %f take the catalogue text as a printf format.
    capture.log().warning(0x800005c5, "r %f h %f", 1.5, 2.0);
    EXPECT_EQ(capture.last(), "* Cone has invalid radius (1.500000) or height (2.000000)");
    // The caller's arguments decide: a catalogue insert of another type is refused.
    capture.log().warning(0x800003f0, "S is %s", "wide");
    EXPECT_EQ(capture.last(), "* S is wide");
}

TEST_F(YpLogTest, WithoutCatalogueEveryMessageShowsItsFallback) {
    ypSetMessageCatalogPath("");
    capture.log().warning(0x800003f0, "S is %d", -3);
    EXPECT_EQ(capture.last(), "* S is -3");
    // A catalogue that cannot be loaded costs only its text. The message still appears, with its
    // level prefix.
    ypSetMessageCatalogPath("/no/such/playerlang.so");
    capture.log().error(0x800003f0, "S is %d", -3);
    EXPECT_EQ(capture.last(), "# S is -3");
    YpString* text = ypGetMessageText(0x40000653, "Console");
    EXPECT_EQ(*text, "Console");
    // The returned string belongs to the caller and is released with ypDeleteString.
    ypDeleteString(text);
}

TEST_F(YpLogTest, CatalogueTextsThatDoNotFitTheArgumentsFallBack) {
    ypSetMessageCatalogPath(TEST_CATALOG_PATH);
    struct Case {
        uint32_t id;
        std::string expected;
    };
    YpLog& log = capture.log();
    // Expected texts are added in the order of the log calls, because the loop below pairs them
    // with the captured lines by index. Each begins with the two spaces of the info level.
    std::vector<Case> cases;
    // The catalogue text may use the arguments in another order and format: 255 comes out first,
    // as hexadecimal ff.
    log.info(0x40000001, "%s %d", "str", 255);
    cases.push_back({0x40000001, "  ff then str"});
    log.info(0x40000002, "%s", "not a number");
    cases.push_back({0x40000002, "  not a number"});
    log.info(0x40000003, "%s %s", "a", "b");
    cases.push_back({0x40000003, "  a b"});
    log.info(0x40000004, "%d", 1);
    cases.push_back({0x40000004, "  1"});
    // With no arguments the catalogue text is still used, and its percent sign comes through
    // unchanged.
    log.info(0x40000005, "English");
    cases.push_back({0x40000005, "  100% sure"});
    log.info(0x40000006, "%d", 7);
    cases.push_back({0x40000006, "  7"});
    log.info(0x40000007, "radius %f", 1.5);
    cases.push_back({0x40000007, "  r=1.5"});
    // The fallback's own %f prints six decimals, which tells this case from the one above, where
    // the catalogue text gives 1.5.
    log.info(0x40000008, "radius %f", 1.5);
    cases.push_back({0x40000008, "  radius 1.500000"});
    log.info(0x40000009, "empty entry %d", 9);
    cases.push_back({0x40000009, "  empty entry 9"});
    log.info(0x4000000A, "%d", 10);
    cases.push_back({0x4000000A, "  10"});
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(lines[i].second, cases[i].expected) << std::hex << cases[i].id;
}

TEST_F(YpLogTest, LongTextsAreCutAndTerminated) {
    const std::string word(5000, 'a');
    capture.log().warning(kYpNoMessageId, "%s", word.c_str());
    const std::string line = capture.last();
    // The limit includes the two-character prefix, so 4093 of the 5000 letters remain.
    EXPECT_EQ(line.size(), 4095u);
    EXPECT_EQ(line.compare(0, 4, "* aa"), 0);
}

// The box callback receives only caption and text, so its calls are recorded in a variable that it
// can reach from namespace scope.
std::vector<std::string> boxes;
void recordBox(const char* caption, const char* text) {
    boxes.push_back(std::string(caption) + "|" + text);
}

TEST_F(YpLogTest, FatalReportsShowsTheBoxAndThrowsItsId) {
    boxes.clear();
    ypSetFatalBox(recordBox);
    try {
        capture.log().fatal(1144, "Nimbra Portability Version Mismatch!  Have %d.%d, Need %d.%d", 0,
                            9, 1, 15);
        // Reached only if fatal comes back to its caller. The handler below must name uint32_t
        // exactly, since a thrown value is not converted to another integer type.
        FAIL() << "fatal returned";
    } catch (uint32_t id) {
        EXPECT_EQ(id, 1144u);
    }
    ASSERT_EQ(capture.count(), 1u);
    // Level 3 adds no prefix to the text.
    EXPECT_EQ(capture.lines()[0],
              std::make_pair(
                  3, std::string("Nimbra Portability Version Mismatch!  Have 0.9, Need 1.15")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0],
        "Nimbra Player: Fatal Error|Nimbra Portability Version Mismatch!  Have 0.9, Need 1.15");

    YpLog* saved = YpLog::theLog;
    YpLog::theLog = nullptr;
    EXPECT_THROW(ypFatal(1011, "Out of memory."), uint32_t) << "no log: the id is still thrown";
    // EXPECT_THROW swallows the exception and lets the test go on after a failure, so the saved
    // log is put back either way.
    YpLog::theLog = saved;
}

TEST_F(YpLogTest, MessageTextComesFromTheCatalogueOrTheFallback) {
    YpString* text = ypGetMessageText(0x800003f0, "fallback");
    EXPECT_EQ(*text, "Bad S dimension (%1!d!) for SFImage") << "inserts are left as they stand";
    ypDeleteString(text);
    text = ypGetMessageText(kYpNoMessageId, "fallback");
    EXPECT_EQ(*text, "fallback");
    ypDeleteString(text);
    ypDeleteString(nullptr);
}

TEST_F(YpLogTest, UnloadedCatalogueLoadsAgainOnTheNextMessage) {
    // This message loads the catalogue, which gives the first unload something to release.
    capture.log().info(0x800003f0, "%d", 1);
    EXPECT_EQ(ypUnloadMessageCatalog(), 1);
    EXPECT_EQ(ypUnloadMessageCatalog(), 0) << "nothing loaded";
    capture.log().info(0x800003f0, "%d", 2);
    EXPECT_EQ(capture.last(), "  Bad S dimension (2) for SFImage");
    // Returning 1 again shows that the message in between did reload it.
    EXPECT_EQ(ypUnloadMessageCatalog(), 1);
}

TEST_F(YpLogTest, FirstMessagesOfSeveralThreadsLoadTheCatalogueOnce) {
    // Starts from an unloaded state so that the four threads compete for the first load.
    ypUnloadMessageCatalog();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 20; ++i) capture.log().warning(0x800003f1, "T %d", t);
        });
    }
    for (auto& thread : threads) thread.join();
    // Only the 17 characters before the value are compared, because the number differs by thread.
    // A thread that missed the catalogue would have logged the fallback, which starts with T.
    for (const auto& line : capture.lines())
        EXPECT_EQ(line.second.compare(0, 17, "* Bad T dimension"), 0);
    // 4 threads times 20 messages: none may be lost.
    EXPECT_EQ(capture.count(), 80u);
}

}  // namespace
