/*
 * Tests the base video renderer without a real player: format negotiation with a frame allocator,
 * the cycle of frames between pool and display, waiting for a frame, and connection to a decoder's
 * output. Frames go in through putEmptyFrame or releaseFrame, out through getEmptyFrame, and
 * become the shown frame through frameDue. The tests own the frames and keep them alive as long as
 * the renderer uses them.
 */
#include <mediacore/MvBaseVideoRenderer.h>
#include <mediacore/MvFrameAllocator.h>
#include <mediacore/MvLogCapture.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvVideoFormat.h>
#include <mediacore/MvVideoFrame.h>
#include <mediacore/MvVideoOutputConnectable.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// An allocator as the player's: it refuses pushed streams and keeps count.
class CountingAllocator : public MvFrameAllocator {
public:
    // Fails until a format has been taken, which a non-zero width_ marks. The caller gets a plain
    // pointer; the frame stays owned by frames_.
    int allocate(MvFrame** frame) override {
        if (!width_) return kMvNoFormat;
        auto made = MvVideoFrame::create(width_, height_, pixelFormat_);
        *frame = made.get();
        frames_.push_back(std::move(made));
        return kMvOk;
    }
    int setFormat(MvFormat* format) override {
        // The cast also turns a null format into a refusal, and the fields change only after both
        // checks pass.
        auto* video = dynamic_cast<MvVideoFormat*>(format);
        if (!video || video->getStreamStyle() != kMvStreamPulled) return kMvFormatRefused;
        width_ = video->getWidth();
        height_ = video->getHeight();
        pixelFormat_ = video->getPixelFormat();
        return kMvOk;
    }
    int getCount() const override { return int(frames_.size()); }

    int width_ = 0, height_ = 0, pixelFormat_ = 0;
    std::vector<std::unique_ptr<MvVideoFrame>> frames_;
};

TEST(MvBaseVideoRendererTest, FormatsAreNegotiatedWithTheAllocator) {
    MvLogCapture log;
    MvBaseVideoRenderer renderer(nullptr);
    CountingAllocator allocator;
    struct Case {
        const char* name;
        int width, height, pixelFormat, style;
        int expected;
    } cases[] = {
        {"RGB", 160, 120, 0, kMvStreamPulled, kMvOk},
        {"RGBA", 160, 120, 1, kMvStreamPulled, kMvOk},
        {"BGR", 64, 64, 3, kMvStreamPulled, kMvOk},
        {"BGRA", 64, 64, 4, kMvStreamPulled, kMvOk},
        {"16-bit has no layout", 64, 64, 2, kMvStreamPulled, kMvFormatRefused},
        {"unknown code", 64, 64, 9, kMvStreamPulled, kMvFormatRefused},
        {"no picture", 0, 64, 0, kMvStreamPulled, kMvFormatRefused},
        {"pushed stream: the allocator's refusal", 64, 64, 0, kMvStreamPushed, kMvFormatRefused},
    };
    // The allocator is accepted before there is any format to offer it.
    EXPECT_EQ(renderer.setFrameAllocator(&allocator), kMvOk);
    EXPECT_EQ(renderer.setFormat(nullptr), kMvNoFormat);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* format = new MvVideoFormat(c.width, c.height, c.pixelFormat, MvTime(), c.style);
        EXPECT_EQ(renderer.setFormat(format), c.expected);
        // Checks both directions: an accepted format becomes the current one, and a refused one
        // must not replace it.
        EXPECT_EQ(renderer.getFormat() == format, c.expected == kMvOk);
        // Drops the test's own reference, so a refused format may be freed here; the pointer
        // comparison has to come before.
        format->unref();
    }
    ASSERT_NE(renderer.getFormat(), nullptr);
    // The BGRA row, code 4, is the last accepted one, and the four refusals after it must leave it
    // in force.
    EXPECT_EQ(renderer.getFormat()->getPixelFormat(), 4) << "the last one taken";
    EXPECT_TRUE(
        log.contains("MvBaseVideoRenderer::setFormat: 64 x 64 pixels of format 2 refused\n"));

    // A later allocator is offered the format in force.
    CountingAllocator later;
    EXPECT_EQ(renderer.setFrameAllocator(&later), kMvOk);
    // width_ starts at 0, so 64 proves that the format was offered when the allocator was set.
    EXPECT_EQ(later.width_, 64);
    EXPECT_EQ(renderer.getFrameAllocator(), &later);
}

TEST(MvBaseVideoRendererTest, FramesCycleThroughThePoolAndTheLastDueIsShown) {
    MvBaseVideoRenderer renderer(nullptr);
    auto a = MvVideoFrame::create(4, 4, 0);
    auto b = MvVideoFrame::create(4, 4, 0);
    EXPECT_EQ(renderer.getEmptyFrame(MvTime()), nullptr);
    renderer.putEmptyFrame(a.get());
    renderer.releaseFrame(b.get());
    // A second entry for b would show up below, where the third getEmptyFrame has to return null.
    renderer.releaseFrame(b.get());  // once in the pool is enough
    MvFrame* first = renderer.getEmptyFrame(MvTime());
    MvFrame* second = renderer.getEmptyFrame(MvTime());
    EXPECT_EQ(first, a.get());
    EXPECT_EQ(second, b.get());
    EXPECT_EQ(renderer.getEmptyFrame(MvTime()), nullptr);

    a->setStartTime(MvTime(1));
    renderer.frameDue(a.get());
    EXPECT_EQ(renderer.getFrameArrived(), 0) << "the player does not run";
    // The first argument is the earliest start wanted: a starts at 1, so asking from 0 finds it
    // and asking from 2 does not. The zero wait makes both calls return at once.
    EXPECT_EQ(renderer.getFrame(MvTime(0), MvTime(0)), a.get());
    EXPECT_EQ(renderer.getFrame(MvTime(2), MvTime(0)), nullptr) << "too early a frame";

    renderer.setCurrentState(kMvStateRunning);
    // Only one frame is shown at a time, so b pushes a out, and the arrival now counts because the
    // state is running.
    renderer.frameDue(b.get());  // a goes back to the pool
    EXPECT_EQ(renderer.getFrameArrived(), 1);
    EXPECT_EQ(renderer.getEmptyFrame(MvTime()), a.get());
    // Flushing takes b off display and returns it to the pool, where the next getEmptyFrame finds
    // it.
    renderer.flush();
    EXPECT_EQ(renderer.getFrameArrived(), 0);
    EXPECT_EQ(renderer.getFrame(MvTime(0), MvTime(0)), nullptr);
    EXPECT_EQ(renderer.getEmptyFrame(MvTime()), b.get());
    EXPECT_EQ(renderer.getInput("Video"), &renderer);
    EXPECT_EQ(renderer.getInput("Audio"), nullptr);
}

TEST(MvBaseVideoRendererTest, GetFrameWaitsForTheProducerOrTheEnd) {
    MvBaseVideoRenderer renderer(nullptr);
    auto frame = MvVideoFrame::create(4, 4, 0);
    std::thread producer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        renderer.frameDue(frame.get());
    });
    // The frame comes after about 20 ms, well inside the ten seconds allowed.
    EXPECT_EQ(renderer.getFrame(MvTime(0), MvTime(10)), frame.get());
    producer.join();

    // Removes the frame still shown, which the next getFrame would otherwise return at once.
    renderer.flush();
    const auto before = std::chrono::steady_clock::now();
    // The end may come before or after getFrame starts to wait; the answer is null either way.
    std::thread ending([&] { renderer.endOfMedia(); });
    EXPECT_EQ(renderer.getFrame(MvTime(0), MvTime(10)), nullptr);
    ending.join();
    // Five seconds is half the wait allowed, so passing shows that the end of media, not the
    // timeout, ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_TRUE(renderer.isEndOfMedia());
}

TEST(MvBaseVideoRendererTest, ConnectionTakesTheOutputUntilTheRendererGoes) {
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    // Created with one reference, the test's, which keeps the output alive past the renderers'
    // scope for the checks after it.
    auto* output = new MvVideoOutputConnectable;
    ASSERT_EQ(output->initFormats(160, 120, 2, 0), kMvOk);  // 16-bit from the decoder
    {
        MvBaseVideoRenderer renderer(manager.get());
        MvBaseVideoRenderer other(manager.get());
        ASSERT_EQ(manager->connect(output, renderer.getInput("Video")), kMvOk);
        EXPECT_EQ(output->getConnectedInput(), &renderer);
        EXPECT_EQ(renderer.getConnectedTo(), output);
        // One reference is the test's and the other the connected renderer's.
        EXPECT_EQ(output->getRefCount(), 2) << "the renderer holds the output";
        ASSERT_NE(renderer.getFormat(), nullptr);
        EXPECT_EQ(renderer.getFormat()->getWidth(), 160);
        // The decoder starts with code 2, which the renderer has no layout for, so connecting must
        // settle on another format.
        EXPECT_EQ(renderer.getFormat()->getPixelFormat(), 0) << "RGB in place of 16-bit";
        EXPECT_EQ(manager->connect(output, &other), 0) << "one input at a time";
        MvLogCapture log;
        EXPECT_EQ(manager->connect(nullptr, &other), 0);
    }
    // The renderer's destructor has to undo the connection on both sides: no input left, and the
    // count back from 2 to 1.
    EXPECT_EQ(output->getConnectedInput(), nullptr);
    EXPECT_EQ(output->getRefCount(), 1);
    output->unref();
}

}  // namespace
