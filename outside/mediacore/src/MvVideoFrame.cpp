/*
 * Holds the pixels of one picture with their size, format and times. create() checks the
 * dimensions and hands out zeroed memory, or null on failure; lock() and unlock() let users take
 * turns, but getPixelData() does not check that the lock is held.
 */
#include <mediacore/MvVideoFrame.h>

#include <new>

int MvVideoFrame::bytesPerPixel(int pixelFormat) {
    switch (pixelFormat) {
        case 0: return 3;
        case 1: return 4;
        case 2: return 2;
        case 3: return 3;
        case 4: return 4;
        default: return 0;
    }
}

std::unique_ptr<MvVideoFrame> MvVideoFrame::create(int width, int height, int pixelFormat) {
    const int bpp = bytesPerPixel(pixelFormat);
    if (width <= 0 || height <= 0 || bpp == 0) return nullptr;
    // 64-bit arithmetic keeps the product from wrapping before the limit is tested: 65536 * 65536
    // * 4 is 17179869184.
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * uint64_t(bpp);
    if (bytes > kMaxBytes) return nullptr;
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[bytes]());
    if (!pixels) return nullptr;
    return std::unique_ptr<MvVideoFrame>(
        new MvVideoFrame(width, height, pixelFormat, std::move(pixels)));
}

MvVideoFrame::MvVideoFrame(int width, int height, int pixelFormat,
                           std::unique_ptr<uint8_t[]> pixels)
    : width_(width), height_(height), pixelFormat_(pixelFormat), pixels_(std::move(pixels)) {}

MvVideoFrame::~MvVideoFrame() = default;

int MvVideoFrame::lock() {
    std::unique_lock<std::mutex> guard(lockMutex_);
    // The lock is a flag and not a held mutex, so another thread may unlock it, and a second
    // lock() from the same thread waits until someone does.
    unlocked_.wait(guard, [&] { return !locked_; });
    locked_ = true;
    return 1;
}

int MvVideoFrame::unlock() {
    std::lock_guard<std::mutex> guard(lockMutex_);
    if (!locked_) return 0;
    locked_ = false;
    unlocked_.notify_one();
    return 1;
}

uint8_t* MvVideoFrame::getPixelData() { return pixels_.get(); }

size_t MvVideoFrame::getImageSize() const {
    return size_t(width_) * size_t(height_) * size_t(bytesPerPixel(pixelFormat_));
}

void MvVideoFrame::setDataSize(size_t bytes) { dataSize_ = bytes; }

void MvVideoFrame::reset() {
    dataSize_ = 0;
    start_ = MvTime();
    end_ = MvTime();
    discontinuity_ = false;
}
