/*
 * Runs a Transfer on a data: URL, which carries its own body and so needs no network, with a
 * handler that records the body, the notifications and their thread.
 */
#include <webfetch/Transfer.h>

#include <testsupport/StreamCapture.h>

#include <gtest/gtest.h>

#include <thread>

using webfetch::Reason;
using webfetch::Transfer;

namespace {

// Counts the calls and where they came from.
struct Counter : webfetch::TransferHandler {
    bool write(Transfer&, int64_t, const char* bytes, size_t n) override {
        body.append(bytes, n);
        return true;
    }
    void urlNotify(Transfer&, Reason) override {
        ++notifies;
        // Kept so the test can prove that run() calls back on the thread that called it.
        thread = std::this_thread::get_id();
    }
    std::string body;
    int notifies = 0;
    std::thread::id thread;
};

TEST(TransferTest, RunsOnceOnTheCallersThread) {
    Counter counter;
    Transfer transfer("data:,hello", &counter, nullptr, {});
    transfer.run();
    EXPECT_TRUE(transfer.done());
    EXPECT_EQ(counter.body, "hello");
    EXPECT_EQ(counter.thread, std::this_thread::get_id());
    // Capturing starts only now, so the message must come from the second run, which may not
    // notify again.
    testsupport::StreamCapture err(stderr);
    transfer.run();
    EXPECT_NE(err.text().find("runs already"), std::string::npos);
    EXPECT_EQ(counter.notifies, 1);
}

}  // namespace
