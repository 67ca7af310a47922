#pragma once
// A frame of sound: room for `capacity` sample frames of
// `bytesPerSampleFrame` bytes each, how many of them are filled, and the media
// time of the frame.

#include <mediacore/MvFrame.h>
#include <mediacore/MvTime.h>

#include <cstdint>
#include <memory>

class MvAudioFrame : public MvFrame {
public:
    static constexpr uint64_t kMaxBytes = 64u << 20;

    // Null when either number is not positive or the frame would exceed
    // kMaxBytes or cannot be allocated.
    static std::unique_ptr<MvAudioFrame> create(int capacity, int bytesPerSampleFrame);

    uint8_t* getData() { return data_.get(); }
    int getCapacity() const { return capacity_; }
    int getBytesPerSampleFrame() const { return bytesPerSampleFrame_; }
    int getFilled() const { return filled_; }
    // Clamped to 0..capacity.
    void setFilled(int sampleFrames);
    const MvTime& getTime() const { return time_; }
    void setTime(const MvTime& time) { time_ = time; }

    void reset() override;

private:
    MvAudioFrame(int capacity, int bytesPerSampleFrame, std::unique_ptr<uint8_t[]> data);

    int capacity_;
    int bytesPerSampleFrame_;
    std::unique_ptr<uint8_t[]> data_;
    int filled_ = 0;
    MvTime time_;
};
