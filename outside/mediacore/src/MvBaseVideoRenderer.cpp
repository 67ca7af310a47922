/*
 * Receives video frames from a connected output, keeps the latest one as current_ and lets a
 * caller wait for it. A producer takes a frame with getEmptyFrame() and hands it in through
 * frameDue(), which returns the replaced frame to pool_ and wakes getFrame(). The mutex guards the
 * pool, the current frame, the connection, the format and the end-of-media flag. Calls into the
 * output's disconnectInput() and the allocator's setFormat() are made with that mutex released.
 */
#include <mediacore/MvBaseVideoRenderer.h>
#include <mediacore/MvFrameAllocator.h>
#include <mediacore/MvLog.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvOutputConnectable.h>
#include <mediacore/MvVideoFormat.h>
#include <mediacore/MvVideoFrame.h>

#include <algorithm>
#include <chrono>

int MvVideoFormat::getBytesPerPixel(int pixelFormat) {
    return MvVideoFrame::bytesPerPixel(pixelFormat);
}

MvBaseVideoRenderer::MvBaseVideoRenderer(MvManager* manager) : manager_(manager) {}

MvBaseVideoRenderer::~MvBaseVideoRenderer() {
    // Disconnecting comes first so that no producer call is still running when the format is given
    // up.
    disconnect();
    if (format_) format_->unref();
}

MvInputConnectable* MvBaseVideoRenderer::getInput(const std::string& name) {
    return name == "Video" ? this : nullptr;
}

int MvBaseVideoRenderer::connect(MvOutputConnectable* output) {
    if (!output) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // Connecting the same output again succeeds without taking a second reference; a different
    // output is refused until disconnect().
    if (output_) return output_ == output ? kMvOk : 0;
    output->ref();
    output_ = output;
    return kMvOk;
}

MvOutputConnectable* MvBaseVideoRenderer::getConnectedTo() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
}

void MvBaseVideoRenderer::disconnect() {
    MvOutputConnectable* output;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Clearing output_ under the lock lets just one of several callers see the pointer, so its
        // reference is dropped once. The lock is released before disconnectInput(), since the
        // producer call it waits for may itself need mutex_.
        output = output_;
        output_ = nullptr;
    }
    if (!output) return;
    output->disconnectInput(this);  // waits for a producer call in progress
    output->unref();
}

void MvBaseVideoRenderer::addToPool(MvFrame* frame) {
    // Call with mutex_ held. The search keeps a frame returned twice from entering the pool twice,
    // which would hand it to two users.
    if (std::find(pool_.begin(), pool_.end(), frame) == pool_.end()) pool_.push_back(frame);
}

// Doesn't wait for a frame: the time argument is ignored and an empty pool gives null at once.
MvFrame* MvBaseVideoRenderer::getEmptyFrame(const MvTime&) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pool_.empty()) return nullptr;
    MvFrame* frame = pool_.front();
    pool_.pop_front();
    frame->reset();
    return frame;
}

int MvBaseVideoRenderer::putEmptyFrame(MvFrame* frame) {
    if (!frame) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // A pooled frame must not stay current, or getFrame() could return it while a producer refills
    // it.
    if (frame == current_) current_ = nullptr;
    addToPool(frame);
    return kMvOk;
}

int MvBaseVideoRenderer::releaseFrame(MvFrame* frame) { return putEmptyFrame(frame); }

void MvBaseVideoRenderer::endOfMedia() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays set until flush(), so later getFrame() calls don't wait either.
    endOfMedia_ = true;
    frameCame_.notify_all();
}

bool MvBaseVideoRenderer::isEndOfMedia() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return endOfMedia_;
}

int MvBaseVideoRenderer::frameDue(MvFrame* frame) {
    if (!frame) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // The replaced frame goes back to the pool, but a frame delivered again while current stays
    // out of it.
    if (current_ && current_ != frame) addToPool(current_);
    current_ = frame;
    // Outside the running state the frame still becomes current and wakes waiters, but isn't
    // flagged as arrived.
    if (getCurrentState() == kMvStateRunning) setFrameArrived(1);
    frameCame_.notify_all();
    return kMvOk;
}

int MvBaseVideoRenderer::setFrameAllocator(MvFrameAllocator* allocator) {
    MvVideoFormat* format;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        allocator_ = allocator;
        format = format_;
        // The extra reference keeps the format alive while the allocator is called without the
        // lock, even if setFormat() replaces it meanwhile.
        if (format) format->ref();
    }
    if (!allocator || !format) {
        if (format) format->unref();
        return kMvOk;
    }
    const int answer = allocator->setFormat(format);
    format->unref();
    return answer;
}

MvFrameAllocator* MvBaseVideoRenderer::getFrameAllocator() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return allocator_;
}

std::vector<int> MvBaseVideoRenderer::listFormats() const { return {0, 1, 3, 4}; }

int MvBaseVideoRenderer::setFormat(MvVideoFormat* format) {
    if (!format) return kMvNoFormat;
    const std::vector<int> taken = listFormats();
    if (std::find(taken.begin(), taken.end(), format->getPixelFormat()) == taken.end() ||
        format->getWidth() <= 0 || format->getHeight() <= 0) {
        MvLog::log("MvBaseVideoRenderer::setFormat: %d x %d pixels of format %d refused\n",
                   format->getWidth(), format->getHeight(), format->getPixelFormat());
        return kMvFormatRefused;
    }
    MvFrameAllocator* allocator;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        allocator = allocator_;
    }
    if (allocator) {
        // The allocator is asked before anything is stored, so its refusal leaves the previous
        // format in place.
        const int answer = allocator->setFormat(format);
        if (answer != kMvOk) return answer;
    }
    // Taking the new reference before dropping the old one keeps the object alive when the same
    // format is set again.
    format->ref();
    MvVideoFormat* old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        old = format_;
        format_ = format;
    }
    if (old) old->unref();
    return kMvOk;
}

MvVideoFormat* MvBaseVideoRenderer::getFormat() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // No reference is added for the caller.
    return format_;
}

void MvBaseVideoRenderer::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_) addToPool(current_);
    current_ = nullptr;
    // Lets getFrame() wait again after a finished stream, for instance when playback resumes
    // elsewhere.
    endOfMedia_ = false;
    setFrameArrived(0);
}

MvVideoFrame* MvBaseVideoRenderer::getFrame(const MvTime& time, const MvTime& wait) {
    // A negative wait counts as zero, so the current frame is checked once without blocking.
    const double seconds = std::max(0.0, wait.toSeconds());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::unique_lock<std::mutex> lock(mutex_);
    // Gives the current frame if it is a video frame starting at or after the requested time, else
    // null. For time 2.0, a frame starting at 1.96 doesn't count and one starting at 2.0 does.
    auto shown = [&]() -> MvVideoFrame* {
        auto* frame = dynamic_cast<MvVideoFrame*>(current_);
        return frame && frame->getStartTime().toSeconds() >= time.toSeconds() ? frame : nullptr;
    };
    // The end of media ends the wait early, but an older frame is still not returned: the result
    // is then null. A returned frame remains current_.
    frameCame_.wait_until(lock, deadline, [&] { return shown() || endOfMedia_; });
    return shown();
}
