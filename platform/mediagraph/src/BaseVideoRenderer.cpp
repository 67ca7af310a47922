#include <mediagraph/BaseVideoRenderer.h>

namespace mediagraph {

int BaseVideoRenderer::averageRenderTime() const {
    const int drawn = drawn_;
    return drawn ? int(renderMicros_ / drawn / 1000) : 0;
}

com::HRESULT BaseVideoRenderer::ShouldDrawSampleNow(MediaSample* sample, RefTime* start,
                                                    RefTime* end) {
    RefTime sampleStart, sampleEnd;
    if (!hasClock() || com::failed(sample->GetTime(&sampleStart, &sampleEnd))) return com::S_OK;
    RefTime now;
    if (!streamTime(&now)) return com::S_FALSE;  // not running yet: wait for the start
    if (now > *end) return com::E_FAIL;          // too late to be worth drawing
    return now >= *start ? com::S_OK : com::S_FALSE;
}

// Render calls come one at a time under the renderer lock.
void BaseVideoRenderer::OnRenderStart(MediaSample*) {
    renderStart_ = std::chrono::steady_clock::now();
}

void BaseVideoRenderer::OnRenderEnd(MediaSample*) {
    const auto took = std::chrono::steady_clock::now() - renderStart_;
    renderMicros_ += std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    ++drawn_;
}

}  // namespace mediagraph
