#pragma once
// One buffer of media data as it travels down a graph: the bytes, how many of
// them hold data, the stream times (when to present it, in 100-nanosecond
// units of reference time), the media times (the position in the stream)
// and whether it follows a break in the stream.

#include <com/HResult.h>

#include <cstdint>
#include <vector>

namespace mediagraph {

using RefTime = int64_t;  // 100-nanosecond units
constexpr RefTime kUnitsPerSecond = 10000000;

constexpr com::HRESULT VFW_S_NO_STOP_TIME = com::HRESULT(0x00040270);
constexpr com::HRESULT VFW_E_SAMPLE_TIME_NOT_SET = com::HRESULT(0x80040249);
constexpr com::HRESULT VFW_E_MEDIA_TIME_NOT_SET = com::HRESULT(0x80040251);
constexpr com::HRESULT VFW_E_BUFFER_OVERFLOW = com::HRESULT(0x8004020D);

class MediaSample {
public:
    // A sample without a buffer: GetPointer fails.
    MediaSample() = default;
    // A buffer of `size` bytes, all of them data.
    explicit MediaSample(uint32_t size) : buffer_(size), length_(size) {}
    explicit MediaSample(std::vector<uint8_t> data)
        : buffer_(std::move(data)), length_(uint32_t(buffer_.size())) {}

    // E_POINTER without a buffer (or a null output).
    com::HRESULT GetPointer(uint8_t** out);
    uint32_t GetSize() const { return uint32_t(buffer_.size()); }
    uint32_t GetActualDataLength() const { return length_; }
    // VFW_E_BUFFER_OVERFLOW when longer than the buffer.
    com::HRESULT SetActualDataLength(uint32_t length);

    // S_OK with both times; VFW_S_NO_STOP_TIME with the start only (the end
    // answered as start + 1); VFW_E_SAMPLE_TIME_NOT_SET without times.
    com::HRESULT GetTime(RefTime* start, RefTime* end) const;
    // A null start clears both times; a null end sets the start only.
    void SetTime(const RefTime* start, const RefTime* end);
    // S_OK with both media times, else VFW_E_MEDIA_TIME_NOT_SET.
    com::HRESULT GetMediaTime(int64_t* start, int64_t* end) const;
    void SetMediaTime(const int64_t* start, const int64_t* end);

    // S_OK when the sample follows a break in the stream, else S_FALSE.
    com::HRESULT IsDiscontinuity() const { return discontinuity_ ? com::S_OK : com::S_FALSE; }
    void SetDiscontinuity(bool on) { discontinuity_ = on; }

private:
    std::vector<uint8_t> buffer_;
    uint32_t length_ = 0;
    bool hasStart_ = false, hasEnd_ = false, hasMediaTime_ = false;
    RefTime start_ = 0, end_ = 0;
    int64_t mediaStart_ = 0, mediaEnd_ = 0;
    bool discontinuity_ = false;
};

}  // namespace mediagraph
