/*
 * Checks how status values become text and how messages reach the process-wide error handler and
 * stderr. The tests that change the handler in this process hold a HandlerGuard, because whatever
 * they store would stay in force for the tests that follow. Printed output is checked by catching
 * stderr around a single kvlError call. The Info cases run in child processes instead, so each
 * starts with its switch not yet looked up.
 */
#include <kvl/kvlError.h>

#include "kvlTestSupport.h"

#include <testsupport/StreamCapture.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Saves the handler and its data pointer on construction and stores both back at scope end, also
// when an ASSERT leaves the test early.
struct HandlerGuard {
    HandlerGuard() { kvlGetErrorHandler(&handler, &data); }
    ~HandlerGuard() { kvlSetErrorHandler(handler, data); }
    kvlErrorHandler handler;
    void* data;
};

// Passes the text as an argument of "%s", so a percent sign in it is not taken as a format.
std::string printed(int32_t severity, const char* text) {
    testsupport::StreamCapture capture(stderr);
    kvlError(severity, "%s", text);
    return capture.text();
}

}  // namespace

TEST(kvlErrorTest, StatusTexts) {
    char buffer[64];
    // A system status carries a main status and an errno value together; its text is the errno's,
    // not that of kvlNoDatabase.
    kvlStatusToString(kvlSystemStatus(kvlNoDatabase, 2), buffer, sizeof buffer);
    EXPECT_STREQ(buffer, std::strerror(2));
    EXPECT_STREQ(kvlStatusToString(kvlNoDatabase, buffer, sizeof buffer),
                 "Can't open file type database");
    kvlStatusToString(24, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "(unrecognized kvlMainStatus value)");
    // The size counts the terminator: 10 bytes leave room for the nine characters of "(unrecogn".
    kvlStatusToString(24, buffer, 10);
    EXPECT_STREQ(buffer, "(unrecogn");
    std::memset(buffer, 'x', sizeof buffer);
    // With size 0 not even a terminator may be written, so the fill byte has to survive.
    kvlStatusToString(24, buffer, 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(kvlStatusMain(kvlSystemStatus(kvlOpenFailed, 2)), kvlOpenFailed);
    EXPECT_EQ(kvlStatusKind(kvlSystemStatus(kvlOpenFailed, 2)), 1);
    EXPECT_EQ(kvlStatusCode(kvlSystemStatus(kvlOpenFailed, 2)), 2);
}

TEST(kvlErrorTest, HandlerReceivesFormattedTextCutTo255) {
    HandlerGuard guard;
    std::vector<kvltest::Message> got;
    kvlSetErrorHandler(kvltest::collect, &got);
    kvlError(kvlSevWarning, "%s %d", "value", 7);
    kvlError(kvlSevError, "%s", std::string(300, 'a').c_str());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].severity, kvlSevWarning);
    EXPECT_EQ(got[0].text, "value 7");
    EXPECT_EQ(got[1].text, std::string(255, 'a'));
}

TEST(kvlErrorTest, PrintedAsPrefixTextAndLineEnd) {
    HandlerGuard guard;
    kvlSetErrorHandler(kvlRobustErrorHandler, nullptr);
    EXPECT_EQ(printed(kvlSevWarning, "careful"), "KVL Warning: careful\n");
    EXPECT_EQ(printed(kvlSevFatal, "gone"), "KVL Fatal error: gone\n");
    EXPECT_EQ(printed(7, "odd"), "KVL (unrecognized severity): odd\n");
}

TEST(kvlErrorTest, EnvironmentChoosesOnlyAfterNoHandlerWasStored) {
    HandlerGuard guard;
    setenv("KVL_SILENT", "1", 1);
    // The initial handler is in force: warnings still print.
    kvlSetErrorHandler(kvlRobustErrorHandler, nullptr);
    EXPECT_EQ(printed(kvlSevWarning, "w"), "KVL Warning: w\n");

    // Storing null leaves the choice to the environment. KVL_SILENT, set above, had no effect
    // while a handler was stored.
    kvlSetErrorHandler(nullptr, nullptr);
    kvlErrorHandler h;
    void* data;
    kvlGetErrorHandler(&h, &data);
    EXPECT_EQ(h, kvlSilentErrorHandler);
    EXPECT_EQ(printed(kvlSevWarning, "w"), "");
    // The silent handler still lets fatal errors through.
    EXPECT_EQ(printed(kvlSevFatal, "f"), "KVL Fatal error: f\n");

    unsetenv("KVL_SILENT");
    setenv("KVL_ROBUST", "1", 1);
    // The null store is repeated after each change of the environment so that the choice is made
    // afresh.
    kvlSetErrorHandler(nullptr, nullptr);
    kvlGetErrorHandler(&h, &data);
    EXPECT_EQ(h, kvlRobustErrorHandler);
    unsetenv("KVL_ROBUST");
    kvlSetErrorHandler(nullptr, nullptr);
    kvlGetErrorHandler(&h, &data);
    EXPECT_EQ(h, kvlNaiveErrorHandler);
}

TEST(kvlErrorTest, LocalHandlerRestoresEvenWhenReplacedMeanwhile) {
    HandlerGuard guard;
    int a = 0, b = 0;
    kvlSetErrorHandler(kvlNaiveErrorHandler, &a);
    {
        kvlSetLocalErrorHandler outer(kvlSilentErrorHandler, &b);
        {
            // The inner object remembers the silent handler and &b when it is built. Its
            // destructor puts those back, so the robust handler stored in between is dropped.
            kvlSetLocalErrorHandler inner(kvltest::collect, nullptr);
            kvlSetErrorHandler(kvlRobustErrorHandler, nullptr);
        }
        kvlErrorHandler h;
        void* data;
        kvlGetErrorHandler(&h, &data);
        EXPECT_EQ(h, kvlSilentErrorHandler);
        EXPECT_EQ(data, &b);
    }
    kvlErrorHandler h;
    void* data;
    kvlGetErrorHandler(&h, &data);
    EXPECT_EQ(h, kvlNaiveErrorHandler);
    EXPECT_EQ(data, &a);
}

// The Info switch is looked up once per process, so each case runs in a
// process of its own.
TEST(kvlErrorDeathTest, InfoPrintsOnlyWithDebugSetAtFirstInfo) {
    // This style runs the test binary again for each case, so no earlier Info message can have
    // settled the switch.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("KVL_DEBUG", "1", 1);
            kvlSetErrorHandler(kvlRobustErrorHandler, nullptr);
            kvlError(kvlSevInfo, "first");
            unsetenv("KVL_DEBUG");
            kvlError(kvlSevInfo, "second");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "KVL Info: first\nKVL Info: second\n");
    // The anchors make the warning the whole output, so either Info text would fail the match.
    EXPECT_EXIT(
        {
            unsetenv("KVL_DEBUG");
            kvlSetErrorHandler(kvlRobustErrorHandler, nullptr);
            kvlError(kvlSevInfo, "hidden");
            setenv("KVL_DEBUG", "1", 1);
            kvlError(kvlSevInfo, "still hidden");
            kvlError(kvlSevWarning, "shown");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^KVL Warning: shown\n$");
}
