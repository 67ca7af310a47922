/*
 * Tests how BaseRenderer handles connections, state changes, the clock and the end of the stream.
 * The recording renderer logs its callbacks as lines of text and a hook adds the graph events to
 * the same log, so one list shows the order of both. Where a sample has to wait, it goes through
 * TestSource, so that the source's thread blocks and the test can go on to change the state or the
 * clock.
 */
#include "RecordingRenderer.h"

#include <mediagraph/ManualReferenceClock.h>
#include <mediagraph/RecordingGraphEvents.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace mediagraph;
using namespace mediagraph::testing;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

class BaseRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = new RecordingRenderer<BaseRenderer>(&log_);
        // This reference is given back at the end of TearDown.
        renderer_->NonDelegatingAddRef();
        renderer_->JoinFilterGraph(&events_);
        events_.setHook([this](long code) { log_.add("event " + std::to_string(code)); });
    }
    void TearDown() override {
        // Comes first because a sample still waiting would hold the source's thread inside the
        // pin, and the join below would not return.
        renderer_->Stop();
        source_.reset();  // joins the streaming thread
        renderer_->NonDelegatingRelease();
    }
    void connect() { ASSERT_EQ(source_->Connect(renderer_->GetPin(0), audioType()), com::S_OK); }
    bool delivered() { return source_->waitUntilDelivered(5s); }

    EventLog log_;
    RecordingGraphEvents events_;
    RecordingRenderer<BaseRenderer>* renderer_ = nullptr;
    // Held by pointer so that TearDown can destroy it before the renderer is released.
    std::unique_ptr<TestSource> source_ = std::make_unique<TestSource>();
};

TEST_F(BaseRendererTest, ConnectionChecksTheTypeTheStateAndCompletion) {
    InputPin* pin = renderer_->GetPin(0);
    EXPECT_STREQ(pin->Name(), "In");
    EXPECT_EQ(renderer_->GetPin(1), nullptr);
    MediaType video;
    video.majortype = MEDIATYPE_Video;
    // The type check's own answer comes back.
    EXPECT_EQ(pin->ReceiveConnection(source_.get(), video), com::E_INVALIDARG);
    EXPECT_EQ(pin->QueryAccept(video), com::E_INVALIDARG);
    EXPECT_EQ(pin->QueryAccept(audioType()), com::S_OK);

    renderer_->completeResult = com::E_FAIL;
    EXPECT_EQ(pin->ReceiveConnection(source_.get(), audioType()), com::E_FAIL);
    EXPECT_EQ(pin->ConnectedTo(), nullptr);
    // The single line comes from the failed completion, which also left the pin unconnected; the
    // type refused earlier logged nothing.
    EXPECT_EQ(log_.lines(), Lines{"break"});
    renderer_->completeResult = com::S_OK;

    // Paused already counts as not stopped, so a connection is refused even before running.
    renderer_->Pause();
    EXPECT_EQ(pin->ReceiveConnection(source_.get(), audioType()), VFW_E_NOT_STOPPED);
    renderer_->Stop();
    connect();
    EXPECT_EQ(pin->ConnectedTo(), source_.get());
    EXPECT_EQ(pin->ReceiveConnection(source_.get(), audioType()), VFW_E_ALREADY_CONNECTED);
    MediaType agreed;
    ASSERT_EQ(pin->ConnectionMediaType(&agreed), com::S_OK);
    EXPECT_EQ(agreed.majortype, MEDIATYPE_Audio);

    renderer_->Run(0);
    EXPECT_EQ(pin->Disconnect(), VFW_E_NOT_STOPPED);
    renderer_->Stop();
    EXPECT_EQ(pin->Disconnect(), com::S_OK);
    // Disconnecting a free pin is no error, but S_FALSE tells that there was nothing to do.
    EXPECT_EQ(pin->Disconnect(), com::S_FALSE);
    EXPECT_EQ(pin->ConnectionMediaType(&agreed), VFW_E_NOT_CONNECTED);
}

TEST_F(BaseRendererTest, SamplesAreRefusedUnconnectedStoppedOrAfterTheEnd) {
    MediaSample sample(4);
    EXPECT_EQ(renderer_->Receive(&sample), VFW_E_NOT_CONNECTED);
    connect();
    EXPECT_EQ(renderer_->Receive(&sample), VFW_E_WRONG_STATE);
    // The renderer is still stopped here, so the null check comes before the state check.
    EXPECT_EQ(renderer_->Receive(nullptr), com::E_POINTER);
    renderer_->Run(0);
    // Without a clock the sample is rendered at once, so Receive can be called on the test's own
    // thread without blocking.
    EXPECT_EQ(renderer_->Receive(&sample), com::S_OK);
    EXPECT_EQ(renderer_->EndOfStream(), com::S_OK);
    EXPECT_EQ(renderer_->Receive(&sample), VFW_E_SAMPLE_REJECTED_EOS);
    EXPECT_EQ(log_.lines(), (Lines{"render 4", "event 1"}));
    // A new run after a stop takes samples again.
    renderer_->Stop();
    renderer_->Run(0);
    EXPECT_EQ(renderer_->Receive(&sample), com::S_OK);
}

TEST_F(BaseRendererTest, PausedSampleIsPreviewedAndRenderedOnlyOnceRunning) {
    connect();
    renderer_->Pause();
    source_->deliver(std::make_shared<MediaSample>(8));
    ASSERT_TRUE(log_.waitForLines(1));
    // Gives a render that comes too early the time to show up in the log; an immediate check could
    // miss it.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(log_.lines(), Lines{"first 8"});  // and no more while paused
    renderer_->Run(0);
    ASSERT_TRUE(delivered());
    EXPECT_EQ(log_.lines(), (Lines{"first 8", "render 8"}));
}

TEST_F(BaseRendererTest, StopReleasesAWaitingSampleUnrendered) {
    connect();
    renderer_->Pause();
    source_->deliver(std::make_shared<MediaSample>(8));
    ASSERT_TRUE(log_.waitForLines(1));  // previewed: now waiting for the run
    renderer_->Stop();
    ASSERT_TRUE(delivered());
    // The blocked Receive returns this code, so the source learns that its sample was not
    // rendered.
    EXPECT_EQ(source_->results(), std::vector<com::HRESULT>{VFW_E_STATE_CHANGED});
    EXPECT_EQ(log_.lines(), Lines{"first 8"});
}

TEST_F(BaseRendererTest, WithAClockSamplesWaitForTheirStartTime) {
    ManualReferenceClock clock;
    renderer_->SetSyncSource(&clock);
    connect();
    clock.set(5 * kUnitsPerSecond);
    renderer_->Run(5 * kUnitsPerSecond);                 // stream time 0 now
    source_->deliver(std::make_shared<MediaSample>(1));  // no times: at once
    // Starts at stream time 1 s, which the clock reaches at 6 s. Until then the source's thread
    // waits inside Receive.
    source_->deliver(timedSample(2, kUnitsPerSecond, 2 * kUnitsPerSecond));
    ASSERT_TRUE(log_.waitForLines(1));
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(log_.lines(), Lines{"render 1"});
    // Moves stream time from 0 to exactly 1 s: the start time itself is already due.
    clock.advance(kUnitsPerSecond);
    ASSERT_TRUE(delivered());
    EXPECT_EQ(log_.lines(), (Lines{"render 1", "render 2"}));
}

TEST_F(BaseRendererTest, AFailedDecisionDropsTheSampleQuietly) {
    connect();
    renderer_->Run(0);
    renderer_->decision = com::E_FAIL;
    MediaSample sample(3);
    // The drop is logged, but the caller gets success, so a skipped sample does not look like a
    // streaming error.
    EXPECT_EQ(renderer_->Receive(&sample), com::S_OK);
    EXPECT_EQ(log_.lines(), Lines{"drop 3"});
}

TEST_F(BaseRendererTest, EndOfStreamIsReportedOnceAfterTheLastSampleWhileRunning) {
    connect();
    EXPECT_EQ(renderer_->EndOfStream(), com::S_OK);  // stopped: ignored
    renderer_->Pause();
    source_->deliver(std::make_shared<MediaSample>(6));
    // Queued behind a sample that is held while paused, so the end does not reach the renderer
    // until the run lets that sample go.
    source_->deliverEndOfStream();
    ASSERT_TRUE(log_.waitForLines(1));
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(events_.events().empty());
    renderer_->Run(0);
    ASSERT_TRUE(delivered());
    renderer_->EndOfStream();  // a second end says nothing more
    // The event follows the render, and the extra EndOfStream call added no second one.
    EXPECT_EQ(log_.lines(), (Lines{"first 6", "render 6", "event 1"}));

    // An end reached while paused is reported when the graph runs.
    renderer_->Stop();
    renderer_->Pause();
    // Returns at once although paused, so it can be called directly here; the event is held back
    // until Run. The stop above ended the earlier stream, so this end counts as a new one.
    renderer_->EndOfStream();
    EXPECT_EQ(events_.events().size(), 1u);
    renderer_->Run(0);
    EXPECT_EQ(events_.events().size(), 2u);
}

}  // namespace
