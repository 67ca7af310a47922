#pragma once
// The output of the video renderer filter: the picture format and a queue of
// MvVideoFrames (three by default).

#include <mediacore/MvOutputConnectable.h>
#include <mediacore/MvVideoFrame.h>

class MvVideoOutputConnectable : public MvOutputConnectable {
public:
    static constexpr int kDefaultFrames = 3;

    MvVideoOutputConnectable() : MvOutputConnectable(kDefaultFrames) {}

    // pixelFormat: a code of MvVideoFrame (4 for 32-bit, 3 for 24-bit BGR);
    // streamStyle 0. Makes the frame queue. 1, or kMvRenderFailed for a size
    // or format no frame can have, or kMvOutOfMemory; then no queue is kept.
    int initFormats(int width, int height, int pixelFormat, int streamStyle);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getPixelFormat() const { return pixelFormat_; }
    int getStreamStyle() const { return streamStyle_; }

    // The frame queue's producer side with video frames.
    MvVideoFrame* getEmptyFrame(const MvTime& wait) {
        return static_cast<MvVideoFrame*>(MvOutputConnectable::getEmptyFrame(wait));
    }

private:
    int width_ = 0;
    int height_ = 0;
    int pixelFormat_ = 0;
    int streamStyle_ = 0;
};
