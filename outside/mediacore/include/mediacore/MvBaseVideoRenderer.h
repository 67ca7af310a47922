#pragma once
// Base of the video renderers that take a player's "Video" output. It keeps
// the pool of empty frames the producer borrows (filled by the owner through
// releaseFrame or putEmptyFrame, the frames made by its allocator), the
// negotiated format, and, unless a subclass takes frameDue over, the frame
// last due, which getFrame answers. The owner keeps the frames it made;
// a subclass calls disconnect() first in its destructor.

#include <mediacore/MvInputConnectable.h>
#include <mediacore/MvNode.h>
#include <mediacore/MvVideoRenderer.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class MvFrameAllocator;
class MvManager;
class MvVideoFormat;

class MvBaseVideoRenderer : public MvNode, public MvVideoRenderer, public MvInputConnectable {
public:
    explicit MvBaseVideoRenderer(MvManager* manager);
    ~MvBaseVideoRenderer() override;
    MvBaseVideoRenderer(const MvBaseVideoRenderer&) = delete;
    MvBaseVideoRenderer& operator=(const MvBaseVideoRenderer&) = delete;

    MvManager* getManager() const { return manager_; }
    MvNode* getNode() { return this; }
    // This renderer for "Video", null for any other name.
    MvInputConnectable* getInput(const std::string& name);

    // MvInputConnectable: 1 when the output was taken (one at a time).
    int connect(MvOutputConnectable* output) override;
    MvOutputConnectable* getConnectedTo() const override;
    // A free frame from the pool, or null.
    MvFrame* getEmptyFrame(const MvTime& time) override;
    int putEmptyFrame(MvFrame* frame) override;
    void endOfMedia() override;
    // Makes the frame the current one; the previous one goes back to the pool.
    int frameDue(MvFrame* frame) override;
    // Leaves the output; waits for a producer call in progress.
    void disconnect();

    // The owner gives a frame back for reuse; 1 when it joined the pool.
    int releaseFrame(MvFrame* frame);
    // Not owned. A format already set is offered to it; its answer is returned.
    int setFrameAllocator(MvFrameAllocator* allocator);
    MvFrameAllocator* getFrameAllocator() const;
    // Pixel format codes taken: RGB, RGBA, BGR, BGRA (0, 1, 3, 4).
    std::vector<int> listFormats() const;
    // 1, kMvFormatRefused for a pixel format not listed, kMvNoFormat for
    // null, or the allocator's answer. The renderer keeps a reference.
    int setFormat(MvVideoFormat* format);
    MvVideoFormat* getFormat() const;
    // Forgets the current frame (back to the pool) and the end of media.
    void flush();
    // 1 once a frame has been shown while the player ran, until flush.
    uint8_t getFrameArrived() const { return frameArrived_.load(); }
    void setFrameArrived(uint8_t value) { frameArrived_.store(value); }
    bool isEndOfMedia() const;

    // MvVideoRenderer
    MvVideoFrame* getFrame(const MvTime& time, const MvTime& wait) override;

private:
    void addToPool(MvFrame* frame);

    MvManager* manager_;
    mutable std::mutex mutex_;
    std::condition_variable frameCame_;
    MvOutputConnectable* output_ = nullptr;
    MvFrameAllocator* allocator_ = nullptr;
    MvVideoFormat* format_ = nullptr;
    std::deque<MvFrame*> pool_;
    MvFrame* current_ = nullptr;
    bool endOfMedia_ = false;
    std::atomic<uint8_t> frameArrived_{0};
};
