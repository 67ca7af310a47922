/*
 * Builds zero-filled audio buffers of a fixed capacity and tracks how much of each is filled;
 * create() returns null for sizes it refuses or when the buffer can't be allocated.
 */
#include <mediacore/MvAudioFrame.h>

#include <new>

std::unique_ptr<MvAudioFrame> MvAudioFrame::create(int capacity, int bytesPerSampleFrame) {
    if (capacity <= 0 || bytesPerSampleFrame <= 0) return nullptr;
    // Widening both factors first keeps a product of two large ints from overflowing before it is
    // compared with kMaxBytes.
    const uint64_t bytes = uint64_t(capacity) * uint64_t(bytesPerSampleFrame);
    if (bytes > kMaxBytes) return nullptr;
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[bytes]());
    if (!data) return nullptr;
    return std::unique_ptr<MvAudioFrame>(
        new MvAudioFrame(capacity, bytesPerSampleFrame, std::move(data)));
}

MvAudioFrame::MvAudioFrame(int capacity, int bytesPerSampleFrame, std::unique_ptr<uint8_t[]> data)
    : capacity_(capacity), bytesPerSampleFrame_(bytesPerSampleFrame), data_(std::move(data)) {}

void MvAudioFrame::setFilled(int sampleFrames) {
    // Clamps to 0..capacity_: with a capacity of 480, -5 is stored as 0 and 500 as 480.
    filled_ = sampleFrames < 0 ? 0 : sampleFrames > capacity_ ? capacity_ : sampleFrames;
}

void MvAudioFrame::reset() {
    filled_ = 0;
    time_ = MvTime();
}
