/*
 * Wakes time-dependent nodes when the media clock reaches their due times. The clock's tick posts
 * a call to the transaction manager, whose thread reaches advanceTo() through handleCall(). That
 * moves nodes that have come due from waiting_ to due_, wakes them and arms the next tick.
 * schedule() and unschedule() edit the same two lists under the queue's mutex, while the event
 * time is a separate atomic value. Once stop() has run, schedule() and startClock() do nothing.
 */
#include <playercore/YpTimerQueue.h>

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNode.h>

#include <mediacore/MvManager.h>
#include <portthread/KqrMutex.h>
#include <portthread/KqrThreadManager.h>

#include <algorithm>

namespace {

constexpr double kFramePendingSeconds = 3600;

// One 64-bit word lets the event time be read and swapped atomically: high 1 and low 2 become
// 0x100000002.
uint64_t pack(const YpTime& t) { return (uint64_t(uint32_t(t.high)) << 32) | t.low; }
YpTime unpack(uint64_t v) { return YpTime(int32_t(uint32_t(v >> 32)), uint32_t(v)); }

YpTime clockTime(MvClock* clock) {
    MvTime now;
    clock->getTime(&now);
    return YpTime::fromSeconds(now.seconds + 1e-6 * now.microseconds);
}

// Holds the queue's mutex. It guards the lists only: nodes are woken with it
// let go, since their events reach locks of their own (the scene's frame
// lock, the script engines'), which other paths take before this one.
class Locked {
public:
    explicit Locked(KqrMutex* m) : m_(m), held_(true) { m_->lock(); }
    ~Locked() {
        if (held_) m_->unlock();
    }
    void lock() {
        m_->lock();
        held_ = true;
    }
    void unlock() {
        m_->unlock();
        held_ = false;
    }

private:
    KqrMutex* m_;
    bool held_;
};

}  // namespace

YpTimeDependent::~YpTimeDependent() = default;

YpTimerQueue::YpTimerQueue(YpExecutionContext* sceneManager, KqrThreadManager* threadManager)
    : mediaManager_(MvManager::createManager(threadManager ? threadManager
                                                           : KqrThreadManager::getThreadManager())),
      owner_(sceneManager),
      mutex_(KqrMutex::create()) {
    mediaManager_->start(1);
    eventTime_ = pack(clockTime(mediaManager_->getClock()));
}

YpTimerQueue::~YpTimerQueue() {
    stop();
    mediaManager_->stop();  // no tick runs after this
    // Needed here as well as in the base destructor, because a call still running uses mutex_ and
    // mediaManager_, which are deleted next.
    abortAll();
    delete mediaManager_;
    delete mutex_;
}

bool YpTimerQueue::startClock() {
    Locked lock(mutex_);
    if (stopped_) return false;
    if (callbackRegistered_) return true;
    callbackRegistered_ = mediaManager_->getClock()->registerCallback(
                              clockCallback, MvTime(periodSeconds()), &callback_, this) == 1;
    return callbackRegistered_;
}

void YpTimerQueue::stop() {
    bool cancel;
    {
        Locked lock(mutex_);
        stopped_ = true;
        due_.clear();
        waiting_.clear();
        nextDue_ = YpTime::never();
        cancel = callbackRegistered_;
        callbackRegistered_ = false;
    }
    // Outside the lock: cancelling waits for a tick in progress.
    if (cancel) mediaManager_->getClock()->cancel(callback_);
}

void YpTimerQueue::clockCallback(uint32_t handle, void* data) {
    auto* queue = static_cast<YpTimerQueue*>(data);
    if (queue->owner_ && queue->owner_->isFrameRequested()) {
        // The end of the frame advances the clock itself.
        queue->mediaManager_->getClock()->setInterval(handle, MvTime(kFramePendingSeconds));
        return;
    }
    // Nodes are not woken from the clock's callback itself: the call is queued without waiting and
    // reaches handleCall() later.
    queue->submitCall(queue->owner_ ? queue->owner_->getTransactionManager() : nullptr, 0, 0);
}

int YpTimerQueue::handleCall(uint32_t) {
    advanceTo(eventTime());
    return 1;
}

void YpTimerQueue::recomputeNextDue() {
    nextDue_ = waiting_.empty() ? YpTime::never() : waiting_.front()->getDueTime();
}

void YpTimerQueue::advanceTo(const YpTime& t) {
    Locked lock(mutex_);
    if (stopped_) return;
    if (t > current_) {
        current_ = t;
        // With due_ empty, dues 1, 2 and 5 waiting and t = 3, the first two move over, nextDue_
        // becomes 5, and the loop below wakes 2 before 1. Nodes stay in due_ and are woken on
        // later advances until they unschedule.
        if (nextDue_ <= t) {
            std::vector<YpTimeDependent*> still;
            for (YpTimeDependent* node : waiting_) {
                if (node->getDueTime() <= t) {
                    due_.push_back(node);
                } else {
                    still.push_back(node);
                }
            }
            waiting_.swap(still);
            recomputeNextDue();
        }
        // Latest due first; nodes may unschedule themselves as they are woken,
        // and a stop may empty the lists meanwhile.
        bool emptied = false;
        for (size_t i = due_.size(); i-- > 0;) {
            if (stopped_) return;
            // Several nodes may have left while the lock was released, so the index is tested
            // again.
            if (i >= due_.size()) continue;
            YpTimeDependent* node = due_[i];
            lock.unlock();
            node->updateToTime(t);
            lock.lock();
            if (due_.empty()) {
                emptied = true;
                break;
            }
        }
        if (stopped_) return;
        // The last active node finished: with nothing waiting either, the
        // tick rests until a frame advances the clock. Nodes still waiting
        // keep it armed so that they wake without frames.
        if (emptied && waiting_.empty()) return;
    }
    rearm();
    // A call that got here through handleCall() has already left the outstanding list, so
    // abortAll() does not wait for it.
    lock.unlock();
    abortAll();  // duplicate ticks still queued
}

// Expects the mutex to be held. The period is cut short when a node is due sooner: with a period
// of 0.1 s at time 10.0, a node due at 10.04 gives 0.04 and one due at 12 gives 0.1.
void YpTimerQueue::rearm() {
    if (!callbackRegistered_) return;
    const double now = clockTime(mediaManager_->getClock()).getSeconds();
    const double next = nextDue_.getSeconds();
    const double interval = now + periodSeconds() > next ? next - now : periodSeconds();
    mediaManager_->getClock()->setInterval(callback_, MvTime(interval));
}

// Keeps waiting_ sorted by due time, with nextDue_ equal to its front. A node already waiting is
// taken out and placed anew, so a changed due time takes effect. One whose time has passed joins
// due_ for the next advance.
void YpTimerQueue::schedule(YpTimeDependent* node) {
    if (!node) return;
    Locked lock(mutex_);
    if (stopped_) return;
    const YpTime due = node->getDueTime();
    if (due < current_) {
        if (std::find(due_.begin(), due_.end(), node) == due_.end()) due_.push_back(node);
        return;
    }
    auto it = std::find(waiting_.begin(), waiting_.end(), node);
    if (it != waiting_.end()) {
        waiting_.erase(it);
        recomputeNextDue();
    }
    if (due <= nextDue_) {
        waiting_.insert(waiting_.begin(), node);
        nextDue_ = due;
        return;
    }
    // The front is known to be earlier, so the search starts at the second place. On equal times
    // the newcomer goes first: adding 5 to 3, 5, 8 puts it before the old 5.
    auto place = waiting_.begin() + (waiting_.empty() ? 0 : 1);
    while (place != waiting_.end() && (*place)->getDueTime() < due) ++place;
    waiting_.insert(place, node);
}

void YpTimerQueue::unschedule(YpTimeDependent* node) {
    Locked lock(mutex_);
    auto it = std::find(due_.begin(), due_.end(), node);
    if (it != due_.end()) {
        due_.erase(it);
        return;
    }
    it = std::find(waiting_.begin(), waiting_.end(), node);
    if (it != waiting_.end()) {
        waiting_.erase(it);
        recomputeNextDue();
    }
}

void YpTimerQueue::getCurrentTime(YpTime* out) { *out = clockTime(mediaManager_->getClock()); }

// Event time does not go back: with 5 stored, 4 is ignored. A failed exchange reloads seen, so the
// comparison is repeated against the value another thread stored.
void YpTimerQueue::setEventTime(const YpTime& t) {
    uint64_t seen = eventTime_.load();
    while (!(t < unpack(seen)) && !eventTime_.compare_exchange_weak(seen, pack(t))) {}
}

YpTime YpTimerQueue::eventTime() const { return unpack(eventTime_.load()); }

YpTime YpTimerQueue::currentTime() const {
    Locked lock(mutex_);
    return current_;
}

YpTime YpTimerQueue::nextDueTime() const {
    Locked lock(mutex_);
    return nextDue_;
}

bool YpTimerQueue::isScheduled(YpTimeDependent* node) const {
    Locked lock(mutex_);
    return std::find(due_.begin(), due_.end(), node) != due_.end() ||
           std::find(waiting_.begin(), waiting_.end(), node) != waiting_.end();
}

// ---- YpNodeTransaction

YpNodeTransaction::YpNodeTransaction(YpNode* node) : node_(node) {
    if (node_) node_->ref();
}

YpNodeTransaction::~YpNodeTransaction() {
    if (node_) node_->unref();
}

// A null node, or one that is not time dependent, fails the cast and still counts as success.
YpResult YpNodeTransaction::execute() {
    if (auto* timed = dynamic_cast<YpTimeDependent*>(node_)) timed->evaluateOnce();
    return kYpSuccess;
}
