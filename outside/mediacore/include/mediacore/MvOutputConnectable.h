#pragma once
// The media core's end of a renderer filter: the node it is connected to and
// the frame queue the filter fills. The queue exists once the stream's
// formats are set (initFormats of the audio and video forms).

#include <mediacore/MvFrameQueue.h>
#include <mediacore/MvRefCount.h>

#include <memory>
#include <mutex>
#include <vector>

// A node of the media core's graph (a player, a sound or video output).
class MvNode {
public:
    virtual ~MvNode() = default;
};

class MvOutputConnectable : public MvRefCount {
public:
    // The node that takes this output; null detaches it.
    void initConnectable(MvNode* node);
    MvNode* getNode() const;
    // Null until the formats are set.
    MvFrameQueue* getFrameQueue() const;
    // Frames made when the formats are next set: 1 to 64; other counts are refused.
    bool setFrameCount(int count);
    int getFrameCount() const;

    // The frame queue's producer side; null or 0 without a queue.
    MvFrame* getEmptyFrame(const MvTime& wait);
    int queueFrame(MvFrame* frame);
    int putEmptyFrame(MvFrame* frame);
    int dropFrame();

protected:
    explicit MvOutputConnectable(int frameCount) : frameCount_(frameCount) {}
    // Installs a new queue. A queue it replaces stays until the connectable
    // goes, since its frames may still be held.
    void setFrameQueue(std::unique_ptr<MvFrameQueue> queue);

private:
    mutable std::mutex mutex_;
    MvNode* node_ = nullptr;
    int frameCount_;
    MvFrameQueue* queue_ = nullptr;
    std::vector<std::unique_ptr<MvFrameQueue>> queues_;
};
