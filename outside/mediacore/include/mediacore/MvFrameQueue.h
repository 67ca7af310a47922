#pragma once
// The frames between a producer (a renderer filter writing decoded samples)
// and the media core's consumer (the sound or video output). Each frame is
// empty, held by the producer, queued, or held by the consumer; the producer
// waits for an empty frame when all are in use, and may drop the oldest
// queued frame to make one. The end of the stream is marked for the consumer.

#include <mediacore/MvFrame.h>
#include <mediacore/MvTime.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class MvFrameQueue {
public:
    explicit MvFrameQueue(std::vector<std::unique_ptr<MvFrame>> frames);
    MvFrameQueue(const MvFrameQueue&) = delete;
    MvFrameQueue& operator=(const MvFrameQueue&) = delete;

    // Producer side.
    // An empty frame, reset, waiting at most `wait`; null when none came
    // (at once when the queue has no frames at all).
    MvFrame* getEmptyFrame(const MvTime& wait);
    // 1 when the producer's frame joined the queue; 0 for a frame the
    // producer does not hold.
    int queueFrame(MvFrame* frame);
    // A frame the producer holds goes back empty, unused; 1 when it did.
    int putEmptyFrame(MvFrame* frame);
    // 1 when the oldest queued frame went back empty, 0 with nothing queued.
    int dropFrame();
    void endOfStream();

    // Consumer side.
    // The oldest queued frame, waiting at most `wait`; null when none came
    // (at once after the end of the stream with nothing queued).
    MvFrame* takeFrame(const MvTime& wait);
    // A frame the consumer took goes back empty; 1 when it did.
    int releaseFrame(MvFrame* frame);
    bool isEndOfStream() const;

    int getFrameCount() const;
    int getQueuedCount() const;
    int getEmptyCount() const;

private:
    enum class Holder { Empty, Producer, Queued, Consumer };
    struct Entry {
        std::unique_ptr<MvFrame> frame;
        Holder holder = Holder::Empty;
    };
    Entry* find(MvFrame* frame);
    int countHeld(Holder holder) const;
    void makeEmpty(Entry* entry);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;
    std::deque<MvFrame*> queued_;  // oldest first
    bool endOfStream_ = false;
};
