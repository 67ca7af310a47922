#include "MvAMAudio.h"

#include "FilterOutput.h"

#include <mediashow/MvAMRenderers.h>

#include <mediacore/MvLog.h>

#include <mediagraph/WaveFormat.h>

#include <cstring>
#include <new>

using com::HRESULT;
using namespace mediagraph;

namespace {

// Waits for an empty frame at most this long (seconds of media time).
constexpr double kEmptyFrameWait = 3;

int bytesPerSampleFrame(const WaveFormat& format) {
    return int(uint32_t(format.channels) * format.bitsPerSample / 8);
}

}  // namespace

MvAudioInputPin::MvAudioInputPin(MvAMAudio* filter) : RendererInputPin(filter, "Input") {}

MvAudioInputPin::~MvAudioInputPin() { MvLog::debug("MvAudioInputPin : destroying\n"); }

com::Object* MvAMAudio::create(com::IUnknown*, HRESULT* hr) {
    auto* filter = new (std::nothrow) MvAMAudio;
    if (!filter && hr) *hr = com::E_OUTOFMEMORY;
    return filter;
}

MvAMAudio::MvAMAudio()
    : BaseRenderer(CLSID_MvAMAudio),
      pin_(std::make_unique<MvAudioInputPin>(this)),
      output_(new (std::nothrow) MvAudioOutputConnectable) {}

MvAMAudio::~MvAMAudio() {
    releaseCurrentFrame();
    if (output_) output_->unref();
    pin_.reset();
}

HRESULT MvAMAudio::NonDelegatingQueryInterface(const com::Guid& iid, void** out) {
    if (out && iid == IID_IMvConnectableProvider)
        return com::getInterface(static_cast<IMvConnectableProvider*>(this), out);
    return BaseRenderer::NonDelegatingQueryInterface(iid, out);
}

HRESULT MvAMAudio::getConnectable(MvNode* node, char** name, MvOutputConnectable** connectable) {
    return provideConnectable(output_, "Audio", node, name, connectable);
}

InputPin* MvAMAudio::GetPin(int n) { return n == 0 ? pin_.get() : nullptr; }

HRESULT MvAMAudio::CheckMediaType(const MediaType& type) {
    MvLog::trace("MvAMAudio:  CheckMediaType()\n");
    if (!(type.formattype == FORMAT_WaveFormatEx)) return com::E_INVALIDARG;
    WaveFormat format;
    if (!WaveFormat::read(type.format, &format) || format.formatTag != WAVE_FORMAT_PCM)
        return com::E_FAIL;
    // Without whole bytes per sample frame no sample could ever be copied.
    if (bytesPerSampleFrame(format) == 0) {
        MvLog::log("MvAMAudio: PCM format with no bytes per sample frame\n");
        return com::E_FAIL;
    }
    if (!(type.majortype == MEDIATYPE_Audio)) return com::E_INVALIDARG;
    return com::S_OK;
}

HRESULT MvAMAudio::CompleteConnect(OutputPin* receivePin) {
    HRESULT hr = BaseRenderer::CompleteConnect(receivePin);
    if (com::failed(hr)) return hr;
    MediaType type;
    hr = pin_->ConnectionMediaType(&type);
    if (com::failed(hr)) return hr;
    WaveFormat format;
    if (!WaveFormat::read(type.format, &format)) return com::E_FAIL;
    if (!output_) return com::S_OK;  // reported when samples come
    if (output_->initFormats(format.bitsPerSample == 16 ? 1 : 0, format.channels == 2 ? 1 : 0,
                             float(format.samplesPerSec), bytesPerSampleFrame(format), 1, 0) != 1) {
        MvLog::log("MvAMAudio: the output has no frames for this format\n");
        return com::E_FAIL;
    }
    return com::S_OK;
}

HRESULT MvAMAudio::BreakConnect() {
    std::lock_guard<std::recursive_mutex> lock(rendererLock());
    releaseCurrentFrame();
    return BaseRenderer::BreakConnect();
}

HRESULT MvAMAudio::ShouldDrawSampleNow(MediaSample*, RefTime*, RefTime*) {
    if (!output_) {
        MvLog::debug("MvAMAudio:  no audioOut!?!\n");
        return com::E_FAIL;
    }
    if (haveCurrentFrame()) return com::S_OK;
    MvLog::debug("MvAMAudio:  couldn't get empty frame\n");
    return com::E_FAIL;
}

void MvAMAudio::OnWaitStart() {
    if (waitAtGate(output_) != 1) MvLog::debug("MvAMAudio: OnWaitStart failed filterGateWait()\n");
}

HRESULT MvAMAudio::DoRenderSample(MediaSample* sample) {
    if (!output_ || !haveCurrentFrame()) return com::S_OK;
    uint8_t* data = nullptr;
    const uint64_t length = sample->GetActualDataLength();
    if (length > 0 && com::failed(sample->GetPointer(&data))) {
        MvLog::debug("MvAMAudio: sample without data\n");
        return com::S_OK;
    }
    MvLog::trace("MvAMAudio: DoRenderSample numBytes = %d\n", int(length));
    const int b = output_->getBytesPerSampleFrame();
    if (b <= 0) return com::S_OK;  // refused at connection; never loop on it
    for (uint64_t done = 0;;) {
        if (!haveCurrentFrame()) return com::S_OK;
        const uint64_t left = length - done;
        done += fillAndQueueFrame(sample, data + done, left, b);
        if (done == length) return com::S_OK;
    }
}

// One pass: copy into the current frame's room, stamp it and queue it.
uint64_t MvAMAudio::fillAndQueueFrame(MediaSample* sample, const uint8_t* data, uint64_t bytes,
                                      int b) {
    MvAudioFrame* frame = currentFrame_;
    const int filled = frame->getFilled();
    const uint64_t room = uint64_t(frame->getCapacity() - filled) * uint64_t(b);
    uint64_t copied = bytes;
    if (bytes > room) {
        copied = room;
        MvLog::trace("copying %d bytes out of %d\n", int(room), int(bytes));
    } else {
        MvLog::trace("last write of %d bytes\n", int(bytes));
    }
    if (copied) std::memcpy(frame->getData() + uint64_t(filled) * uint64_t(b), data, copied);
    frame->setFilled(filled + int(copied / uint64_t(b)));
    int64_t mediaStart = 0, mediaEnd = 0;
    if (com::succeeded(sample->GetMediaTime(&mediaStart, &mediaEnd)))
        frame->setTime(MvTime(double(mediaStart) * 0.0001));
    output_->queueFrame(frame);
    currentFrame_ = nullptr;
    return copied;
}

HRESULT MvAMAudio::SendEndOfStream() {
    if (endOfStreamPending() && state() == FilterState::Running && output_ &&
        output_->getFrameQueue())
        output_->getFrameQueue()->endOfStream();
    return BaseRenderer::SendEndOfStream();
}

// Makes sure there is a current frame, waiting for an empty one if need be.
bool MvAMAudio::haveCurrentFrame() {
    if (!currentFrame_ && output_) currentFrame_ = output_->getEmptyFrame(MvTime(kEmptyFrameWait));
    return currentFrame_ != nullptr;
}

void MvAMAudio::releaseCurrentFrame() {
    if (currentFrame_ && output_) output_->putEmptyFrame(currentFrame_);
    currentFrame_ = nullptr;
}
