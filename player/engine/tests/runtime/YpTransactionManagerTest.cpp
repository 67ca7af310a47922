/*
 * Checks a manager that runs queued transactions on its own thread, lowest level first. The
 * fixture starts the manager; a test then usually holds it up with a Blocker, fills the queue in a
 * known order, lets go and drains. Transactions write their names into a journal, so the order of
 * its entries is the order of execution. Submits that wait block their caller, so tests make them
 * from a second thread whenever the manager is held up. The same fixture covers aborts, shutdown,
 * nested runs, exceptions and calls posted by a source object.
 */
#include "EngineTestSupport.h"

#include <playercore/YpTransactionSource.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

using Entries = std::vector<std::string>;

class YpTransactionManagerTest : public ::testing::Test {
protected:
    // The scene and the manager point at each other, and both links are in place before start,
    // because transactions may run from then on.
    YpTransactionManagerTest() : manager(&scene) {
        scene.manager = &manager;
        EXPECT_EQ(manager.start(&host), kYpOk);
    }
    // The destructor body runs before any member is destroyed, so the manager is stopped while the
    // journal, scene and host still exist. Some tests have already stopped it by then, so stop has
    // to accept a second call.
    ~YpTransactionManagerTest() override { manager.stop(); }

    // Submits a transaction that records its name.
    YpResult record(const std::string& name, int level, int wait = 0,
                    YpResult result = kYpSuccess) {
        // With wait 0 the submit returns before the lambda runs, so name and result are captured
        // by copy; a reference to name could outlive the caller's string.
        return submitFn(manager, wait, level, [this, name, result] {
            journal.add(name);
            return result;
        });
    }
    // Returns once everything queued below level 15 has run.
    void drain() {
        // Equal levels run in the order of submission, so a waiting submit at 14 returns only
        // after the level 14 work queued before it and everything lower.
        EXPECT_EQ(submitFn(manager, 1, 14, [] { return kYpSuccess; }), kYpSubmitRun);
    }

    // The manager is given the address of the scene and runs on the host, so both are declared
    // before it and destroyed after it.
    TestHost host;
    TestScene scene;
    YpTransactionManager manager;
    Journal journal;
};

TEST_F(YpTransactionManagerTest, LowerLevelsRunFirst) {
    {
        // While the blocker holds the manager nothing is taken from the queue, so all four submits
        // are sorted together. Without it "14" could run as soon as it arrived.
        Blocker busy(manager);
        EXPECT_EQ(record("14", 14), kYpSubmitQueued);
        EXPECT_EQ(record("3", 3), kYpSubmitQueued);
        EXPECT_EQ(record("14b", 14), kYpSubmitQueued);
        EXPECT_EQ(record("0", 0), kYpSubmitQueued);
    }
    drain();
    // Submitted as 14, 3, 14b, 0: the levels are sorted, and the two at level 14 keep their order
    // of submission.
    EXPECT_EQ(journal.entries(), (Entries{"0", "3", "14", "14b"}));
    EXPECT_EQ(manager.queuedCount(), 0);
}

TEST_F(YpTransactionManagerTest, DeferredLevelsRunAfterTheCascadeThroughTheTick) {
    {
        Blocker busy(manager);
        record("12", 12);
        record("9", 9);
        record("7", 7);
        record("3", 3);
        record("5", 5);
        record("14", 14);
        // Levels 7, 9 and 12 are not counted up to 6; the three of them share a single tick there
        // instead of adding one each.
        EXPECT_EQ(manager.queuedCount(6), 3) << "levels 3, 5 and one tick at 6";
    }
    drain();
    // The tick moves levels 7-12 behind level 5, level by level.
    EXPECT_EQ(journal.entries(), (Entries{"3", "5", "7", "9", "12", "14"}));
    // A deferred transaction queued by deferred work waits for the next round.
    submitFn(manager, 1, 14, [this] {
        record("8 from 14", 8);
        // "8" is submitted first, but level 3 runs before the tick at 6. It adds "10" in time for
        // that tick, so 8 and 10 then follow in level order.
        submitFn(manager, 0, 3, [this] {
            journal.add("3 from 14");
            record("10 from 3", 10);
            return kYpSuccess;
        });
        return kYpSuccess;
    });
    drain();
    const Entries all = journal.entries();
    // The first six entries belong to the round above.
    EXPECT_EQ(Entries(all.begin() + 6, all.end()),
              (Entries{"3 from 14", "8 from 14", "10 from 3"}));
    EXPECT_EQ(manager.queuedCount(), 0) << "no tick is left behind";
}

// A waiting submit made from inside a transaction cannot wait for the manager thread, since it is
// on that thread. It runs inline instead, which is why "inner" is recorded before "outer". Failure
// is reported differently here: a wait from another thread would return kYpErrFailed.
TEST_F(YpTransactionManagerTest, WaitingOnTheManagerThreadRunsAtOnce) {
    YpResult inner = 0;
    bool calledBack = false;
    auto callback = [](void* flag) { *static_cast<bool*>(flag) = true; };
    submitFn(manager, 1, 14, [&] {
        auto* failing = new FnTransaction([this] {
            journal.add("inner");
            return kYpFailure;
        });
        // The test's own reference keeps the transaction alive until submit has returned, whatever
        // references the manager drops in between.
        failing->ref();
        inner = manager.submit(failing, 1, 14, callback, &calledBack);
        failing->unref();
        journal.add("outer");
        EXPECT_EQ(manager.isManagerThread(), 1);
        return kYpSuccess;
    });
    EXPECT_EQ(inner, kYpSubmitRun) << "reported as run even though it failed";
    EXPECT_TRUE(calledBack);
    EXPECT_EQ(journal.entries(), (Entries{"inner", "outer"}));
    EXPECT_EQ(manager.isManagerThread(), 0);
}

// A failed transaction and a refused level give the same code. Only the journal tells them apart:
// "bad" ran, while "bad level" at 16 never did.
TEST_F(YpTransactionManagerTest, ResultsOfWaitingSubmits) {
    EXPECT_EQ(record("ok", 14, 1), kYpSubmitRun);
    EXPECT_EQ(record("bad", 14, 1, kYpFailure), kYpErrFailed);
    EXPECT_EQ(record("bad level", 16, 1), kYpErrFailed);
    EXPECT_EQ(journal.entries(), (Entries{"ok", "bad"}));
}

TEST_F(YpTransactionManagerTest, AbortOfAQueuedTransaction) {
    auto* queued = new FnTransaction([this] {
        journal.add("aborted one ran");
        return kYpSuccess;
    });
    queued->ref();
    YpResult waiterResult = 0;
    {
        Blocker busy(manager);
        // The waiting submit blocks its caller, so it needs its own thread. The loop after it
        // holds the test back until the transaction is really in the queue, as an earlier abort
        // would not find it there.
        std::thread waiter([&] { waiterResult = manager.submit(queued, 1, 14); });
        while (manager.queuedCount() < 1) std::this_thread::yield();
        EXPECT_EQ(manager.abort(queued), kYpAbortRemoved);
        // The join happens while the blocker still holds the manager, so it is the abort itself
        // that wakes the waiter, not the queue moving on.
        waiter.join();
    }
    EXPECT_EQ(waiterResult, kYpErrAborted);
    // The state can be read here only because the test still holds its reference.
    EXPECT_EQ(queued->getState(), YpTransaction::kAborted);
    EXPECT_EQ(manager.abort(queued), kYpErrNotQueued);
    drain();
    EXPECT_TRUE(journal.entries().empty());
    queued->unref();

    auto* done = new FnTransaction([] { return kYpSuccess; });
    done->ref();
    manager.submit(done, 1, 14);
    EXPECT_EQ(manager.abort(done), kYpErrAlreadyRun);
    done->unref();
    // The lambda captures the pointer variable by reference and reads it when it runs, which is
    // after the assignment. A transaction that is already running is no longer queued, so abort
    // returns kYpErrNotQueued, the lambda turns that into success and submit reports kYpSubmitRun.
    FnTransaction* running = new FnTransaction(
        [&] { return manager.abort(running) == kYpErrNotQueued ? kYpSuccess : kYpFailure; });
    running->ref();
    EXPECT_EQ(manager.submit(running, 1, 14), kYpSubmitRun)
        << "aborting itself is refused, not a deadlock";
    running->unref();
    auto* failed = new FnTransaction([] { return kYpFailure; });
    failed->ref();
    manager.submit(failed, 1, 14);
    EXPECT_EQ(manager.abort(failed), kYpErrFailed);
    failed->unref();
}

TEST_F(YpTransactionManagerTest, ShutdownRunsWhatIsQueuedThenRefuses) {
    Blocker busy(manager);
    for (int level : {0, 3, 9, 13, 14}) record(std::to_string(level), level);
    // Shutdown waits for the queue, which cannot move until this thread releases the blocker, so
    // calling it here directly would hang. The blocker is released only once the stop is queued
    // too; of the five levels only 9 needs a tick, which makes seven.
    std::thread stopper([this] { EXPECT_EQ(manager.shutdown(), kYpOk); });
    while (manager.queuedCount() < 7) std::this_thread::yield();  // five, a tick and the stop
    busy.release();
    stopper.join();
    EXPECT_EQ(journal.entries(), (Entries{"0", "3", "9", "13", "14"}));
    EXPECT_FALSE(manager.isRunning());
    bool calledBack = false;
    auto* late = new FnTransaction([] { return kYpSuccess; });
    late->ref();
    // A refused submit still calls the callback but leaves the transaction in its new state,
    // neither run nor aborted.
    EXPECT_EQ(manager.submit(
                  late, 1, 14, [](void* f) { *static_cast<bool*>(f) = true; }, &calledBack),
              kYpErrNotRunning);
    EXPECT_TRUE(calledBack) << "a waiting submitter can still release its locks";
    EXPECT_EQ(late->getState(), YpTransaction::kNew);
    EXPECT_EQ(manager.abort(late), kYpErrNotRunning);
    late->unref();
    EXPECT_EQ(manager.shutdown(), kYpErrNotRunning);
    EXPECT_EQ(manager.start(&host), kYpOk) << "a stopped manager starts again";
    EXPECT_EQ(record("again", 14, 1), kYpSubmitRun);
}

// Starting fails in three ways: the manager already runs, the host refuses a thread, or there is
// no host. After a refusal the manager counts as not running and turns submits away.
TEST_F(YpTransactionManagerTest, StartingNeedsAThreadFromTheHost) {
    EXPECT_EQ(manager.start(&host), kYpErrRunning);
    TestHost refusing;
    refusing.refuse = true;
    YpTransactionManager other(&scene);
    EXPECT_EQ(other.start(&refusing), kYpErrFailed);
    EXPECT_FALSE(other.isRunning());
    EXPECT_EQ(submitFn(other, 0, 14, [] { return kYpSuccess; }), kYpErrNotRunning);
    EXPECT_EQ(other.start(nullptr), kYpErrFailed);
}

TEST_F(YpTransactionManagerTest, TimeStampsBecomeTheEventTime) {
    scene.setEventTime(YpTime(0, 500000000));
    // Both are written on the manager thread through references; the drain below makes sure that
    // has happened before they are read.
    YpTime seen14, seen3;
    {
        Blocker busy(manager);  // stamped with clock time 0: the event time stays
        // The clock moves only after the blocker was submitted, so just the two later transactions
        // could pick up the new time. Level 3 runs first and reads the event time before level 14
        // replaces it.
        scene.clockTime = YpTime(1, 0);
        submitFn(manager, 0, 14, [&] {
            seen14 = scene.getEventTime();
            return kYpSuccess;
        });
        submitFn(manager, 0, 3, [&] {
            seen3 = scene.getEventTime();
            return kYpSuccess;
        });
    }
    drain();
    EXPECT_EQ(seen3, YpTime(0, 500000000)) << "cascade levels are stamped with the event time";
    EXPECT_EQ(seen14, YpTime(1, 0)) << "level 14 is stamped with the clock";
}

TEST_F(YpTransactionManagerTest, NestedRunServesOnlyLevelsZeroAndOne) {
    YpResult nested = 0;
    // With no nested run pending there is no flag to clear, and the call reports failure.
    EXPECT_EQ(manager.clearPendingFlag(), kYpFailure);
    submitFn(manager, 1, 14, [&] {
        journal.add("outer begins");
        // From another thread: work at level 14 and the sub-load at level 1.
        std::thread other([this] {
            record("14 during nested", 14);
            record("9 during nested", 9);
            submitFn(manager, 0, 1, [this] {
                journal.add("level 1");
                // Clearing the flag is what lets runNested return once this transaction is done.
                EXPECT_EQ(manager.clearPendingFlag(), kYpSuccess);
                return kYpSuccess;
            });
        });
        // The manager thread is inside the outer transaction, so only this call can serve level 1,
        // whether the other thread queued it before or after this point. Levels 9 and 14 stay
        // queued until the outer one ends, then run by level although 14 was submitted first.
        nested = manager.runNested();
        other.join();
        journal.add("outer ends");
        return kYpSuccess;
    });
    drain();
    EXPECT_EQ(nested, kYpSuccess);
    EXPECT_EQ(journal.entries(), (Entries{"outer begins", "level 1", "outer ends",
                                          "9 during nested", "14 during nested"}));
    EXPECT_EQ(manager.runNested(), kYpErrFailed) << "only on the manager thread";
}

TEST_F(YpTransactionManagerTest, AnExceptionEndsTheManagerAndReleasesWaiters) {
    YpResult thrower = 0, queued = 0;
    {
        Blocker busy(manager);
        // The lambda needs its written return type, as a body that only throws would be deduced as
        // void. Level 3 runs before level 14, so the exception ends the manager while "never" is
        // still queued: the thrower's waiter gets kYpErrFailed and the other kYpErrAborted.
        std::thread a(
            [&] { thrower = submitFn(manager, 1, 3, []() -> YpResult { throw uint32_t(1011); }); });
        std::thread b([&] { queued = record("never", 14, 1); });
        while (manager.queuedCount() < 2) std::this_thread::yield();
        busy.release();
        a.join();
        b.join();
    }
    EXPECT_EQ(thrower, kYpErrFailed);
    EXPECT_EQ(queued, kYpErrAborted);
    EXPECT_TRUE(journal.entries().empty());
    EXPECT_EQ(record("after", 14), kYpErrNotRunning);
    EXPECT_EQ(manager.stop(), kYpOk);
}

// A source that records each argument it is called with. A return of 0 marks the call as failed,
// which only argument 99 gets, so submitCall with 99 and a wait yields kYpErrFailed.
class Counter : public YpTransactionSource {
public:
    int handleCall(uint32_t argument) override {
        calls.add(std::to_string(argument));
        return argument != 99;
    }
    Journal calls;
};

TEST_F(YpTransactionManagerTest, SourcesPostCallsAndAbortTheOutstandingOnes) {
    Counter source;
    EXPECT_EQ(source.submitCall(&manager, 1, 1), kYpSubmitRun);
    EXPECT_EQ(source.submitCall(&manager, 99, 1), kYpErrFailed);
    {
        Blocker busy(manager);
        EXPECT_EQ(source.submitCall(&manager, 2, 0), kYpSubmitQueued);
        EXPECT_EQ(source.submitCall(&manager, 3, 0), kYpSubmitQueued);
        // Calls 1 and 99 have finished and no longer count; only the two held back by the blocker
        // are outstanding.
        EXPECT_EQ(source.outstandingCount(), 2);
        EXPECT_EQ(source.abortAll(), kYpSuccess);
        EXPECT_EQ(source.outstandingCount(), 0);
    }
    drain();
    EXPECT_EQ(source.calls.entries(), (Entries{"1", "99"}));
    manager.stop();
    EXPECT_EQ(source.submitCall(&manager, 4, 0), kYpErrNotRunning);
    // This second submit would hang if the refused one before it had kept the lock.
    EXPECT_EQ(source.submitCall(&manager, 5, 1), kYpErrNotRunning)
        << "the source's lock is released";
    EXPECT_EQ(source.abortAll(), kYpSuccess) << "a stopped manager counts as aborted";
}

}  // namespace
