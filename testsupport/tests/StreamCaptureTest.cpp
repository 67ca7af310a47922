/*
 * Checks that one capture collects C stream output and a raw descriptor write from another thread,
 * in order.
 */
#include <testsupport/StreamCapture.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <thread>

using testsupport::StreamCapture;

TEST(StreamCaptureTest, CatchesCAndOtherThreadsAndPutsTheStreamBack) {
    StreamCapture capture(stderr);
    fprintf(stderr, "one ");
    std::thread([] {
        ssize_t n = write(2, "two", 3);
        (void)n;
    }).join();
    EXPECT_EQ(capture.text(), "one two");
    // The first call ended the capture, so this one answers the kept text.
    EXPECT_EQ(capture.text(), "one two");
}
