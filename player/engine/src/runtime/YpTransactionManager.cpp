/*
 * Queues transactions by level and runs them one at a time on the manager thread. submit() stamps
 * a transaction, queues it with a reference and may block on its gate; run() dequeues it, passes
 * the stamp to the owner as event time, executes it and calls finish(), which opens the gate.
 * pcLock_ guards the queue, and the units given on release match the elements added or removed.
 * start() has to come before submit(), shutdown() ends the loop through a stop transaction, and
 * flush() aborts what is left.
 */
#include <playercore/YpTransactionManager.h>

#include <playercore/YpExecutionContext.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpTransaction.h>

#include <portthread/KqrGateLock.h>
#include <portthread/KqrSyncLock.h>
#include <portthread/KqrThreadManager.h>

#include <algorithm>
#include <new>

namespace {

// Lower levels run first, so the tick at 6 runs before the levels it promotes but after the level
// they move to. A submission at 9 also queues a tick; that moves it to 5 and queues another tick,
// which runs after it, finds nothing to move and ends the rounds.
constexpr int kTickLevel = 6;
constexpr int kPromotedLevel = 5;
constexpr int kFirstDeferred = 7;
constexpr int kLastDeferred = 12;
constexpr int kOutsideLevel = 14;
constexpr int kNestedLimit = 1;

KqrThreadManager* threads() { return KqrThreadManager::getThreadManager(); }

}  // namespace

// Promotes the deferred levels and queues the next tick while work remains,
// so deferred work runs after the cascade in progress, in rounds.
class YpTickTransaction : public YpTransaction {
public:
    explicit YpTickTransaction(YpTransactionManager* manager) : manager_(manager) {}
    YpResult execute() override {
        manager_->tickDone(manager_->promoteDeferred() > 0);
        return kYpOk;
    }

private:
    YpTransactionManager* manager_;
};

// Clears the running flag: queued at the last level, everything below runs first.
class YpStopTransaction : public YpTransaction {
public:
    explicit YpStopTransaction(YpTransactionManager* manager) : manager_(manager) {}
    YpResult execute() override {
        manager_->running_ = false;
        return kYpOk;
    }

private:
    YpTransactionManager* manager_;
};

YpTransactionManager::YpTransactionManager(YpExecutionContext* owner)
    : queue_(kLevels), owner_(owner), syncLock_(KqrSyncLock::create()) {}

YpTransactionManager::~YpTransactionManager() {
    stop();
    flush();
    delete syncLock_;
}

YpResult YpTransactionManager::start(YpHostServices* threadCreator) {
    if (thread_) return kYpErrRunning;
    // Set before the thread starts, since run() leaves its loop as soon as it sees the flag
    // cleared.
    running_ = true;
    KqrThread* thread =
        threadCreator ? threadCreator->createThread(threadEntry, this, 3, 1, 3) : nullptr;
    if (!thread) {
        // Without a thread nothing would ever run what is queued.
        running_ = false;
        return kYpErrFailed;
    }
    {
        std::lock_guard<std::mutex> lock(threadsMutex_);
        if (std::find(managerThreads_.begin(), managerThreads_.end(), thread) ==
            managerThreads_.end()) {
            managerThreads_.push_back(thread);
        }
    }
    thread_ = thread;
    if (!thread->start()) {
        running_ = false;
        {
            std::lock_guard<std::mutex> lock(threadsMutex_);
            managerThreads_.erase(
                std::remove(managerThreads_.begin(), managerThreads_.end(), thread),
                managerThreads_.end());
        }
        threads()->destroyThread(thread);
        thread_ = nullptr;
        return kYpErrFailed;
    }
    return kYpOk;
}

// The caller holds pcLock_ and must count one more unit on release when this returns true. If the
// allocation fails, tickPending_ stays false and a later deferred submission tries again.
bool YpTransactionManager::queueTickLocked(const YpTime& stamp) {
    if (tickPending_) return false;
    auto* tick = new (std::nothrow) YpTickTransaction(this);
    if (!tick) return false;
    tick->ref();  // the queue's reference
    tick->gate_ = KqrGateLock::create();
    tick->state_ = YpTransaction::kQueued;
    tick->stamp_ = stamp;
    queue_.enqueue(tick, kTickLevel);
    tickPending_ = true;
    return true;
}

void YpTransactionManager::tickDone(bool moved) {
    const YpTime stamp = owner_ ? owner_->getEventTime() : YpTime();
    pcLock_.claimProducerLock();
    // Cleared under the lock that deferred submits take, so a transaction
    // deferred while this tick ran always finds a tick queued after it.
    tickPending_ = false;
    const bool queued = moved && queueTickLocked(stamp);
    pcLock_.releaseProducerLock(queued ? 1 : 0);
}

// With wait set, the callback runs exactly once on each path, before blocking or executing here.
// submitCall() relies on that to unlock its mutex, which the call itself needs when it runs.
// Without wait the callback is not used, and the result may still be kYpSubmitRun if the manager
// thread was quick.
YpResult YpTransactionManager::submit(YpTransaction* transaction, int wait, int level,
                                      SubmitCallback callback, void* data) {
    if (!running_ || !transaction) {
        if (wait && callback) callback(data);
        return kYpErrNotRunning;
    }
    if (level == kLastLevel) level = kLevels - 1;
    // Keeps the transaction alive until its state is read at the end, as the manager thread may
    // run it and drop the queue's reference before then.
    transaction->ref();  // the submitter's reference for this call

    // The manager thread would block on a gate it has to open itself, so it executes the
    // transaction in place and bypasses the queue.
    if (wait && isManagerThread()) {
        if (callback) callback(data);
        transaction->execute();
        transaction->state_ = YpTransaction::kDone;
        transaction->unref();
        return kYpSubmitRun;
    }

    if (level < 0 || level >= kLevels ||
        transaction->getQueueLevel() != VbPriorityQueueElement::kNotQueued) {
        if (wait && callback) callback(data);
        transaction->unref();
        return kYpErrFailed;
    }
    // Stamped before the queue lock is taken: the clock has locks of its own.
    const YpTime stamp = !owner_                  ? YpTime()
                         : level == kOutsideLevel ? owner_->getClockTime()
                                                  : owner_->getEventTime();
    // A resubmitted transaction has an open gate from its last run; unless closed, it would let a
    // waiter through at once.
    if (transaction->gate_) {
        transaction->gate_->close();
    } else {
        transaction->gate_ = KqrGateLock::create();
    }
    transaction->state_ = YpTransaction::kQueued;
    transaction->ref();  // the queue's reference
    pcLock_.claimProducerLock();
    transaction->stamp_ = stamp;
    queue_.enqueue(transaction, level);
    uint32_t units = 1;
    if (level >= kFirstDeferred && level <= kLastDeferred && queueTickLocked(stamp)) ++units;
    pcLock_.releaseProducerLock(units);

    if (wait) {
        if (callback) callback(data);
        if (transaction->gate_) transaction->gate_->wait(-1);
    }
    const int state = transaction->getState();
    transaction->unref();
    switch (state) {
        case YpTransaction::kQueued: return kYpSubmitQueued;
        case YpTransaction::kDone: return kYpSubmitRun;
        case YpTransaction::kAborted: return kYpErrAborted;
        default: return kYpErrFailed;
    }
}

// The state is set before the gate opens, so a woken waiter reads the outcome. unref() comes last
// because it may delete the transaction together with its gate.
void YpTransactionManager::finish(YpTransaction* transaction, int state) {
    transaction->state_ = state;
    if (transaction->gate_) transaction->gate_->open();
    transaction->unref();  // the queue's reference
}

YpResult YpTransactionManager::run() {
    // Entered from runNested(), which raises pending_ first, the loop takes just levels 0 and 1
    // and ends when clearPendingFlag() lowers the flag. The thread's own run takes all levels
    // until running_ falls.
    const bool nestedRun = pending_;
    const int limit = nestedRun ? kNestedLimit : kLastLevel;
    while (running_) {
        if (nested_ && !pending_) break;
        YpTransaction* transaction;
        if (nestedRun) {
            // The flags are tested again under this lock before sleeping. clearPendingFlag()
            // changes pending_ before it takes the lock, so its signal does not fall between the
            // test and the wait.
            pcLock_.claimConsumerLock(0);
            if (queue_.count(kNestedLimit) == 0) {
                // Sleep until something is queued or the flag changes,
                // rather than spinning past queued work of other levels.
                if (pending_ && running_) pcLock_.waitForSignal();
                pcLock_.releaseLockNoSignal();
                continue;
            }
        } else {
            pcLock_.claimConsumerLock(1);
        }
        transaction = static_cast<YpTransaction*>(queue_.dequeue(limit));
        // Set under the same lock as the removal, so abort() does not meet a transaction that is
        // neither queued nor current yet.
        current_ = transaction;
        pcLock_.releaseConsumerLock(transaction ? 1 : 0);
        if (!transaction) continue;

        // Work submitted during execute() at levels other than 14 is stamped with the owner's
        // event time, so a cascade can keep the time of the transaction that set it off.
        if (owner_) owner_->setEventTime(transaction->getTimeStamp());
        YpResult result;
        try {
            result = transaction->execute();
        } catch (...) {
            // Release its waiter before the loop ends.
            current_ = nullptr;
            finish(transaction, YpTransaction::kFailed);
            throw;
        }
        finish(transaction, ypFailed(result) ? YpTransaction::kFailed : YpTransaction::kDone);
        current_ = nullptr;
        if (thread_) threads()->afterTransaction();
    }
    return kYpOk;
}

int YpTransactionManager::threadEntry(void* argument) {
    auto* manager = static_cast<YpTransactionManager*>(argument);
    YpResult result;
    try {
        result = manager->run();
    } catch (...) {
        // Lowered first so that submit() turns new work away; flush() then opens the gates of what
        // was queued.
        manager->running_ = false;
        manager->flush();  // nobody would run what is queued
        result = kYpErrFailed;
    }
    manager->syncLock_->signal();
    return ypFailed(result) ? -1 : 0;
}

// The caller must hold its own reference, since the state is read after the queue's may be gone. A
// queued transaction is removed and its waiters wake; one running on the manager thread is waited
// for by other threads and then reports how it ended.
YpResult YpTransactionManager::abort(YpTransaction* transaction) {
    if (!running_) return kYpErrNotRunning;
    if (!transaction) return kYpErrNotQueued;
    pcLock_.claimConsumerLock(0);
    const bool removed = queue_.remove(transaction);
    pcLock_.releaseConsumerLock(removed ? 1 : 0);
    if (removed) {
        finish(transaction, YpTransaction::kAborted);
        return kYpAbortRemoved;
    }
    if (current_ == transaction) {
        // Waiting for itself would never end.
        if (isManagerThread()) return kYpErrNotQueued;
        if (transaction->gate_) transaction->gate_->wait(-1);
    }
    switch (transaction->getState()) {
        case YpTransaction::kDone: return kYpErrAlreadyRun;
        case YpTransaction::kFailed: return kYpErrFailed;
        default: return kYpErrNotQueued;
    }
}

YpResult YpTransactionManager::shutdown() {
    if (!thread_) return kYpErrNotRunning;
    if (isManagerThread()) return kYpErrFailed;  // it cannot wait for itself
    auto* stopper = new YpStopTransaction(this);
    // If the loop has already ended on an exception, submit() refuses the stopper and this
    // reference lets unref() free it.
    stopper->ref();
    submit(stopper, 0, kLastLevel);
    stopper->unref();
    threads()->join(thread_, -1);
    syncLock_->wait(-1);
    {
        std::lock_guard<std::mutex> lock(threadsMutex_);
        managerThreads_.erase(std::remove(managerThreads_.begin(), managerThreads_.end(), thread_),
                              managerThreads_.end());
    }
    threads()->destroyThread(thread_);
    thread_ = nullptr;
    running_ = false;
    return kYpOk;
}

int YpTransactionManager::flush() {
    std::vector<YpTransaction*> dropped;
    pcLock_.claimConsumerLock(0);
    while (auto* t = static_cast<YpTransaction*>(queue_.dequeue(kLastLevel))) dropped.push_back(t);
    // A queued tick was dropped with the rest; left true, the flag would keep further ticks from
    // being queued.
    tickPending_ = false;
    pcLock_.releaseConsumerLock(static_cast<uint32_t>(dropped.size()));
    for (YpTransaction* t : dropped) finish(t, YpTransaction::kAborted);
    return static_cast<int>(dropped.size());
}

YpResult YpTransactionManager::stop() {
    const YpResult result = shutdown();
    flush();
    return result;
}

int YpTransactionManager::isManagerThread() const {
    std::lock_guard<std::mutex> lock(threadsMutex_);
    for (KqrThread* thread : managerThreads_) {
        if (threads()->isCurrentThread(thread)) return 1;
    }
    return 0;
}

// Works from within a transaction, one level deep at most. The nested loop overwrites current_, so
// the outer transaction is put back for abort() to recognise.
YpResult YpTransactionManager::runNested() {
    if (!isManagerThread() || nested_) return kYpErrFailed;
    YpTransaction* const saved = current_;
    nested_ = true;
    pending_ = true;
    run();
    current_ = saved;
    pcLock_.claimProducerLock();
    pcLock_.releaseProducerLock(0);
    nested_ = false;
    pending_ = false;
    return kYpSuccess;
}

YpResult YpTransactionManager::clearPendingFlag() {
    if (!nested_ || !pending_) return kYpFailure;
    pending_ = false;
    // Wakes a nested loop that sleeps waiting for work.
    pcLock_.claimProducerLock();
    pcLock_.releaseProducerLock(0);
    return kYpSuccess;
}

int YpTransactionManager::promoteDeferred() {
    pcLock_.claimConsumerLock(0);
    const int moved = queue_.mergeLevels(kFirstDeferred, kLastDeferred, kPromotedLevel);
    // Elements only change level, so the unit count stays as it was.
    pcLock_.releaseConsumerLock(0);
    return moved;
}

int YpTransactionManager::queuedCount(int upTo) {
    pcLock_.claimConsumerLock(0);
    const int n = queue_.count(upTo);
    pcLock_.releaseConsumerLock(0);
    return n;
}
