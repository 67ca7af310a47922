#pragma once
// Base of a renderer of video frames: it draws a sample at once when there is
// no clock or the sample has no times, otherwise waits for its start time,
// and drops a sample whose end time has already passed. It counts the frames
// drawn and dropped and the average time a frame took to render.

#include <mediagraph/BaseRenderer.h>

#include <atomic>
#include <chrono>

namespace mediagraph {

class BaseVideoRenderer : public BaseRenderer {
public:
    explicit BaseVideoRenderer(const com::Guid& clsid) : BaseRenderer(clsid) {}

    int framesDrawn() const { return drawn_; }
    int framesDropped() const { return dropped_; }
    // Milliseconds, rounded down; 0 before the first frame.
    int averageRenderTime() const;

protected:
    com::HRESULT ShouldDrawSampleNow(MediaSample* sample, RefTime* start, RefTime* end) override;
    void OnRenderStart(MediaSample* sample) override;
    void OnRenderEnd(MediaSample* sample) override;
    void OnDropSample(MediaSample* sample) override { ++dropped_; }

private:
    std::atomic<int> drawn_{0};
    std::atomic<int> dropped_{0};
    std::atomic<int64_t> renderMicros_{0};
    std::chrono::steady_clock::time_point renderStart_;
};

}  // namespace mediagraph
