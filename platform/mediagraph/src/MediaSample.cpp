/*
 * Guards access to a sample's buffer, its data length and its two pairs of times, with flags that
 * tell an unset time from a time of 0.
 */
#include <mediagraph/MediaSample.h>

namespace mediagraph {

com::HRESULT MediaSample::GetPointer(uint8_t** out) {
    if (!out) return com::E_POINTER;
    *out = buffer_.empty() ? nullptr : buffer_.data();
    return *out ? com::S_OK : com::E_POINTER;
}

com::HRESULT MediaSample::SetActualDataLength(uint32_t length) {
    if (length > buffer_.size()) return VFW_E_BUFFER_OVERFLOW;
    length_ = length;
    return com::S_OK;
}

// With only a start of 100 the end becomes 101 and the result is VFW_S_NO_STOP_TIME, a success
// code, so a caller that tests for failure still uses the times.
com::HRESULT MediaSample::GetTime(RefTime* start, RefTime* end) const {
    if (!start || !end) return com::E_POINTER;
    if (!hasStart_) return VFW_E_SAMPLE_TIME_NOT_SET;
    *start = start_;
    *end = hasEnd_ ? end_ : start_ + 1;
    return hasEnd_ ? com::S_OK : VFW_S_NO_STOP_TIME;
}

void MediaSample::SetTime(const RefTime* start, const RefTime* end) {
    hasStart_ = start != nullptr;
    // An end without a start is ignored.
    hasEnd_ = hasStart_ && end != nullptr;
    start_ = hasStart_ ? *start : 0;
    end_ = hasEnd_ ? *end : 0;
}

com::HRESULT MediaSample::GetMediaTime(int64_t* start, int64_t* end) const {
    if (!start || !end) return com::E_POINTER;
    if (!hasMediaTime_) return VFW_E_MEDIA_TIME_NOT_SET;
    *start = mediaStart_;
    *end = mediaEnd_;
    return com::S_OK;
}

void MediaSample::SetMediaTime(const int64_t* start, const int64_t* end) {
    // Media times are set as a pair: if either pointer is null, both are cleared.
    hasMediaTime_ = start && end;
    mediaStart_ = hasMediaTime_ ? *start : 0;
    mediaEnd_ = hasMediaTime_ ? *end : 0;
}

}  // namespace mediagraph
