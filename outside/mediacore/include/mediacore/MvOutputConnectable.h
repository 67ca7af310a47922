#pragma once
// The media core's end of a renderer filter: the node it is connected to and
// the frame queue the filter fills. The queue exists once the stream's
// formats are set (initFormats of the audio and video forms). An output the
// core connects to a renderer's input (MvManager::connect) lends its producer
// that renderer's frames instead.

#include <mediacore/MvFrameQueue.h>
#include <mediacore/MvNode.h>
#include <mediacore/MvRefCount.h>

#include <memory>
#include <mutex>
#include <vector>

class MvInputConnectable;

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

    // The renderer input taking this output's frames; 1 when connected (one
    // input at a time; the same one again is fine).
    int connectInput(MvInputConnectable* input);
    // Forgets the input; waits for a producer call to it in progress.
    void disconnectInput(MvInputConnectable* input);
    MvInputConnectable* getConnectedInput() const;
    // The producer's calls to the connected input: runs `use` with it while
    // it cannot be disconnected. false when no input is connected.
    template <typename Use>
    bool withInput(Use use) {
        std::lock_guard<std::mutex> lock(inputMutex_);
        if (!input_) return false;
        use(input_);
        return true;
    }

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
    mutable std::mutex inputMutex_;  // held across producer calls to the input
    MvInputConnectable* input_ = nullptr;
};
