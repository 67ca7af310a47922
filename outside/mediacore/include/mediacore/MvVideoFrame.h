#pragma once
// A frame of video: width × height pixels of a pixel format (0 RGB, 1 RGBA,
// 2 16-bit, 3 BGR, 4 BGRA), written while locked, with start and end times
// and a discontinuity flag. Player frames derive from it and keep their
// pixels elsewhere (in a texture), overriding the locking and the pixels.

#include <mediacore/MvFrame.h>
#include <mediacore/MvTime.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

class MvVideoFrame : public MvFrame {
public:
    static constexpr uint64_t kMaxBytes = 256u << 20;

    // Bytes per pixel of a pixel format code, 0 for an unknown code.
    static int bytesPerPixel(int pixelFormat);
    // A frame with its own pixel buffer; null when the size is not positive,
    // the format unknown, or the frame would exceed kMaxBytes or cannot be
    // allocated.
    static std::unique_ptr<MvVideoFrame> create(int width, int height, int pixelFormat);
    ~MvVideoFrame() override;

    // 1 once the frame is the caller's to write (waits for another holder).
    virtual int lock();
    // 1 when the frame was locked, else 0.
    virtual int unlock();
    // Where the pixels go, rows from top to bottom; null without a buffer.
    virtual uint8_t* getPixelData();

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getPixelFormat() const { return pixelFormat_; }
    // Operation 9: bytes of a whole picture, width × height × bytes per pixel.
    virtual size_t getImageSize() const;
    // Operation 8: how many bytes of the frame hold the picture. The writer
    // hands it the answer of operation 9 once the pixels are written.
    virtual void setDataSize(size_t bytes);
    size_t getDataSize() const { return dataSize_; }

    const MvTime& getStartTime() const { return start_; }
    const MvTime& getEndTime() const { return end_; }
    void setStartTime(const MvTime& t) { start_ = t; }
    void setEndTime(const MvTime& t) { end_ = t; }
    bool isDiscontinuity() const { return discontinuity_; }
    void setDiscontinuity(bool on) { discontinuity_ = on; }

    void reset() override;

protected:
    MvVideoFrame(int width, int height, int pixelFormat, std::unique_ptr<uint8_t[]> pixels);
    // For frames that keep their pixels elsewhere (getPixelData overridden).
    MvVideoFrame(int width, int height, int pixelFormat)
        : MvVideoFrame(width, height, pixelFormat, nullptr) {}

private:
    int width_;
    int height_;
    int pixelFormat_;
    std::unique_ptr<uint8_t[]> pixels_;
    std::mutex lockMutex_;
    std::condition_variable unlocked_;
    bool locked_ = false;
    size_t dataSize_ = 0;
    MvTime start_;
    MvTime end_;
    bool discontinuity_ = false;
};
