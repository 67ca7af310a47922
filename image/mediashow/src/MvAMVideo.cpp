#include "MvAMVideo.h"

#include "FilterOutput.h"

#include <mediashow/MvAMRenderers.h>

#include <mediacore/MvLog.h>

#include <mediagraph/VideoInfo.h>

#include <cstring>
#include <new>

using com::HRESULT;
using namespace mediagraph;

namespace {

constexpr double kEmptyFrameWait = 0.2;  // seconds of media time

bool powerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

// Writes a refusal to the media core's log and answers it.
HRESULT refuse(const char* text, HRESULT hr) {
    MvLog::log("%s", text);
    return hr;
}

// The checks of the bitmap header, in order; S_OK when it is acceptable.
HRESULT checkBitmapHeader(const BitmapInfoHeader& h) {
    const uint64_t imageSize = bitmapImageSize(h);
    if (h.width <= 0 || h.height <= 0 || imageSize > UINT32_MAX)
        return refuse("Invalid bitmap dimensions\n", com::E_FAIL);
    if (h.compression != BI_RGB)
        return refuse("Invalid compression format requested\n", com::E_FAIL);
    const uint16_t depth = powerOfTwo(h.width) && powerOfTwo(h.height) ? 32 : 24;
    if (h.bitCount != depth) return refuse("Invalid bit count\n", com::E_FAIL);
    if (h.planes != 1) return refuse("Number of planes not one\n", com::E_FAIL);
    if (h.sizeImage != 0 && h.sizeImage != imageSize)
        return refuse("Image size incorrectly set\n", com::E_FAIL);
    if (h.size != BitmapInfoHeader::kSize)
        return refuse("Size of BITMAPINFOHEADER wrong\n", com::E_FAIL);
    return com::S_OK;
}

}  // namespace

MvVideoInputPin::MvVideoInputPin(MvAMVideo* filter) : RendererInputPin(filter, "Input") {}

MvVideoInputPin::~MvVideoInputPin() { MvLog::debug("MvVideoInputPIn: destroying\n"); }

com::Object* MvAMVideo::create(com::IUnknown*, HRESULT* hr) {
    auto* filter = new (std::nothrow) MvAMVideo;
    if (!filter && hr) *hr = com::E_OUTOFMEMORY;
    return filter;
}

MvAMVideo::MvAMVideo()
    : BaseVideoRenderer(CLSID_MvAMVideo),
      pin_(std::make_unique<MvVideoInputPin>(this)),
      output_(new (std::nothrow) MvVideoOutputConnectable) {}

MvAMVideo::~MvAMVideo() {
    MvLog::trace("MvAMVideo: stats\n");
    MvLog::trace("   frames drawn: %i\n", framesDrawn());
    MvLog::trace("   frames dropped: %i\n", framesDropped());
    MvLog::trace("   render avg: %i\n", averageRenderTime());
    releaseCurrentFrame();
    if (output_) output_->unref();
    mediaType_ = MediaType();
    pin_.reset();
}

HRESULT MvAMVideo::NonDelegatingQueryInterface(const com::Guid& iid, void** out) {
    if (out && iid == IID_IMvConnectableProvider)
        return com::getInterface(static_cast<IMvConnectableProvider*>(this), out);
    return BaseVideoRenderer::NonDelegatingQueryInterface(iid, out);
}

HRESULT MvAMVideo::getConnectable(MvNode* node, char** name, MvOutputConnectable** connectable) {
    return provideConnectable(output_, "Video", node, name, connectable);
}

InputPin* MvAMVideo::GetPin(int n) { return n == 0 ? pin_.get() : nullptr; }

HRESULT MvAMVideo::CheckMediaType(const MediaType& type) {
    if (!(type.formattype == FORMAT_VideoInfo))
        return refuse("Format GUID not a VIDEOINFO\n", com::E_INVALIDARG);
    VideoInfo info;
    if (!VideoInfo::read(type.format, &info))
        return refuse("Format smaller than a VIDEOHEADER\n", com::E_FAIL);
    if (!(type.majortype == MEDIATYPE_Video))
        return refuse("Major type not MEDIATYPE_Video\n", com::E_INVALIDARG);
    if (!isVideoSubtype(type.subtype))
        return refuse("Invalid video media subtype\n", com::E_INVALIDARG);
    HRESULT hr = checkBitmapHeader(info.header);
    if (com::failed(hr)) return hr;
    MvLog::trace("MvAMVideo: agreed upon format\n");
    return com::S_OK;
}

HRESULT MvAMVideo::SetMediaType(const MediaType& type) {
    std::lock_guard<std::recursive_mutex> lock(interfaceLock());
    mediaType_ = type;
    return com::S_OK;
}

HRESULT MvAMVideo::CompleteConnect(OutputPin* receivePin) {
    HRESULT hr = BaseVideoRenderer::CompleteConnect(receivePin);
    if (com::failed(hr)) return hr;
    std::lock_guard<std::recursive_mutex> lock(interfaceLock());
    VideoInfo info;
    if (!VideoInfo::read(mediaType_.format, &info)) return com::E_FAIL;
    if (!output_) return com::S_OK;  // reported when samples come
    const BitmapInfoHeader& h = info.header;
    if (output_->initFormats(h.width, h.height, h.bitCount == 32 ? 4 : 3, 0) != 1) {
        MvLog::log("MvAMVideo: the output has no frames for this format\n");
        return com::E_FAIL;
    }
    return com::S_OK;
}

HRESULT MvAMVideo::BreakConnect() {
    std::lock_guard<std::recursive_mutex> lock(rendererLock());
    releaseCurrentFrame();
    return BaseVideoRenderer::BreakConnect();
}

HRESULT MvAMVideo::ShouldDrawSampleNow(MediaSample* sample, RefTime* start, RefTime* end) {
    if (!output_) return com::E_FAIL;
    const HRESULT decision = BaseVideoRenderer::ShouldDrawSampleNow(sample, start, end);
    if (com::failed(decision)) return decision;
    if (!ensureFrameForDecision()) return com::E_FAIL;
    return decision;
}

// A current frame for the sample, dropping the oldest queued frame when the
// media core holds all of them.
bool MvAMVideo::ensureFrameForDecision() {
    if (currentFrame_) return true;
    currentFrame_ = output_->getEmptyFrame(MvTime(kEmptyFrameWait));
    if (currentFrame_) return true;
    MvLog::debug("MvAMVideo:  dropping frame to make empty\n");
    output_->dropFrame();
    currentFrame_ = output_->getEmptyFrame(MvTime(0));
    if (currentFrame_) return true;
    MvLog::debug("MvAMVideo: ShouldDrawSampleNow, couldn't get a frame\n");
    return false;
}

void MvAMVideo::OnWaitStart() {
    if (waitAtGate(output_) != 1) MvLog::debug("MvAMVideo: OnWaitStart failed filterGateWait()\n");
    BaseVideoRenderer::OnWaitStart();
}

void MvAMVideo::OnReceiveFirstSample(MediaSample* sample) {
    MvLog::debug("MvAMVideo: OnReceiveFirstSample\n");
    DoRenderSample(sample);
}

HRESULT MvAMVideo::DoRenderSample(MediaSample* sample) {
    if (!output_ || !output_->getFrameQueue()) {
        MvLog::debug("MvAMVideo: Decoding video with no video output\n");
        return com::S_OK;
    }
    if (!currentFrame_) {
        MvLog::debug("MvAMVideo: DoRenderSample no current frame\n");
        currentFrame_ = output_->getEmptyFrame(MvTime(kEmptyFrameWait));
        if (!currentFrame_) {
            MvLog::debug("MvAMVideo: DoRenderSample failed to get empty frame\n");
            return com::S_OK;
        }
    }
    // A sample that could not be copied keeps the frame for the next one.
    if (!copyPixels(sample)) return com::S_OK;
    stampTimes(sample);
    currentFrame_->setDataSize(currentFrame_->getImageSize());
    if (sample->IsDiscontinuity() == com::S_OK) currentFrame_->setDiscontinuity(true);
    output_->queueFrame(currentFrame_);
    currentFrame_ = nullptr;
    return com::S_OK;
}

// The sample's bytes into the locked frame; false when nothing was copied.
bool MvAMVideo::copyPixels(MediaSample* sample) {
    uint8_t* data = nullptr;
    if (com::failed(sample->GetPointer(&data))) {
        MvLog::debug("MvAMVideo: failed to get pointer to ActiveMovie media sample\n");
        return false;
    }
    const uint64_t length = sample->GetActualDataLength();
    if (length == 0) {
        MvLog::debug("MvAMVideo: asked to render sample with 0 bytes\n");
        return false;
    }
    const uint64_t room = currentFrame_->getImageSize();
    if (length > room) {
        MvLog::log("MvAMVideo: sample of %llu bytes is larger than a frame of %llu bytes\n",
                   (unsigned long long)length, (unsigned long long)room);
        return false;
    }
    if (currentFrame_->lock() != 1) {
        MvLog::debug("MvAMVideo: failed to lock currentFrame\n");
        return false;
    }
    uint8_t* pixels = currentFrame_->getPixelData();
    if (!pixels) {
        MvLog::debug("MvAMVideo: null pixel data\n");
        currentFrame_->unlock();
        return false;
    }
    std::memcpy(pixels, data, length);
    if (currentFrame_->unlock() != 1) MvLog::debug("MvAMVideo: failed to unlock currentFrame\n");
    return true;
}

// Stream times are in 100-nanosecond units; frame times in seconds.
void MvAMVideo::stampTimes(MediaSample* sample) {
    RefTime start = 0, end = 0;
    if (com::failed(sample->GetTime(&start, &end))) {
        MvLog::trace(" MvAMVideo: GetTime failed\n");
        currentFrame_->setStartTime(MvTime(0));
        currentFrame_->setEndTime(MvTime(0));
        return;
    }
    MvLog::trace(" MvAMVideo: GetTime succeeded start = %li end = %li \n", long(start), long(end));
    currentFrame_->setStartTime(MvTime(double(start) * 1e-7));
    if (end != 0) currentFrame_->setEndTime(MvTime(double(end) * 1e-7));
}

HRESULT MvAMVideo::SendEndOfStream() {
    std::lock_guard<std::recursive_mutex> lock(interfaceLock());
    if (!endOfStreamPending()) return com::S_OK;
    MvLog::debug("MvAMVideo: SendEndOfStream()\n");
    if (output_ && output_->getFrameQueue()) output_->getFrameQueue()->endOfStream();
    return BaseVideoRenderer::SendEndOfStream();
}

void MvAMVideo::releaseCurrentFrame() {
    if (currentFrame_ && output_) output_->putEmptyFrame(currentFrame_);
    currentFrame_ = nullptr;
}
