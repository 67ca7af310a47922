/*
 * Runs one piece of work, run(), through a transaction manager, with at most one request waiting
 * at a time. scheduleAt() submits a Call that points back to its holder, execute() clears pending_
 * before it calls run(), and the destructor aborts a Call that is still waiting. Both threads'
 * views of pending_ meet under mutex_.
 */
#include <playercore/YpPostCascadeCall.h>

#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

class YpPostCascadeCall::Call : public YpTransaction {
public:
    explicit Call(YpPostCascadeCall* holder) : holder_(holder) {}
    YpResult execute() override {
        YpPostCascadeCall* holder;
        {
            std::lock_guard<std::mutex> lock(holder_->mutex_);
            holder = holder_;
            holder->pending_ = nullptr;
        }
        // The holder's reference goes now (the queue keeps its own while this
        // runs), so that the work may schedule anew.
        unref();
        return holder->run(getState());
    }
    void release() { unref(); }

private:
    YpPostCascadeCall* holder_;
};

YpPostCascadeCall::YpPostCascadeCall() = default;

YpPostCascadeCall::~YpPostCascadeCall() {
    Call* call;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        call = pending_;
        pending_ = nullptr;
    }
    if (!call) return;
    manager_->abort(call);
    call->release();
}

bool YpPostCascadeCall::isPending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_ != nullptr;
}

YpResult YpPostCascadeCall::scheduleAt(YpTransactionManager* manager, int level) {
    if (!manager) return kYpFailure;
    Call* call;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A request made while one is waiting joins it: nothing new is submitted.
        if (pending_) return kYpSubmitQueued;
        call = new Call(this);
        call->ref();  // the holder's reference
        pending_ = call;
        manager_ = manager;
    }
    const YpResult r = manager->submit(call, 0, level);
    if (ypFailed(r)) {
        std::lock_guard<std::mutex> lock(mutex_);
        // If pending_ no longer names this Call, whoever cleared it releases the holder's
        // reference, so it must not be released again here.
        if (pending_ == call) {
            pending_ = nullptr;
            call->release();
        }
        return kYpFailure;
    }
    return kYpScheduled;
}
