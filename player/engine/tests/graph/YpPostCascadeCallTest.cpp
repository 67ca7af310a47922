/*
 * Checks work that is queued on a transaction manager: calls scheduled from inside a cascade,
 * urgent calls posted from outside, and lists of load requests. A call that is already pending is
 * joined, not queued twice, and one whose owner is destroyed never runs. The tests use drain() to
 * wait for queued work before they read a count, and a Blocker to keep work pending.
 */
#include "../runtime/EngineTestSupport.h"

#include <playercore/YpPostCascadeCall.h>
#include <playercore/YpUrgentCall.h>
#include <playercore/YpUrlRequestList.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

class CountingCall : public YpPostCascadeCall {
public:
    YpResult run(int) override {
        ++runs;
        if (again) {
            // Cleared before scheduling, so the follow-up run does not schedule yet another one.
            again = false;
            rescheduled = scheduleAt(manager, 3);
        }
        return kYpSuccess;
    }
    std::atomic<int> runs{0};
    bool again = false;
    YpResult rescheduled = 0;
    YpTransactionManager* manager = nullptr;
};

class CountingUrgentCall : public YpUrgentCall {
public:
    YpResult run() override {
        ++runs;
        return kYpSuccess;
    }
    std::atomic<int> runs{0};
};

class Requests : public YpUrlRequestList {
public:
    // Aborts here and not in the base destructor, because by then handled and this handle()
    // override would already be gone.
    ~Requests() override { abortAll(); }
    YpResult handle(int a, int, const std::string& url, int, const std::string&) override {
        handled.add(url + ":" + std::to_string(a));
        return kYpSuccess;
    }
    Journal handled;
};

struct Manager : ::testing::Test {
    Manager() : manager(&scene) {
        scene.manager = &manager;
        manager.start(&host);
    }
    ~Manager() override { manager.shutdown(); }
    // Waits until everything queued below level 14 has run.
    void drain() {
        submitFn(manager, 1, 14, [] { return kYpSuccess; });
    }

    TestHost host;
    TestScene scene;
    // Declared last so that it is destroyed first, while the host and scene it points to still
    // exist.
    YpTransactionManager manager;
};

using YpPostCascadeCallTest = Manager;

}  // namespace

TEST_F(YpPostCascadeCallTest, SchedulesWithinOneCascadeRunTheWorkOnce) {
    CountingCall call;
    call.manager = &manager;
    YpResult results[3] = {};
    submitFn(manager, 1, 14, [&] {
        for (YpResult& r : results) r = call.schedule(&manager);
        return kYpSuccess;
    });
    drain();
    EXPECT_EQ(call.runs, 1);
    EXPECT_EQ(results[0], kYpScheduled);
    EXPECT_EQ(results[1], kYpSubmitQueued);
    EXPECT_EQ(results[2], kYpSubmitQueued);

    // The work may schedule the next call: the pending one is cleared first.
    call.again = true;
    submitFn(manager, 1, 14, [&] { return call.schedule(&manager); });
    // The first drain lets the scheduled call run and schedule itself again; the second waits for
    // that one. With the run from the first half this makes three.
    drain();
    drain();
    EXPECT_EQ(call.rescheduled, kYpScheduled);
    EXPECT_EQ(call.runs, 3);
    EXPECT_EQ(call.schedule(nullptr), kYpFailure);
}

TEST_F(YpPostCascadeCallTest, DeletingTheHolderCancelsItsCall) {
    CountingCall* call = new CountingCall;
    submitFn(manager, 1, 14, [&] {
        call->schedule(&manager);
        EXPECT_TRUE(call->isPending());
        delete call;
        return kYpSuccess;
    });
    drain();
    EXPECT_EQ(manager.queuedCount(), 0);
}

TEST_F(YpPostCascadeCallTest, ASecondUrgentPostJoinsThePendingCall) {
    CountingUrgentCall call;
    Blocker blocker(manager);
    // The blocked manager cannot start the call, so the later posts are sure to find it pending.
    EXPECT_EQ(call.post(&manager), kYpScheduled);
    EXPECT_EQ(call.post(&manager), kYpSubmitQueued);
    EXPECT_EQ(call.post(&manager), 0x21000002u);
    blocker.release();
    drain();
    EXPECT_EQ(call.runs, 1);
    EXPECT_FALSE(call.isPending());
}

TEST_F(YpPostCascadeCallTest, LoadRequestsRunInOrderOrAreAbortedWithTheirList) {
    {
        Requests list;
        EXPECT_EQ(list.post(&manager, 1, 0, "a.wrl", 0, ""), kYpScheduled);
        EXPECT_EQ(list.post(&manager, 2, 0, "b.wrl", 0, "_top"), kYpScheduled);
        drain();
        EXPECT_EQ(list.handled.entries(), (std::vector<std::string>{"a.wrl:1", "b.wrl:2"}));
        EXPECT_EQ(list.getNumPending(), 0);
    }
    {
        // Destroyed before the blocked manager gets to them: never handled.
        Blocker blocker(manager);
        // Declared after the blocker and so destroyed before it, while both requests are still
        // waiting.
        Requests list;
        list.post(&manager, 1, 0, "c.wrl", 0, "");
        list.post(&manager, 2, 0, "d.wrl", 0, "");
        EXPECT_EQ(list.getNumPending(), 2);
    }
    drain();
    EXPECT_EQ(manager.queuedCount(), 0);
}
