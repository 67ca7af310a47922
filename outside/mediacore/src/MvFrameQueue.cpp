/*
 * Passes a fixed set of frames between a producer and a consumer. A frame goes from Empty to
 * Producer with getEmptyFrame(), to Queued with queueFrame(), to Consumer with takeFrame() and
 * back to Empty with releaseFrame(). Calls that don't match the frame's current holder return 0
 * and change nothing. One mutex guards the holders and the queue, and both sides wait on the same
 * condition variable.
 */
#include <mediacore/MvFrameQueue.h>

#include <algorithm>
#include <chrono>

namespace {
std::chrono::duration<double> waitFor(const MvTime& wait) {
    const double s = wait.toSeconds();
    // Negative waits become zero, which polls once.
    return std::chrono::duration<double>(s > 0 ? s : 0);
}
}  // namespace

MvFrameQueue::MvFrameQueue(std::vector<std::unique_ptr<MvFrame>> frames) {
    for (auto& f : frames)
        if (f) entries_.push_back(Entry{std::move(f), Holder::Empty});
}

MvFrameQueue::Entry* MvFrameQueue::find(MvFrame* frame) {
    for (Entry& e : entries_)
        if (e.frame.get() == frame) return &e;
    return nullptr;
}

int MvFrameQueue::countHeld(Holder holder) const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.holder == holder; }));
}

// Call with mutex_ held. Wakes all waiters, since producer and consumer share changed_ and waking
// just one could pick the wrong side.
void MvFrameQueue::makeEmpty(Entry* entry) {
    entry->frame->reset();
    entry->holder = Holder::Empty;
    changed_.notify_all();
}

MvFrame* MvFrameQueue::getEmptyFrame(const MvTime& wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Without frames none could ever become empty, so the wait is skipped.
    if (entries_.empty()) return nullptr;
    Entry* found = nullptr;
    changed_.wait_for(lock, waitFor(wait), [&] {
        for (Entry& e : entries_)
            if (e.holder == Holder::Empty) {
                found = &e;
                return true;
            }
        return false;
    });
    // Still null when the wait ran out.
    if (!found) return nullptr;
    found->holder = Holder::Producer;
    return found->frame.get();
}

int MvFrameQueue::queueFrame(MvFrame* frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry* e = find(frame);
    if (!e || e->holder != Holder::Producer) return 0;
    e->holder = Holder::Queued;
    queued_.push_back(frame);
    changed_.notify_all();
    return 1;
}

// For a producer that got a frame but has nothing to put in it; a frame already queued is refused.
int MvFrameQueue::putEmptyFrame(MvFrame* frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry* e = find(frame);
    if (!e || e->holder != Holder::Producer) return 0;
    makeEmpty(e);
    return 1;
}

int MvFrameQueue::dropFrame() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queued_.empty()) return 0;
    // The oldest queued frame is dropped, making room for the producer without the consumer seeing
    // it.
    Entry* e = find(queued_.front());
    queued_.pop_front();
    makeEmpty(e);
    return 1;
}

void MvFrameQueue::endOfStream() {
    std::lock_guard<std::mutex> lock(mutex_);
    endOfStream_ = true;
    changed_.notify_all();
}

MvFrame* MvFrameQueue::takeFrame(const MvTime& wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Frames queued before the end of the stream are still delivered; null then means that the
    // queue has run dry or the wait ran out.
    changed_.wait_for(lock, waitFor(wait), [&] { return !queued_.empty() || endOfStream_; });
    if (queued_.empty()) return nullptr;
    MvFrame* frame = queued_.front();
    queued_.pop_front();
    // The lookup succeeds because queueFrame() only queues frames it found in entries_.
    find(frame)->holder = Holder::Consumer;
    return frame;
}

int MvFrameQueue::releaseFrame(MvFrame* frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry* e = find(frame);
    if (!e || e->holder != Holder::Consumer) return 0;
    makeEmpty(e);
    return 1;
}

bool MvFrameQueue::isEndOfStream() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return endOfStream_;
}

int MvFrameQueue::getFrameCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(entries_.size());
}

int MvFrameQueue::getQueuedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(queued_.size());
}

int MvFrameQueue::getEmptyCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return countHeld(Holder::Empty);
}
