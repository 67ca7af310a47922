#pragma once
// A transaction that runs one function: the world area posts small pieces of
// work to a scene's Transaction Manager with it.

#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <functional>

class WorldCall : public YpTransaction {
public:
    explicit WorldCall(std::function<void()> fn) : fn_(std::move(fn)) {}
    YpResult execute() override {
        fn_();
        return kYpSuccess;
    }

    // Submits fn at the level (waiting when asked); the manager's answer,
    // kYpErrNotRunning without a manager.
    static YpResult submit(YpTransactionManager* manager, int wait, int level,
                           std::function<void()> fn) {
        if (!manager) return kYpErrNotRunning;
        auto* t = new WorldCall(std::move(fn));
        t->ref();
        const YpResult r = manager->submit(t, wait, level);
        t->unref();
        return r;
    }

private:
    std::function<void()> fn_;
};
