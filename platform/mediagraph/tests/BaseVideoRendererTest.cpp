/*
 * Tests which samples BaseVideoRenderer draws, drops or holds, with and without a clock, and how
 * it counts them. Samples that are due or late are passed straight to Receive; the one that has to
 * wait goes through the source's thread.
 */
#include "RecordingRenderer.h"

#include <mediagraph/ManualReferenceClock.h>

#include <gtest/gtest.h>

namespace {

using namespace mediagraph;
using namespace mediagraph::testing;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

class BaseVideoRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = new RecordingRenderer<BaseVideoRenderer>(&log_);
        renderer_->NonDelegatingAddRef();
        // The media type does not matter to these tests; this is one that the recording renderer
        // accepts.
        ASSERT_EQ(source_.Connect(renderer_->GetPin(0), audioType()), com::S_OK);
    }
    void TearDown() override {
        renderer_->Stop();
        renderer_->NonDelegatingRelease();
    }

    EventLog log_;
    TestSource source_;
    RecordingRenderer<BaseVideoRenderer>* renderer_ = nullptr;
};

TEST_F(BaseVideoRendererTest, WithoutAClockEverySampleIsDrawnAtOnce) {
    renderer_->Run(0);
    // Its time was over 1 s before the run began, but without a clock the times are not looked at.
    auto late = timedSample(1, -2 * kUnitsPerSecond, -kUnitsPerSecond);
    MediaSample untimed(2);
    EXPECT_EQ(renderer_->Receive(late.get()), com::S_OK);
    EXPECT_EQ(renderer_->Receive(&untimed), com::S_OK);
    EXPECT_EQ(log_.lines(), (Lines{"render 1", "render 2"}));
    EXPECT_EQ(renderer_->framesDrawn(), 2);
    EXPECT_EQ(renderer_->framesDropped(), 0);
}

TEST_F(BaseVideoRendererTest, ByTheClockLateSamplesAreDroppedAndCounted) {
    ManualReferenceClock clock;
    renderer_->SetSyncSource(&clock);
    clock.set(10 * kUnitsPerSecond);
    renderer_->Run(9 * kUnitsPerSecond);  // stream time 1 s
    // With stream time at 1 s, an end at 0.5 s is past and the sample is dropped. An end at
    // exactly 1 s is still drawn, since only a time after the end counts as late.
    struct Case {
        const char* name;
        RefTime start, end;
        const char* line;
    } cases[] = {
        {"over before now", 0, kUnitsPerSecond / 2, "drop 1"},
        {"showing now", kUnitsPerSecond / 2, 2 * kUnitsPerSecond, "render 1"},
        {"ends exactly now", 0, kUnitsPerSecond, "render 1"},
    };
    // No case starts after 1 s, so Receive does not block. The log keeps growing, hence the look
    // at its last line only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = timedSample(1, c.start, c.end);
        EXPECT_EQ(renderer_->Receive(sample.get()), com::S_OK);
        EXPECT_EQ(log_.lines().back(), c.line);
    }
    EXPECT_EQ(renderer_->framesDrawn(), 2);
    EXPECT_EQ(renderer_->framesDropped(), 1);
    // The average is in whole milliseconds, so quick renders may well give 0.
    EXPECT_GE(renderer_->averageRenderTime(), 0);

    // A sample still to come waits for its start.
    source_.deliver(timedSample(7, 3 * kUnitsPerSecond, 4 * kUnitsPerSecond));
    // Timing out is the expected result: the sample starts at 3 s and stream time is 1 s.
    EXPECT_FALSE(source_.waitUntilDelivered(50ms));
    // Brings stream time to 3 s, exactly the start.
    clock.advance(2 * kUnitsPerSecond);
    EXPECT_TRUE(source_.waitUntilDelivered(5s));
    EXPECT_EQ(log_.lines().back(), "render 7");
}

}  // namespace
