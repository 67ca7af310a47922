/*
 * Gives a media decoder frames backed by streaming textures and passes the filled ones to a sink.
 * The allocator makes frames once a format is set and hands them to the renderer, which owns them.
 * getEmptyFrame locks a frame's texture for the decoder; frameDue unlocks it, resampling first
 * where texture and video sizes differ, and then calls the sink. When textures must go, detachAll
 * saves the pictures, and reattachAll or getTexture rebuilds them. One mutex per frame guards its
 * texture state, another in the renderer guards the sink and the frame list.
 */
#include <playercore/YpMovieVideoRenderer.h>

#include "../render/ImageApi.h"

#include <playercore/YpRenderAction.h>

#include <mediacore/MvManager.h>
#include <mediacore/MvVideoFormat.h>

#include <portthread/KqrWaitNotify.h>

#include <renderutil/TeskFactory.h>

#include <cstring>

namespace {
constexpr int kAlphaThreshold = 128;
}  // namespace

// ---- frames

bool YpMovieVideoFrame::layoutFor(int pixelFormat, int* layout, int* components) {
    // Formats outside these four, 2 included, are refused with both outputs left untouched, so a
    // caller must preset them or check the result.
    switch (pixelFormat) {
        case 0:
            *layout = TESK_PIXELS_RGB;
            *components = 3;
            return true;
        case 1:
            *layout = TESK_PIXELS_RGBA;
            *components = 4;
            return true;
        case 3:
            *layout = TESK_PIXELS_BGR;
            *components = 3;
            return true;
        case 4:
            *layout = TESK_PIXELS_BGRA;
            *components = 4;
            return true;
        default: return false;
    }
}

// Expects positive sizes and a format layoutFor accepts, which allocate checks beforehand. The
// frame starts on memory of its own, so it has a buffer before any texture exists: 320 by 240 at 4
// bytes per pixel takes 307200 bytes in rows of 1280.
YpMovieVideoFrame::YpMovieVideoFrame(int width, int height, int pixelFormat)
    : MvVideoFrame(width, height, pixelFormat) {
    int layout = 0;
    layoutFor(pixelFormat, &layout, &components_);
    bytesPerPixel_ = MvVideoFormat::getBytesPerPixel(pixelFormat);
    own_.resize(size_t(width) * size_t(height) * size_t(bytesPerPixel_));
    decodeBuffer_ = own_.data();
    textureWidth_ = width;
    textureHeight_ = height;
    description_.width = width;
    description_.height = height;
    description_.rowBytes = bytesPerPixel_ * width;
    description_.format = layout;
    description_.threshold = kAlphaThreshold;
}

YpMovieVideoFrame::~YpMovieVideoFrame() {
    if (texture_) texture_->release();
}

uint8_t* YpMovieVideoFrame::getPixelData() { return decodeBuffer_; }

bool YpMovieVideoFrame::attach(YpRenderAction* action) {
    std::lock_guard<std::mutex> lock(mutex_);
    return attachLocked(action);
}

// Step 4 of making a frame: a streaming texture of the fitted size.
bool YpMovieVideoFrame::attachLocked(YpRenderAction* action) {
    TeskFactory* factory = action ? action->getFactory() : nullptr;
    if (!factory) return false;
    int32_t w = getWidth(), h = getHeight();
    // The fit adjusts w and h in place. If 320 by 240 becomes 256 by 256, resampled_ is set: the
    // decoder keeps writing into own_ at the video's size and the texture receives a scaled copy.
    action->fitTextureImage(w, h);
    textureWidth_ = w;
    textureHeight_ = h;
    resampled_ = w != getWidth() || h != getHeight();
    description_.width = w;
    description_.height = h;
    description_.rowBytes = bytesPerPixel_ * w;
    auto* texture = static_cast<TeskTexture*>(factory->create(TESK_TEXTURE));
    if (!texture) return false;
    if (!texture->allocate(&description_)) {
        texture->release();
        return false;
    }
    // Stored only after allocate succeeded, so a non-null texture_ has its memory.
    texture_ = texture;
    detached_ = false;
    if (resampled_) {
        work_.assign(size_t(components_) * size_t(w) * size_t(h), 0);
        own_.resize(size_t(getWidth()) * size_t(getHeight()) * size_t(bytesPerPixel_));
        decodeBuffer_ = own_.data();
    } else {
        // The decoder writes into the texture's memory from now on.
        std::vector<uint8_t>().swap(own_);
        // Stays null until beginWriting or reattach locks the texture, because the address comes
        // from that lock.
        decodeBuffer_ = nullptr;
    }
    return true;
}

// On success the texture remains locked until finishWriting, so the two calls must be paired.
bool YpMovieVideoFrame::beginWriting() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!texture_ || !texture_->lock(&texturePixels_) || !texturePixels_) {
        texturePixels_ = nullptr;
        return false;
    }
    writing_ = true;
    if (!resampled_) decodeBuffer_ = texturePixels_;
    return true;
}

void YpMovieVideoFrame::finishWriting() {
    std::lock_guard<std::mutex> lock(mutex_);
    finishLocked();
}

void YpMovieVideoFrame::finishLocked() {
    // Without a write under way there is nothing to unlock, so a second finish has no effect.
    if (!writing_ || !texture_) return;
    if (resampled_ && texturePixels_ && decodeBuffer_) {
        const YpSize from{getWidth(), getHeight(), 1, components_};
        const YpSize to{textureWidth_, textureHeight_, 1, components_};
        YpImage::resizeImageWithBuf(decodeBuffer_, texturePixels_, work_.data(), from, to);
    }
    texture_->unlock();
    writing_ = false;
    texturePixels_ = nullptr;
}

void YpMovieVideoFrame::detach() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!texture_) return;
    // An unscaled picture exists only in the texture and has to be copied out before the release.
    // A resampled one needs no copy, since own_ still holds the decoded pixels.
    if (!resampled_) {
        uint8_t* pixels = nullptr;
        const size_t bytes =
            size_t(textureWidth_) * size_t(textureHeight_) * size_t(bytesPerPixel_);
        if (texture_->lock(&pixels) && pixels) {
            saved_.assign(pixels, pixels + bytes);
            texture_->unlock();
        }
        // The decoder may not write into the texture that goes.
        own_.resize(size_t(getWidth()) * size_t(getHeight()) * size_t(bytesPerPixel_));
        decodeBuffer_ = own_.data();
    }
    texture_->release();
    texture_ = nullptr;
    detached_ = true;
}

bool YpMovieVideoFrame::reattach(YpRenderAction* action) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (texture_) return true;
    if (!attachLocked(action)) return false;
    // The new texture is filled through the same lock and finish steps as a decoded frame. If the
    // lock fails the texture is kept without the picture, and the call still counts as a success.
    if (!texture_->lock(&texturePixels_) || !texturePixels_) {
        texturePixels_ = nullptr;
        return true;
    }
    writing_ = true;
    if (!resampled_) {
        if (!saved_.empty()) std::memcpy(texturePixels_, saved_.data(), saved_.size());
        decodeBuffer_ = texturePixels_;
    }
    // For a resampled frame this call restores the picture, by scaling own_ into the new texture.
    finishLocked();
    return true;
}

TeskTexture* YpMovieVideoFrame::getTexture(YpRenderAction* action) {
    {
        // The lock ends with this block because reattach takes the same non-recursive mutex. A
        // frame that never had a texture returns null here; only a detached one is rebuilt on
        // demand.
        std::lock_guard<std::mutex> lock(mutex_);
        if (texture_ || !detached_) return texture_;
    }
    return reattach(action) ? texture_ : nullptr;
}

// ---- allocator

YpMovieFrameAllocator::~YpMovieFrameAllocator() {
    if (format_) format_->unref();
}

int YpMovieFrameAllocator::allocate(MvFrame** frame) {
    if (!frame) return kMvOutOfMemory;
    *frame = nullptr;
    if (count_ >= kMaxFrames) return kMvNoMoreFrames;
    if (!format_) return kMvNoFormat;
    int layout = 0, components = 0;
    if (!YpMovieVideoFrame::layoutFor(format_->getPixelFormat(), &layout, &components) ||
        format_->getWidth() <= 0 || format_->getHeight() <= 0)
        return kMvOutOfMemory;
    // Computed in 64 bits so that huge sizes cannot wrap past the limit: 65536 by 65536 would come
    // out as 0 in 32 bits.
    const uint64_t bytes = uint64_t(format_->getWidth()) * uint64_t(format_->getHeight()) *
                           uint64_t(MvVideoFormat::getBytesPerPixel(format_->getPixelFormat()));
    if (bytes > MvVideoFrame::kMaxBytes) return kMvOutOfMemory;
    auto made = std::make_unique<YpMovieVideoFrame>(format_->getWidth(), format_->getHeight(),
                                                    format_->getPixelFormat());
    // A failed attach is tolerated: the frame is kept, and beginWriting refuses it until reattach
    // gives it a texture.
    made->attach(renderer_->getRenderAction());
    *frame = made.get();
    renderer_->keep(made.release());
    ++count_;
    return kMvOk;
}

int YpMovieFrameAllocator::setFormat(MvFormat* format) {
    if (!format || format->getStreamStyle() != kMvStreamPulled) return kMvFormatRefused;
    auto* video = dynamic_cast<MvVideoFormat*>(format);
    if (!video) return kMvFormatRefused;
    // The new reference is taken before the old one is dropped, so setting the same format again
    // cannot destroy it in between.
    video->ref();
    if (format_) format_->unref();
    format_ = video;
    ready_ = true;
    return kMvOk;
}

// ---- renderer

YpMovieVideoRenderer::YpMovieVideoRenderer(MvManager* manager, YpMovieFrameSink* sink,
                                           YpRenderAction* action)
    : MvBaseVideoRenderer(manager),
      sink_(sink),
      action_(action),
      allocator_(std::make_unique<YpMovieFrameAllocator>(this)) {
    setFrameAllocator(allocator_.get());
}

YpMovieVideoRenderer::~YpMovieVideoRenderer() {
    // No producer call may run into frames that go.
    disconnect();
}

void YpMovieVideoRenderer::keep(YpMovieVideoFrame* frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.emplace_back(frame);
}

// Allocates until the allocator refuses, at kMaxFrames or on an error, and releases each new frame
// straight away. Returns the allocator's total, including frames made earlier.
int YpMovieVideoRenderer::prefetchFrames() {
    for (;;) {
        MvFrame* frame = nullptr;
        if (allocator_->allocate(&frame) != kMvOk || !frame) break;
        releaseFrame(frame);
    }
    return allocator_->getCount();
}

MvFrame* YpMovieVideoRenderer::getEmptyFrame(const MvTime& time) {
    MvFrame* frame = MvBaseVideoRenderer::getEmptyFrame(time);
    if (!frame) return nullptr;
    auto* video = static_cast<YpMovieVideoFrame*>(frame);
    if (video->beginWriting()) return video;
    // Without a texture to write into the decoder gets no frame.
    MvBaseVideoRenderer::putEmptyFrame(frame);
    return nullptr;
}

int YpMovieVideoRenderer::frameDue(MvFrame* frame) {
    auto* video = static_cast<YpMovieVideoFrame*>(frame);
    if (!video) return 0;
    // The texture must be unlocked and scaled before the sink gets the frame.
    video->finishWriting();
    YpMovieFrameSink* sink;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The pointer is copied so that the sink is called without mutex_, which forgetSink also
        // takes.
        sink = sink_;
    }
    if (sink)
        sink->videoFrameDue(video);
    else
        releaseFrame(video);
    if (getCurrentState() == 4) setFrameArrived(1);
    return 1;
}

void YpMovieVideoRenderer::forgetSink() {
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = nullptr;
}

void YpMovieVideoRenderer::detachAll() {
    // The core holds this lock across each producer call into the renderer.
    KqrWaitNotify* gate = getManager() ? getManager()->getWaitNotify() : nullptr;
    // Lock order is the core's gate, then mutex_, then the frame's own mutex. With the gate held,
    // no producer call can begin or finish a write while textures are being dropped.
    if (gate) gate->lock();
    std::vector<YpMovieVideoFrame*> frames;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& f : frames_) frames.push_back(f.get());
    }
    for (YpMovieVideoFrame* f : frames) f->detach();
    if (gate) gate->unlock();
}

bool YpMovieVideoRenderer::reattachAll() {
    std::vector<YpMovieVideoFrame*> frames;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& f : frames_) frames.push_back(f.get());
    }
    bool all = true;
    // reattach stands left of the && so that the remaining frames are still tried after one fails.
    for (YpMovieVideoFrame* f : frames) all = f->reattach(action_) && all;
    return all;
}
