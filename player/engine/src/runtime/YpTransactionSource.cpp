#include <playercore/YpTransactionSource.h>

#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <portthread/KqrMutex.h>

#include <algorithm>

// One posted call of a source.
class YpCallTransaction : public YpTransaction {
public:
    YpCallTransaction(YpTransactionManager* manager, YpTransactionSource* source, uint32_t argument)
        : manager_(manager), source_(source), argument_(argument) {}

    YpResult execute() override {
        source_->mutex_->lock();
        auto& list = source_->outstanding_;
        auto it = std::find(list.begin(), list.end(), this);
        const bool listed = it != list.end();
        if (listed) list.erase(it);
        source_->mutex_->unlock();
        if (listed) unref();  // the list's reference; the queue still holds one
        return source_->handleCall(argument_) ? kYpSuccess : kYpFailure;
    }

    YpTransactionManager* manager() const { return manager_; }

private:
    YpTransactionManager* manager_;
    YpTransactionSource* source_;
    uint32_t argument_;
};

YpTransactionSource::YpTransactionSource() : mutex_(KqrMutex::create()) {}

YpTransactionSource::~YpTransactionSource() {
    abortAll();
    delete mutex_;
}

void YpTransactionSource::unlockSource(void* source) {
    static_cast<YpTransactionSource*>(source)->mutex_->unlock();
}

YpResult YpTransactionSource::submitCall(YpTransactionManager* manager, uint32_t argument,
                                         int wait) {
    if (!manager) return kYpErrNotRunning;
    auto* call = new YpCallTransaction(manager, this, argument);
    call->ref();  // the outstanding list's reference
    mutex_->lock();
    outstanding_.push_back(call);
    // Held until the call is queued (or, when waiting, until just before the
    // submitter blocks).
    const YpResult result = manager->submit(call, wait, 14, wait ? unlockSource : nullptr, this);
    if (!wait) mutex_->unlock();
    return result;
}

YpResult YpTransactionSource::abortAll() {
    // Taken out first: aborting a call that runs now waits for it, and it
    // needs the mutex to leave the list.
    mutex_->lock();
    std::vector<YpCallTransaction*> calls;
    calls.swap(outstanding_);
    mutex_->unlock();
    YpResult result = kYpSuccess;
    for (YpCallTransaction* call : calls) {
        const YpResult r = call->manager()->abort(call);
        if (ypFailed(r) && r != kYpErrNotRunning) result = kYpFailure;
        call->unref();
    }
    return result;
}

int YpTransactionSource::outstandingCount() {
    mutex_->lock();
    const int n = static_cast<int>(outstanding_.size());
    mutex_->unlock();
    return n;
}
