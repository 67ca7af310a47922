/*
 * Drives the video renderer filter through a test source and checks what reaches the frame queue
 * of the player's "Video" output. Most tests use a 4 × 3 picture of 24 bits, which is 36 bytes,
 * and count queued and empty frames to follow where each frame is. By default the queue has three
 * frames, one of which the renderer may hold ready for the next picture. Frames that a test takes
 * and does not release stay out of use, which is how the shortage of frames is brought about.
 */
#include "MediaShowFixture.h"

#include <mediacore/MvVideoOutputConnectable.h>

#include <cstring>
#include <thread>

namespace {

using namespace mediashow_testing;
using Texts = std::vector<std::string>;

std::shared_ptr<MediaSample> picture(uint32_t bytes, uint8_t fill) {
    auto sample = std::make_shared<MediaSample>(std::vector<uint8_t>(bytes, fill));
    return sample;
}

// The times go in through pointers to the two parameters, in units of 100 ns.
std::shared_ptr<MediaSample> timedPicture(uint32_t bytes, RefTime start, RefTime end) {
    auto sample = picture(bytes, 1);
    sample->SetTime(&start, &end);
    return sample;
}

class MvAMVideoTest : public MediaShowFixture {
protected:
    void SetUp() override {
        MediaShowFixture::SetUp();
        addFilter(CLSID_MvAMVideo, "Video");
        output_ = dynamic_cast<MvVideoOutputConnectable*>(player_->getOutput("Video"));
        ASSERT_NE(output_, nullptr);
    }
    // A small 24-bit picture stream, running, with the gate open.
    void start() {
        // A row is 4 × 3 = 12 bytes, already a multiple of four, so no padding is added and the
        // picture takes 3 × 12 = 36 bytes.
        ASSERT_EQ(connect(videoType(VideoInfo::rgb(4, 3, 24))), com::S_OK);
        filter_->Run(0);
        player_->openGate();
    }
    MvFrameQueue* queue() { return output_->getFrameQueue(); }
    // Asks with a time of zero, so the tests call it after delivered() has shown that the pictures
    // are through. The frame is not given back to the queue.
    MvVideoFrame* take() { return static_cast<MvVideoFrame*>(queue()->takeFrame(MvTime(0))); }

    MvVideoOutputConnectable* output_ = nullptr;
};

// Each refused type has one thing wrong with it, and the log must name that very thing. Sizes that
// are powers of two go with 32 bits and others with 24; the first four cases cover both pairings
// and both mismatches.
TEST_F(MvAMVideoTest, CheckMediaTypeRefusesWithATextInTheLog) {
    struct Case {
        const char* name;
        MediaType type;
        com::HRESULT result;
        const char* text;
    };
    // The change is passed as a plain function pointer, so the lambdas in the table cannot capture
    // anything.
    auto withHeader = [](void (*change)(BitmapInfoHeader&)) {
        VideoInfo info = VideoInfo::rgb(320, 240, 24);
        change(info.header);
        return videoType(info);
    };
    MediaType shortBlock = videoType(VideoInfo::rgb(320, 240, 24));
    // 80 bytes are fewer than the 88 of a complete video info header.
    shortBlock.format.resize(80);
    MediaType waveFormat = videoType(VideoInfo::rgb(320, 240, 24));
    waveFormat.formattype = FORMAT_WaveFormatEx;
    MediaType audioMajor = videoType(VideoInfo::rgb(320, 240, 24));
    audioMajor.majortype = MEDIATYPE_Audio;
    MediaType yuv = videoType(VideoInfo::rgb(320, 240, 24));
    // Neither of the two RGB subtypes that videoType() sets.
    yuv.subtype = com::Guid{0x32595559, 0, 0x10, {0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71}};
    // 40000 × 40000 × 3 is 4.8 billion bytes, more than 32 bits can count. The right image size
    // for 320 × 240 at 24 bits is 230400, so 230401 is one too many, and a BITMAPINFOHEADER has 40
    // bytes, not 44.
    const Case cases[] = {
        {"power-of-two sizes at 32 bits", videoType(VideoInfo::rgb(256, 128, 32)), com::S_OK,
         "MvAMVideo: agreed upon format\n"},
        {"other sizes at 24 bits", videoType(VideoInfo::rgb(320, 240, 24)), com::S_OK,
         "MvAMVideo: agreed upon format\n"},
        {"power-of-two sizes at 24 bits", videoType(VideoInfo::rgb(256, 128, 24)), com::E_FAIL,
         "Invalid bit count\n"},
        {"other sizes at 32 bits", videoType(VideoInfo::rgb(320, 240, 32)), com::E_FAIL,
         "Invalid bit count\n"},
        {"not a video header", waveFormat, com::E_INVALIDARG, "Format GUID not a VIDEOINFO\n"},
        {"80-byte format block", shortBlock, com::E_FAIL, "Format smaller than a VIDEOHEADER\n"},
        {"audio major type", audioMajor, com::E_INVALIDARG, "Major type not MEDIATYPE_Video\n"},
        {"unknown subtype", yuv, com::E_INVALIDARG, "Invalid video media subtype\n"},
        {"no width", withHeader([](BitmapInfoHeader& h) { h.width = 0; }), com::E_FAIL,
         "Invalid bitmap dimensions\n"},
        {"negative height", withHeader([](BitmapInfoHeader& h) { h.height = -240; }), com::E_FAIL,
         "Invalid bitmap dimensions\n"},
        {"image beyond 32 bits",
         withHeader([](BitmapInfoHeader& h) { h.width = h.height = 40000; }), com::E_FAIL,
         "Invalid bitmap dimensions\n"},
        {"compression 1", withHeader([](BitmapInfoHeader& h) { h.compression = 1; }), com::E_FAIL,
         "Invalid compression format requested\n"},
        {"two planes", withHeader([](BitmapInfoHeader& h) { h.planes = 2; }), com::E_FAIL,
         "Number of planes not one\n"},
        {"image size wrong", withHeader([](BitmapInfoHeader& h) { h.sizeImage = 230401; }),
         com::E_FAIL, "Image size incorrectly set\n"},
        {"header size 44", withHeader([](BitmapInfoHeader& h) { h.size = 44; }), com::E_FAIL,
         "Size of BITMAPINFOHEADER wrong\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        EXPECT_EQ(connect(c.type), c.result);
        const Texts expected{c.text};
        // An accepted type is reported at Trace level and a refused one at Log level. The whole
        // list is compared, so a second text from a later check would fail the case.
        EXPECT_EQ(log_.texts(c.result == com::S_OK ? MvLogLevel::Trace : MvLogLevel::Log),
                  expected);
        if (c.result == com::S_OK) {
            EXPECT_EQ(source_->Disconnect(), com::S_OK);
        }
    }
    // An image size of 0 stands for the computed one; the output takes the header.
    VideoInfo unsized = VideoInfo::rgb(320, 240, 24);
    unsized.header.sizeImage = 0;
    ASSERT_EQ(connect(videoType(unsized)), com::S_OK);
    EXPECT_EQ(output_->getWidth(), 320);
    EXPECT_EQ(output_->getHeight(), 240);
    EXPECT_EQ(output_->getPixelFormat(), 3);
    EXPECT_EQ(output_->getStreamStyle(), 0);
}

TEST_F(MvAMVideoTest, PicturesAreCopiedWithTheirTimesAndEmptyOnesKeepTheFrame) {
    start();
    auto empty = picture(36, 0);
    // The buffer has 36 bytes but the sample says that none of them are in use.
    empty->SetActualDataLength(0);
    deliver(empty);
    ASSERT_TRUE(delivered());
    EXPECT_TRUE(log_.contains("MvAMVideo: asked to render sample with 0 bytes\n"));
    EXPECT_EQ(queue()->getQueuedCount(), 0);
    // Two empty frames and the one the renderer holds make up the three.
    EXPECT_EQ(queue()->getEmptyCount(), 2);  // the renderer keeps its frame

    // At 10000000 units a second the start is 1 s; the end leaves 400000 units over, which are
    // 40000 microseconds.
    auto timed = timedPicture(36, 10000000, 10400000);
    timed->SetDiscontinuity(true);
    deliver(timed);
    deliver(picture(36, 9));
    ASSERT_TRUE(delivered());
    // Three frames less two queued pictures. Had the kept frame been lost, none would be left.
    EXPECT_EQ(queue()->getEmptyCount(), 1);  // the kept frame served the next picture

    MvVideoFrame* first = take();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getStartTime().seconds, 1);
    EXPECT_EQ(first->getStartTime().microseconds, 0);
    EXPECT_EQ(first->getEndTime().seconds, 1);
    EXPECT_EQ(first->getEndTime().microseconds, 40000);
    EXPECT_TRUE(first->isDiscontinuity());
    EXPECT_EQ(first->getDataSize(), 36u);

    MvVideoFrame* second = take();
    ASSERT_NE(second, nullptr);
    // A sample without times gives a frame whose times are 0, not those of the picture before it.
    EXPECT_EQ(second->getStartTime().toSeconds(), 0);
    EXPECT_EQ(second->getEndTime().toSeconds(), 0);
    EXPECT_FALSE(second->isDiscontinuity());
    // The last of the 36 bytes shows that the copy went to the end.
    EXPECT_EQ(second->getPixelData()[35], 9);
    EXPECT_TRUE(log_.contains(" MvAMVideo: GetTime succeeded start = 10000000 end = 10400000 \n"));
    EXPECT_TRUE(log_.contains(" MvAMVideo: GetTime failed\n"));
}

TEST_F(MvAMVideoTest, APictureLargerThanTheFrameIsNotCopied) {
    start();
    deliver(picture(37, 5));  // 4 × 3 × 3 bytes fit
    deliver(picture(36, 6));
    ASSERT_TRUE(delivered());
    EXPECT_TRUE(
        log_.contains("MvAMVideo: sample of 37 bytes is larger than a frame of 36 bytes\n"));
    // The picture of 37 bytes left nothing in the queue, and the one after it was rendered as
    // usual.
    EXPECT_EQ(queue()->getQueuedCount(), 1);
    EXPECT_EQ(take()->getPixelData()[0], 6);
}

TEST_F(MvAMVideoTest, WhenAllFramesAreHeldTheOldestQueuedOneIsDropped) {
    start();
    for (int i = 1; i <= 4; ++i)
        deliver(timedPicture(36, i * kUnitsPerSecond, 0));  // ends at 0: keeps end 0
    ASSERT_TRUE(delivered());
    EXPECT_TRUE(log_.contains("MvAMVideo:  dropping frame to make empty\n"));
    Texts starts;
    // With three frames, the fourth picture took back the frame of the first, so starts 2 to 4
    // remain. The frames taken here are kept on purpose: the next picture then finds neither an
    // empty nor a queued one.
    for (int i = 0; i < 3; ++i) starts.push_back(std::to_string(take()->getStartTime().seconds));
    EXPECT_EQ(starts, (Texts{"2", "3", "4"}));

    // The media core holds every frame: nothing to drop, the picture is dropped.
    log_.clear();
    deliver(picture(36, 1));
    ASSERT_TRUE(delivered());
    EXPECT_TRUE(log_.contains("MvAMVideo: ShouldDrawSampleNow, couldn't get a frame\n"));
    EXPECT_EQ(queue()->getQueuedCount(), 0);

    // The statistics are written when the filter goes away, so it has to be released before the
    // log is read.
    releaseAll();
    const Texts trace = log_.texts(MvLogLevel::Trace);
    const Texts stats{"MvAMVideo: stats\n", "   frames drawn: 4\n", "   frames dropped: 1\n"};
    ASSERT_GE(trace.size(), 4u);
    // The three statistics texts stand just before the last trace text, hence the range from the
    // fourth last up to the last.
    EXPECT_EQ(Texts(trace.end() - 4, trace.end() - 1), stats);
    EXPECT_TRUE(log_.contains("MvVideoInputPIn: destroying\n"));
}

TEST_F(MvAMVideoTest, GateAndEndOfStream) {
    ASSERT_EQ(connect(videoType(VideoInfo::rgb(4, 3, 24))), com::S_OK);
    filter_->Run(0);
    bool queueKnewFirst = false;
    events_.setHook([&](long code) {
        if (code == EC_COMPLETE) queueKnewFirst = queue()->isEndOfStream();
    });
    deliver(picture(36, 1));
    // Handed over while the picture still waits at the gate, so the end of the stream has to stay
    // behind it.
    source_->deliverEndOfStream();
    EXPECT_FALSE(source_->waitUntilDelivered(100ms));
    EXPECT_EQ(queue()->getQueuedCount(), 0);  // held at the gate
    player_->openGate();
    ASSERT_TRUE(delivered());
    EXPECT_EQ(queue()->getQueuedCount(), 1);
    ASSERT_TRUE(events_.waitFor(EC_COMPLETE, 5s));
    EXPECT_TRUE(queueKnewFirst);
    EXPECT_TRUE(log_.contains("MvAMVideo: SendEndOfStream()\n"));
}

TEST_F(MvAMVideoTest, WithoutAnEmptyFrameAtRenderTimeNothingIsQueued) {
    // One frame: the paused preview queues it, so the render at run time
    // finds none.
    ASSERT_TRUE(output_->setFrameCount(1));
    ASSERT_EQ(connect(videoType(VideoInfo::rgb(4, 3, 24))), com::S_OK);
    // With the gate open, the pause is the one thing that can hold the delivery back.
    player_->openGate();
    filter_->Pause();
    deliver(picture(36, 3));
    EXPECT_FALSE(source_->waitUntilDelivered(100ms));
    EXPECT_EQ(queue()->getQueuedCount(), 1);
    filter_->Run(0);
    ASSERT_TRUE(delivered());
    // The source still gets S_OK: a picture that could not be rendered does not end the stream.
    EXPECT_EQ(source_->results(), std::vector<com::HRESULT>{com::S_OK});
    EXPECT_TRUE(log_.contains("MvAMVideo: OnReceiveFirstSample\n"));
    EXPECT_TRUE(log_.contains("MvAMVideo: DoRenderSample failed to get empty frame\n"));
    // This is still the copy queued by the preview.
    EXPECT_EQ(queue()->getQueuedCount(), 1);
}

}  // namespace
