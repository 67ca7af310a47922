/*
 * Feeds the movie video renderer as a decoder would and checks the frames and textures that come
 * out. A test usually sets the format through makeRenderer, prefetches the frames, and calls
 * decode, which takes an empty frame, paints it under lock and reports it due; the renderer hands
 * it back through videoFrameDue into the list due. textureOf then gives the texture for that
 * frame. The fixture itself is the sink, so it must outlive the renderer.
 */
#include "../nodes/RecordingRender.h"

#include <playercore/YpMovieVideoRenderer.h>
#include <playercore/YpRenderAction.h>

#include <mediacore/MvManager.h>
#include <mediacore/MvVideoFormat.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// The renderer on a recording back-end, fed by the test playing the decoder.
class YpMovieVideoRendererTest : public ::testing::Test, public YpMovieFrameSink {
protected:
    void SetUp() override {
        MvManager::useManualClocks(1);
        media.reset(MvManager::createManager(nullptr));
        MvManager::useManualClocks(0);
        view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
        // Sizes below the minimum keep their length: the movie's size fits.
        view->limits = {512, 512, 1024, 1024};
        action = std::make_unique<YpRenderAction>(&factory, view);
        view->release();
    }
    void TearDown() override {
        // The renderer goes first because it was built on plain pointers to the manager, the sink
        // and the action.
        renderer.reset();
        action.reset();
        media.reset();
    }
    void videoFrameDue(YpMovieVideoFrame* frame) override { due.push_back(frame); }

    // A renderer for 160 x 120 RGB frames.
    void makeRenderer(int pixelFormat = 0) {
        renderer = std::make_unique<YpMovieVideoRenderer>(media.get(), this, action.get());
        auto* format = new MvVideoFormat(160, 120, pixelFormat);
        ASSERT_EQ(renderer->setFormat(format), 1);
        // This drops the test's own reference; the renderer has to hold another for as long as it
        // uses the format.
        format->unref();
    }
    // Writes one frame as the decoder does: pixel (x, y) holds x, y, x + y.
    YpMovieVideoFrame* decode() {
        auto* frame = static_cast<YpMovieVideoFrame*>(renderer->getEmptyFrame(MvTime()));
        if (!frame) return nullptr;
        frame->lock();
        // Taken under the lock; p runs on through rows of 160 x 3 = 480 bytes without padding.
        uint8_t* p = frame->getPixelData();
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x, p += 3) {
                p[0] = uint8_t(x);
                p[1] = uint8_t(y);
                // The sum can pass 255 and wraps to a byte: 159 + 119 = 278 becomes 22.
                p[2] = uint8_t(x + y);
            }
        frame->unlock();
        renderer->frameDue(frame);
        return frame;
    }
    RecordingTexture* textureOf(YpMovieVideoFrame* frame) {
        return static_cast<RecordingTexture*>(frame->getTexture(action.get()));
    }

    std::unique_ptr<MvManager> media;
    RecordingFactory factory;
    RecordingView* view = nullptr;
    std::unique_ptr<YpRenderAction> action;
    std::unique_ptr<YpMovieVideoRenderer> renderer;
    std::vector<YpMovieVideoFrame*> due;
};
}  // namespace

TEST_F(YpMovieVideoRendererTest, FramesOfATextureSizeAreDecodedIntoTheTexture) {
    makeRenderer();
    ASSERT_EQ(renderer->prefetchFrames(), 3);
    auto* frame = static_cast<YpMovieVideoFrame*>(renderer->getEmptyFrame(MvTime()));
    ASSERT_NE(frame, nullptr);
    RecordingTexture* texture = textureOf(frame);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(frame->isResampled());
    EXPECT_EQ(texture->image.width, 160);
    EXPECT_EQ(texture->image.height, 120);
    EXPECT_EQ(texture->image.format, TESK_PIXELS_RGB);
    // No copy: the decoder writes where the texture lends.
    EXPECT_EQ(frame->getPixelData(), texture->stream.data());
    // Handed back unpainted, so it must not turn up in due; the list below holds the decoded frame
    // alone.
    renderer->putEmptyFrame(frame);

    YpMovieVideoFrame* written = decode();
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(due, std::vector<YpMovieVideoFrame*>{written});
    RecordingTexture* shown = textureOf(written);
    // Every lock was matched, so the texture is not left lent to the decoder when it is shown.
    EXPECT_EQ(shown->unlocks, shown->locks);
    const size_t at = (size_t(7) * 160 + 9) * 3;
    EXPECT_EQ(shown->stream[at], 9);
    EXPECT_EQ(shown->stream[at + 1], 7);
    EXPECT_EQ(shown->stream[at + 2], 16);
}

TEST_F(YpMovieVideoRendererTest, ABackEndOfSquareTexturesGetsFramesResampled) {
    view->nonSquare = false;
    // 160 x 120 fits neither the square shape nor the limit of 128, so the frames become 128 x 128
    // and the decoder writes to a buffer apart from the texture.
    view->limits = {1, 1, 128, 128};
    makeRenderer();
    renderer->prefetchFrames();
    YpMovieVideoFrame* written = decode();
    ASSERT_NE(written, nullptr);
    EXPECT_TRUE(written->isResampled());
    RecordingTexture* texture = textureOf(written);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->image.width, 128);
    EXPECT_EQ(texture->image.height, 128);
    ASSERT_EQ(texture->stream.size(), size_t(128) * 128 * 3);
    EXPECT_NE(written->getPixelData(), texture->stream.data());
    // The first pixel stays (0, 0, 0); the last comes from near the movie's corner.
    EXPECT_EQ(texture->stream[0], 0);
    // The last pixel's red and green come from x and y, at most 159 and 119; the loose bounds
    // allow for the resampling.
    EXPECT_GT(texture->stream[texture->stream.size() - 3], 140);
    EXPECT_GT(texture->stream[texture->stream.size() - 2], 100);
}

TEST_F(YpMovieVideoRendererTest, TheAllocatorMakesThreeFramesOfANegotiatedFormat) {
    renderer = std::make_unique<YpMovieVideoRenderer>(media.get(), this, action.get());
    YpMovieFrameAllocator* allocator = renderer->getAllocator();
    MvFrame* frame = nullptr;
    // No format has been set yet, so there is no size to allocate for.
    EXPECT_EQ(allocator->allocate(&frame), kMvNoFormat);
    auto* pushed = new MvVideoFormat(160, 120, 0, MvTime(), kMvStreamPushed);
    EXPECT_EQ(allocator->setFormat(pushed), kMvFormatRefused);
    pushed->unref();
    auto* format = new MvVideoFormat(160, 120, 4);
    EXPECT_EQ(renderer->setFormat(format), 1);
    format->unref();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(allocator->allocate(&frame), 1) << i;
    // The three frames are all out, so a fourth is refused and the count stays at 3.
    EXPECT_EQ(allocator->allocate(&frame), kMvNoMoreFrames);
    EXPECT_EQ(allocator->getCount(), 3);
}

TEST_F(YpMovieVideoRendererTest, ATextureThatCannotBeLockedGivesTheDecoderNoFrame) {
    // Set before the renderer exists, so it holds for every texture the renderer asks for.
    factory.texturesRefuseLocks = true;
    makeRenderer();
    renderer->prefetchFrames();
    EXPECT_EQ(renderer->getEmptyFrame(MvTime()), nullptr);
    EXPECT_TRUE(due.empty());
}

TEST_F(YpMovieVideoRendererTest, DetachedFramesComeBackWithTheirLastPicture) {
    makeRenderer();
    renderer->prefetchFrames();
    YpMovieVideoFrame* written = decode();
    ASSERT_NE(written, nullptr);
    renderer->detachAll();
    EXPECT_TRUE(renderer->reattachAll());
    // Nothing was decoded since the detach, so the picture has to come from what was kept of it.
    RecordingTexture* again = textureOf(written);
    ASSERT_NE(again, nullptr);
    const size_t at = (size_t(7) * 160 + 9) * 3;
    EXPECT_EQ(again->stream[at], 9);
    EXPECT_EQ(again->stream[at + 1], 7);
}
