#pragma once
// Test stand-ins for a scene: a host that makes plain threads and a scene
// manager whose times come from a scene clock when one is attached.

#include <playercore/YpExecutionContext.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpNode.h>
#include <playercore/YpTimerQueue.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TestHost : public YpHostServices {
public:
    KqrThread* createThread(KqrThread::Entry entry, void* argument, int, int, int) override {
        return refuse ? nullptr : new KqrThread(entry, argument);
    }
    bool refuse = false;
};

class TestScene : public YpExecutionContext {
public:
    YpTime getCurrentTime() override { return clock ? clock->currentTime() : YpTime(); }
    YpTime getEventTime() override {
        if (clock) return clock->eventTime();
        std::lock_guard<std::mutex> lock(mutex);
        return eventTime;
    }
    void setEventTime(const YpTime& t) override {
        if (clock) return clock->setEventTime(t);
        std::lock_guard<std::mutex> lock(mutex);
        if (!(t < eventTime)) eventTime = t;
    }
    void setEventTimeToClock() override { setEventTime(getClockTime()); }
    YpTime getClockTime() override {
        if (!clock) return clockTime;
        YpTime t;
        clock->getCurrentTime(&t);
        return t;
    }
    YpTransactionManager* getTransactionManager() override { return manager; }
    bool isFrameRequested() override { return frameRequested; }
    YpNode* getWorldRoot() override { return root; }

    std::mutex mutex;
    YpTime eventTime;
    YpTime clockTime;
    YpTimerQueue* clock = nullptr;
    YpTransactionManager* manager = nullptr;
    std::atomic<bool> frameRequested{false};
    YpNode* root = nullptr;
};

// An ordered record of what ran, shared between threads.
class Journal {
public:
    void add(const std::string& entry) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(entry);
    }
    std::vector<std::string> entries() {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> entries_;
};

// Runs a function; answers its result code.
class FnTransaction : public YpTransaction {
public:
    explicit FnTransaction(std::function<YpResult()> fn) : fn_(std::move(fn)) {}
    YpResult execute() override { return fn_(); }

private:
    std::function<YpResult()> fn_;
};

// Submits a transaction made for one call, keeping a reference while it runs.
inline YpResult submitFn(YpTransactionManager& manager, int wait, int level,
                         std::function<YpResult()> fn) {
    auto* t = new FnTransaction(std::move(fn));
    t->ref();
    const YpResult r = manager.submit(t, wait, level);
    t->unref();
    return r;
}

// Holds the manager thread inside a transaction until released. The state is
// shared: the transaction may still be waking up when the blocker goes.
class Blocker {
public:
    explicit Blocker(YpTransactionManager& manager) : state_(std::make_shared<State>()) {
        submitFn(manager, 0, 14, [state = state_] {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->started = true;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
            return kYpSuccess;
        });
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->changed.wait(lock, [this] { return state_->started; });
    }
    ~Blocker() { release(); }
    void release() {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool started = false;
        bool released = false;
    };
    std::shared_ptr<State> state_;
};
