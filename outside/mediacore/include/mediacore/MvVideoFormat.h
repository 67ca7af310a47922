#pragma once
// The format of a video stream: picture size, pixel format code (0 RGB,
// 1 RGBA, 2 16-bit, 3 BGR, 4 BGRA) and the stream's duration. Renderers list
// the formats they take; the core sets one of them on connection.

#include <mediacore/MvFormat.h>
#include <mediacore/MvTime.h>

class MvVideoFormat : public MvFormat {
public:
    // Reference counted: the creator holds the first reference.
    MvVideoFormat(int width, int height, int pixelFormat, const MvTime& duration = MvTime(),
                  int streamStyle = kMvStreamPulled)
        : MvFormat(streamStyle),
          width_(width),
          height_(height),
          pixelFormat_(pixelFormat),
          duration_(duration) {}

    // 0 for a code the core does not know.
    static int getBytesPerPixel(int pixelFormat);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getPixelFormat() const { return pixelFormat_; }
    const MvTime& getDuration() const { return duration_; }

private:
    int width_;
    int height_;
    int pixelFormat_;
    MvTime duration_;
};
