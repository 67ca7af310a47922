#pragma once
// Lets a node put off work until the running event cascade has finished: the
// work runs later as its own transaction on the scene's Transaction Manager.
// At most one call per holder is pending, however often it is scheduled.

#include <playercore/YpResult.h>

#include <mutex>

class YpTransaction;
class YpTransactionManager;

class YpPostCascadeCall {
public:
    YpPostCascadeCall();
    // Aborts a pending call: its work never runs.
    virtual ~YpPostCascadeCall();
    YpPostCascadeCall(const YpPostCascadeCall&) = delete;
    YpPostCascadeCall& operator=(const YpPostCascadeCall&) = delete;

    // The work; its result is the transaction's (node classes answer
    // kYpSuccess).
    virtual YpResult run(int state) = 0;

    // scheduleAt(manager, 3).
    YpResult schedule(YpTransactionManager* manager) { return scheduleAt(manager, 3); }
    // kYpScheduled when a call was submitted at the level, kYpSubmitQueued
    // when one is pending already; kYpFailure without a manager or when the
    // manager refuses it.
    YpResult scheduleAt(YpTransactionManager* manager, int level);
    bool isPending() const;

private:
    class Call;
    mutable std::mutex mutex_;  // guards pending_ against an abort from another thread
    Call* pending_ = nullptr;
    YpTransactionManager* manager_ = nullptr;
};

// A post-cascade call whose work is a member function of its owner (a node
// keeps one as a member).
template <class Owner>
class YpPostCascadeMember : public YpPostCascadeCall {
public:
    using Work = YpResult (Owner::*)();
    YpPostCascadeMember(Owner* owner, Work work) : owner_(owner), work_(work) {}
    YpResult run(int) override { return (owner_->*work_)(); }

private:
    Owner* owner_;
    Work work_;
};
