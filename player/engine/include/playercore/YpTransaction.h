#pragma once
// A unit of work for a scene's Transaction Manager: reference counted and
// queued by priority level; the manager runs it on its thread and opens its
// gate when it has run or was aborted. Engine code, the plug-in and the
// bindings derive their own transactions from it.

#include <playercore/YpResult.h>

#include <playerbase/VbPriorityQueue.h>
#include <playerbase/YpRefCount.h>
#include <playerbase/YpTime.h>

#include <atomic>

class KqrGateLock;

class YpTransaction : public YpRefCount, public VbPriorityQueueElement {
public:
    enum State { kNew = 1, kQueued = 2, kDone = 3, kAborted = 4, kFailed = 5 };

    YpTransaction();
    ~YpTransaction() override;

    // The work; a negative (top bit set) result marks the transaction failed.
    virtual YpResult execute() = 0;

    int getState() const { return state_.load(std::memory_order_acquire); }
    // The time it was submitted at; the manager makes it the event time.
    const YpTime& getTimeStamp() const { return stamp_; }

private:
    friend class YpTransactionManager;
    std::atomic<int> state_{kNew};
    KqrGateLock* gate_ = nullptr;
    YpTime stamp_;
};
