/*
 * Checks the order and the times at which a timer queue wakes nodes, both when a test calls
 * advanceTo itself and when the media clock drives it. On the second path step() moves a manual
 * clock, the ticks this causes run on the manager thread, and each woken TimedNode writes its name
 * and time to a journal the test reads. The queue and the manager are given the scene, which
 * points back at both, so the fixture wires them up before the manager starts and detaches the
 * queue before it stops.
 */
#include "EngineTestSupport.h"

#include <mediacore/MvManager.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>

namespace {

using Entries = std::vector<std::string>;

std::string seconds(const YpTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", t.getSeconds());
    return text;
}

// A time-dependent node that records its wake-ups and finishes after a
// given number of them.
class TimedNode : public YpNode, public YpTimeDependent {
public:
    TimedNode(std::string name, double due, Journal* journal, YpTimerQueue* clock, int wakes = 1)
        : name_(std::move(name)),
          due_(YpTime::fromSeconds(due)),
          journal_(journal),
          clock_(clock),
          left_(wakes) {}
    YpTime getDueTime() override { return due_; }
    void updateToTime(const YpTime& t) override {
        journal_->add(name_ + "@" + seconds(t));
        // Leaves the queue from within its own wake, when the count reaches exactly 0. A node that
        // stays scheduled is woken at later ticks too.
        if (--left_ == 0) clock_->unschedule(this);
    }
    void evaluateOnce() override { journal_->add(name_ + " once"); }
    // The queue is not told; the node has to be scheduled again to take its new place.
    void setDue(double due) { due_ = YpTime::fromSeconds(due); }

private:
    std::string name_;
    YpTime due_;
    Journal* journal_;
    YpTimerQueue* clock_;
    int left_;
};

class YpTimerQueueTest : public ::testing::Test {
protected:
    YpTimerQueueTest() : manager(&scene) {
        // Manual clocks are a global switch, on just while the queue is constructed. The cast
        // below gives null if the queue got another kind of clock.
        MvManager::useManualClocks(1);
        queue = std::make_unique<YpTimerQueue>(&scene);
        MvManager::useManualClocks(0);
        clock = dynamic_cast<MvManualClock*>(queue->getMediaManager()->getClock());
        scene.clock = queue.get();
        scene.manager = &manager;
        manager.start(&host);
    }
    ~YpTimerQueueTest() override {
        // Detached first, so that the scene falls back on its own times rather than call a queue
        // that is being destroyed.
        scene.clock = nullptr;
        queue.reset();
        manager.stop();
    }
    // Moves the media clock on, then lets the manager run the ticks it caused
    // (held meanwhile, so that they see the clock where the step left it).
    void step(double dt) {
        {
            Blocker busy(manager);
            clock->advance(dt);
        }
        submitFn(manager, 1, 14, [] { return kYpSuccess; });
    }
    std::unique_ptr<TimedNode> node(const std::string& name, double due, int wakes = 1) {
        return std::make_unique<TimedNode>(name, due, &journal, queue.get(), wakes);
    }

    TestHost host;
    TestScene scene;
    YpTransactionManager manager;
    std::unique_ptr<YpTimerQueue> queue;
    MvManualClock* clock = nullptr;
    Journal journal;
};

TEST_F(YpTimerQueueTest, LatestDueWakesFirstAndEqualTimesInScheduleOrder) {
    auto a = node("a", 1.0), b = node("b", 1.0), c = node("c", 0.5);
    queue->schedule(a.get());
    queue->schedule(b.get());
    queue->schedule(c.get());
    EXPECT_EQ(queue->nextDueTime(), YpTime::fromSeconds(0.5));
    // All three are due by 2 s. The wakes go from the latest due time back: a and b at 1.0 in the
    // order they were scheduled, then c at 0.5.
    queue->advanceTo(YpTime::fromSeconds(2));
    EXPECT_EQ(journal.entries(), (Entries{"a@2.0000", "b@2.0000", "c@2.0000"}));
    EXPECT_FALSE(queue->isScheduled(a.get()));
    EXPECT_EQ(queue->nextDueTime(), YpTime::never());
}

TEST_F(YpTimerQueueTest, LateNodeWakesAfterThoseThatBecameDue) {
    queue->advanceTo(YpTime::fromSeconds(2));
    auto late = node("late", 1.0), due = node("due", 2.5);
    queue->schedule(late.get());
    queue->schedule(due.get());
    // 2.5 falls within the step from 2 to 3, while 1.0 had passed before the node was scheduled,
    // so due goes ahead of late.
    queue->advanceTo(YpTime::fromSeconds(3));
    EXPECT_EQ(journal.entries(), (Entries{"due@3.0000", "late@3.0000"}));
}

TEST_F(YpTimerQueueTest, EarlierTimesMoveNothing) {
    queue->advanceTo(YpTime::fromSeconds(5));
    auto n = node("n", 4.0);
    queue->schedule(n.get());  // already late: woken at the next step
    queue->advanceTo(YpTime::fromSeconds(4));
    EXPECT_TRUE(journal.entries().empty());
    EXPECT_EQ(queue->currentTime(), YpTime::fromSeconds(5));
    queue->advanceTo(YpTime::fromSeconds(6));
    EXPECT_EQ(journal.entries(), (Entries{"n@6.0000"}));
}

TEST_F(YpTimerQueueTest, RescheduledNodesKeepTheListSorted) {
    auto a = node("a", 1.0), b = node("b", 2.0), c = node("c", 3.0);
    for (auto* n : {a.get(), b.get(), c.get()}) queue->schedule(n);
    a->setDue(2.5);
    queue->schedule(a.get());  // leaves the front: the next due time is b's
    EXPECT_EQ(queue->nextDueTime(), YpTime::fromSeconds(2.0));
    // 2.6 reaches a at 2.5 and b at 2.0 but not c at 3.0, which stays in the list alone until it
    // is unscheduled.
    queue->advanceTo(YpTime::fromSeconds(2.6));
    EXPECT_EQ(journal.entries(), (Entries{"a@2.6000", "b@2.6000"}));
    queue->unschedule(c.get());
    EXPECT_EQ(queue->nextDueTime(), YpTime::never());
}

TEST_F(YpTimerQueueTest, TheMediaClockDrivesTheSteps) {
    ASSERT_TRUE(queue->startClock());
    auto n = node("n", 0.3, 2);
    queue->schedule(n.get());
    // The fourth step of 1/12 s ends at 0.3333, past the due time 0.3, the fifth at 0.4167 and the
    // sixth at 0.5.
    for (int i = 0; i < 6; ++i) step(1.0 / 12);
    // Woken at its due time rather than at the next period, then each tick.
    const Entries entries = journal.entries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0], "n@0.3000");
    EXPECT_EQ(entries[1], "n@0.4167");
    EXPECT_EQ(queue->eventTime(), YpTime::fromSeconds(0.5));
    YpTime now;
    queue->getCurrentTime(&now);
    EXPECT_EQ(now, YpTime::fromSeconds(0.5));
}

TEST_F(YpTimerQueueTest, WaitingNodesWakeWithoutFramesAfterTheLastActiveOneFinished) {
    ASSERT_TRUE(queue->startClock());
    auto first = node("first", 0.1), later = node("later", 1.0);
    queue->schedule(first.get());
    queue->schedule(later.get());
    // 14 steps end at 1.1667 s, past both due times.
    for (int i = 0; i < 14; ++i) step(1.0 / 12);
    EXPECT_EQ(journal.entries(), (Entries{"first@0.1000", "later@1.0000"}));
}

TEST_F(YpTimerQueueTest, TicksPauseWhileAFrameIsPending) {
    ASSERT_TRUE(queue->startClock());
    auto n = node("n", 0.1);
    queue->schedule(n.get());
    scene.frameRequested = true;
    // The clock now stands at 0.5, past the due time 0.1. No tick is left outstanding, yet nothing
    // is woken while a frame is requested.
    step(0.5);
    EXPECT_TRUE(journal.entries().empty());
    EXPECT_EQ(queue->outstandingCount(), 0);
    scene.frameRequested = false;
    step(1.0);
    EXPECT_TRUE(journal.entries().empty()) << "re-armed for an hour";
    // The end of the frame advances the clock itself.
    submitFn(manager, 1, 13, [this] {
        // Runs on the manager thread and reads 0.5 + 1.0 = 1.5 s, so n gets that time and not its
        // due time 0.1.
        YpTime t;
        queue->getCurrentTime(&t);
        queue->advanceTo(t);
        return kYpSuccess;
    });
    EXPECT_EQ(journal.entries(), (Entries{"n@1.5000"}));
}

TEST_F(YpTimerQueueTest, EventTimeNeverGoesBack) {
    queue->setEventTime(YpTime::fromSeconds(3));
    queue->setEventTime(YpTime::fromSeconds(2));
    EXPECT_EQ(queue->eventTime(), YpTime::fromSeconds(3));
    queue->setEventTime(YpTime::fromSeconds(4));
    EXPECT_EQ(queue->eventTime(), YpTime::fromSeconds(4));
}

TEST_F(YpTimerQueueTest, StopEndsTheSteps) {
    ASSERT_TRUE(queue->startClock());
    auto n = node("n", 0.2);
    queue->schedule(n.get());
    // Stopping is final: it drops the scheduled nodes, and after it schedule and advanceTo have no
    // effect and startClock answers false.
    queue->stop();
    EXPECT_FALSE(queue->isScheduled(n.get()));
    step(1);
    queue->advanceTo(YpTime::fromSeconds(3));
    queue->schedule(n.get());
    EXPECT_FALSE(queue->isScheduled(n.get()));
    EXPECT_TRUE(journal.entries().empty());
    EXPECT_FALSE(queue->startClock());
}

// A woken node's events reach other locks, so the queue lets its own go
// while it wakes one: another thread may stop the queue meanwhile, and the
// nodes still due are not woken after that.
TEST_F(YpTimerQueueTest, ANodeIsWokenWithoutTheQueueLock) {
    class StoppingNode : public TimedNode {
    public:
        using TimedNode::TimedNode;
        void updateToTime(const YpTime& t) override {
            TimedNode::updateToTime(t);
            // Kept beyond the wake: a queue that held its lock fails here
            // rather than hanging.
            other = std::async(std::launch::async, [q = queue] { q->stop(); });
            stoppedMeanwhile = other.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        }
        YpTimerQueue* queue = nullptr;
        // The future of std::async waits in its destructor for the call to end, so a local one
        // would block inside the wake if the queue held its lock.
        std::future<void> other;
        bool stoppedMeanwhile = false;
    };
    auto early = node("early", 1.0);
    StoppingNode late("late", 1.5, &journal, queue.get());
    late.queue = queue.get();
    // The node due at 1.5 wakes first and stops the queue while early, due at 1.0, is still
    // waiting for its turn in the same step.
    queue->schedule(early.get());
    queue->schedule(&late);
    queue->advanceTo(YpTime::fromSeconds(2));
    EXPECT_TRUE(late.stoppedMeanwhile) << "the queue's lock was held during the wake";
    EXPECT_EQ(journal.entries(), (Entries{"late@2.0000"}));
    EXPECT_FALSE(queue->isScheduled(early.get()));
}

TEST_F(YpTimerQueueTest, NodeTransactionEvaluatesOnce) {
    auto* n = new TimedNode("sensor", 0, &journal, queue.get());
    n->ref();
    auto* t = new YpNodeTransaction(n);
    t->ref();
    // One reference is the test's and one the transaction's.
    EXPECT_EQ(n->getRefCount(), 2);
    EXPECT_EQ(manager.submit(t, 1, 14), kYpSubmitRun);
    t->unref();
    submitFn(manager, 1, 14, [] { return kYpSuccess; });  // the queue has let go of it
    EXPECT_EQ(n->getRefCount(), 1);
    EXPECT_EQ(journal.entries(), (Entries{"sensor once"}));
    n->unref();
}

}  // namespace
