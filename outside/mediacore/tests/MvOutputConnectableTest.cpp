/*
 * Checks how the audio and video outputs make their frames. An output has no queue until
 * initFormats succeeds; then it owns a fixed number of frames, which getEmptyFrame lends out and
 * queueFrame takes back. A new format makes a new queue, and a frame still held from the old one
 * must stay usable.
 */
#include <mediacore/MvAudioOutputConnectable.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvVideoOutputConnectable.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Outputs are reference counted; the test holds the creator's reference.
template <typename T>
struct Held {
    T* p = new T;
    ~Held() { p->unref(); }
    T* operator->() { return p; }
};

TEST(MvOutputConnectableTest, AudioFormatsMakeFourFramesOf1024SampleFrames) {
    Held<MvAudioOutputConnectable> out;
    EXPECT_EQ(out->getFrameQueue(), nullptr);
    EXPECT_EQ(out->getEmptyFrame(MvTime(0)), nullptr);
    ASSERT_EQ(out->initFormats(1, 1, 44100.0f, 4, 1, 0), kMvOk);
    ASSERT_NE(out->getFrameQueue(), nullptr);
    EXPECT_EQ(out->getFrameQueue()->getFrameCount(), 4);
    MvAudioFrame* frame = out->getEmptyFrame(MvTime(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getCapacity(), 1024);
    EXPECT_EQ(frame->getBytesPerSampleFrame(), 4);
    // 1024 sample frames of 4 bytes each make 4096 bytes.
    std::memset(frame->getData(), 7, 4096);  // the whole frame is writable
    // A count above the capacity is cut down to it, so 5000 becomes 1024.
    frame->setFilled(5000);
    EXPECT_EQ(frame->getFilled(), 1024);
    EXPECT_EQ(out->queueFrame(frame), 1);
}

TEST(MvOutputConnectableTest, FormatsNoFrameCanHaveLeaveNoQueue) {
    struct Case {
        const char* name;
        // The last case asks for 65535 x 65535 x 4 bytes, about 17 GB, which does not fit in 32
        // bits. It must be refused rather than wrap round to a small size.
        int width, height, pixelFormat;
    } cases[] = {
        {"no width", 0, 10, 4},
        {"negative height", 10, -1, 4},
        {"unknown pixel format", 10, 10, 9},
        {"too large", 65535, 65535, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held<MvVideoOutputConnectable> out;
        EXPECT_EQ(out->initFormats(c.width, c.height, c.pixelFormat, 0), kMvRenderFailed);
        EXPECT_EQ(out->getFrameQueue(), nullptr);
    }
    Held<MvAudioOutputConnectable> audio;
    EXPECT_EQ(audio->initFormats(0, 0, 8000.0f, 0, 1, 0), kMvRenderFailed);
    EXPECT_EQ(audio->getFrameQueue(), nullptr);
}

TEST(MvOutputConnectableTest, VideoFramesAndNewFormatsKeepHeldFramesValid) {
    Held<MvVideoOutputConnectable> out;
    // Counts of 0 and 65 are refused and leave the default of 3. The count is set before
    // initFormats, which then makes that many frames.
    EXPECT_FALSE(out->setFrameCount(0));
    EXPECT_FALSE(out->setFrameCount(65));
    EXPECT_EQ(out->getFrameCount(), 3);
    ASSERT_TRUE(out->setFrameCount(2));
    ASSERT_EQ(out->initFormats(320, 240, 3, 0), kMvOk);
    EXPECT_EQ(out->getFrameQueue()->getFrameCount(), 2);
    // This frame is kept across the change of format below, with its size of 320 x 240 x 3 bytes.
    MvVideoFrame* held = out->getEmptyFrame(MvTime(0));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getImageSize(), 320u * 240 * 3);
    EXPECT_EQ(held->unlock(), 0);  // not locked
    ASSERT_EQ(held->lock(), 1);
    ASSERT_NE(held->getPixelData(), nullptr);
    EXPECT_EQ(held->unlock(), 1);

    ASSERT_EQ(out->initFormats(256, 128, 4, 0), kMvOk);
    // The frame of the earlier format can still be written and given back.
    std::memset(held->getPixelData(), 1, held->getImageSize());
    EXPECT_EQ(out->getEmptyFrame(MvTime(0))->getImageSize(), 256u * 128 * 4);
    EXPECT_EQ(out->queueFrame(held), 0);  // not a frame of the new queue
}

}  // namespace
