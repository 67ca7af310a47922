#pragma once
// Holds one pending urgent call: a transaction at level 1, which runs before
// everything but level 0, also inside a nested run. Posting while a call is
// pending joins that call. Script nodes, the parser and EXTERNPROTO loading use
// it.

#include <playercore/YpPostCascadeCall.h>

class YpUrgentCall {
public:
    YpUrgentCall() : call_(this) {}
    // Aborts a pending call.
    virtual ~YpUrgentCall() = default;
    YpUrgentCall(const YpUrgentCall&) = delete;
    YpUrgentCall& operator=(const YpUrgentCall&) = delete;

    virtual YpResult run() = 0;

    // kYpScheduled, or kYpSubmitQueued when a call is pending already;
    // kYpFailure without a manager or when it refuses the call.
    YpResult post(YpTransactionManager* manager) { return call_.scheduleAt(manager, 1); }
    bool isPending() const { return call_.isPending(); }

private:
    class Call : public YpPostCascadeCall {
    public:
        explicit Call(YpUrgentCall* owner) : owner_(owner) {}
        YpResult run(int) override { return owner_->run(); }

    private:
        YpUrgentCall* owner_;
    };
    Call call_;
};
