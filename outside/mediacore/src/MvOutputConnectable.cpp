/*
 * Connects a node's output to at most one input and passes frames through a queue of preallocated
 * ones. The audio and video kinds record the negotiated format in initFormats() and build the
 * queue for it; until that succeeds, frame calls answer null or 0. The frame count is read while
 * the queue is built, so setFrameCount() has to come before initFormats(). One mutex guards node,
 * queue and count, another the connected input.
 */
#include <mediacore/MvAudioOutputConnectable.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvVideoOutputConnectable.h>

// ---- base

void MvOutputConnectable::initConnectable(MvNode* node) {
    std::lock_guard<std::mutex> lock(mutex_);
    node_ = node;
}

MvNode* MvOutputConnectable::getNode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return node_;
}

MvFrameQueue* MvOutputConnectable::getFrameQueue() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_;
}

bool MvOutputConnectable::setFrameCount(int count) {
    // A refused count leaves the old one in place. An accepted one does not resize a queue that
    // already exists.
    if (count < 1 || count > 64) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    frameCount_ = count;
    return true;
}

int MvOutputConnectable::getFrameCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frameCount_;
}

void MvOutputConnectable::setFrameQueue(std::unique_ptr<MvFrameQueue> queue) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The raw pointer is read before the move empties `queue`. `queues_` also keeps the earlier
    // queues alive, because a thread may still be using one it got from getFrameQueue(). A null
    // argument leaves no current queue.
    queue_ = queue.get();
    if (queue) queues_.push_back(std::move(queue));
}

MvFrame* MvOutputConnectable::getEmptyFrame(const MvTime& wait) {
    // `mutex_` is already free again when the queue is called, so a long `wait` here does not
    // block the other methods.
    MvFrameQueue* queue = getFrameQueue();
    return queue ? queue->getEmptyFrame(wait) : nullptr;
}

int MvOutputConnectable::queueFrame(MvFrame* frame) {
    MvFrameQueue* queue = getFrameQueue();
    return queue ? queue->queueFrame(frame) : 0;
}

int MvOutputConnectable::putEmptyFrame(MvFrame* frame) {
    MvFrameQueue* queue = getFrameQueue();
    return queue ? queue->putEmptyFrame(frame) : 0;
}

int MvOutputConnectable::dropFrame() {
    MvFrameQueue* queue = getFrameQueue();
    return queue ? queue->dropFrame() : 0;
}

int MvOutputConnectable::connectInput(MvInputConnectable* input) {
    if (!input) return 0;
    std::lock_guard<std::mutex> lock(inputMutex_);
    // Connecting the same input twice succeeds; a different one is refused until the first
    // disconnects. No reference is taken on the input.
    if (input_ && input_ != input) return 0;
    input_ = input;
    return kMvOk;
}

void MvOutputConnectable::disconnectInput(MvInputConnectable* input) {
    std::lock_guard<std::mutex> lock(inputMutex_);
    // A late call from an input that is no longer connected must not cut off its successor.
    if (input_ == input) input_ = nullptr;
}

MvInputConnectable* MvOutputConnectable::getConnectedInput() const {
    std::lock_guard<std::mutex> lock(inputMutex_);
    return input_;
}

namespace {

// Makes `count` frames with `make`; the error code when one cannot be made.
template <typename Make>
int makeQueue(int count, Make make, std::unique_ptr<MvFrameQueue>* out) {
    std::vector<std::unique_ptr<MvFrame>> frames;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<MvFrame> frame = make();
        // Failing on the very first frame is put down to the format, failing later to memory: with
        // three frames, a failure at `i` 0 gives kMvRenderFailed, at 1 or 2 kMvOutOfMemory. The
        // frames made so far are freed and `*out` stays null.
        if (!frame) return i == 0 ? kMvRenderFailed : kMvOutOfMemory;
        frames.push_back(std::move(frame));
    }
    *out = std::make_unique<MvFrameQueue>(std::move(frames));
    return kMvOk;
}

}  // namespace

// ---- audio

int MvAudioOutputConnectable::initFormats(int sampleFormat, int channelLayout,
                                          float samplesPerSecond, int bytesPerSampleFrame,
                                          int streamStyle, int flags) {
    sampleFormat_ = sampleFormat;
    channelLayout_ = channelLayout;
    samplesPerSecond_ = samplesPerSecond;
    bytesPerSampleFrame_ = bytesPerSampleFrame;
    streamStyle_ = streamStyle;
    flags_ = flags;
    std::unique_ptr<MvFrameQueue> queue;
    const int result = makeQueue(
        getFrameCount(), [&] { return MvAudioFrame::create(kFrameCapacity, bytesPerSampleFrame); },
        &queue);
    // Done on failure too: the null queue then replaces the old one, so no frames of the previous
    // format are handed out under the new one.
    setFrameQueue(std::move(queue));
    return result;
}

// ---- video

int MvVideoOutputConnectable::initFormats(int width, int height, int pixelFormat, int streamStyle) {
    width_ = width;
    height_ = height;
    pixelFormat_ = pixelFormat;
    streamStyle_ = streamStyle;
    std::unique_ptr<MvFrameQueue> queue;
    const int result = makeQueue(
        getFrameCount(), [&] { return MvVideoFrame::create(width, height, pixelFormat); }, &queue);
    // As for audio, a failed format leaves the output without a current queue.
    setFrameQueue(std::move(queue));
    return result;
}
