/*
 * Runs real threads through start, join and destroy, with a Probe on the test's stack carrying
 * data in and the answer out. Each test fills in the Probe before start, because the entry
 * function reads it without a lock. Where a gate is set, it holds the thread inside its entry
 * function until the test opens it.
 */
#include <portthread/KqrGateLock.h>
#include <portthread/KqrThreadManager.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

struct Probe {
    KqrThread* self = nullptr;
    KqrGateLock* gate = nullptr;
    // Stays -1 until the entry function stores its answer, so a thread that never ran cannot pass
    // for a 0 or a 1.
    std::atomic<int> sawItself{-1};
};

int probeEntry(void* argument) {
    auto* probe = static_cast<Probe*>(argument);
    probe->sawItself = KqrThreadManager::getThreadManager()->isCurrentThread(probe->self);
    if (probe->gate) probe->gate->wait(-1);
    return 7;
}

TEST(KqrThreadTest, StartsOnceAndKnowsItself) {
    KqrThreadManager* manager = KqrThreadManager::getThreadManager();
    Probe probe;
    auto* thread = new KqrThread(probeEntry, &probe);
    probe.self = thread;
    EXPECT_EQ(manager->join(thread, -1), 0u) << "an unstarted thread has nothing to wait for";
    ASSERT_TRUE(thread->start());
    EXPECT_FALSE(thread->start());
    EXPECT_EQ(manager->join(thread, -1), 0u);
    EXPECT_EQ(probe.sawItself, 1);
    EXPECT_EQ(manager->isCurrentThread(thread), 0);
    manager->destroyThread(thread);
    manager->destroyThread(nullptr);
}

TEST(KqrThreadTest, JoinTimesOutWhileTheThreadRuns) {
    KqrThreadManager* manager = KqrThreadManager::getThreadManager();
    std::unique_ptr<KqrGateLock> gate(KqrGateLock::create());
    Probe probe;
    probe.gate = gate.get();
    auto* thread = new KqrThread(probeEntry, &probe);
    probe.self = thread;
    ASSERT_TRUE(thread->start());
    // The thread is still blocked on the gate, so the time runs out. The gate must open before the
    // endless join below, or that would hang.
    EXPECT_EQ(manager->join(thread, 5), kKqrTimedOut);
    gate->open();
    EXPECT_EQ(manager->join(thread, -1), 0u);
    manager->destroyThread(thread);
}

TEST(KqrThreadTest, DestroyingARunningThreadWaitsForIt) {
    std::unique_ptr<KqrGateLock> gate(KqrGateLock::create());
    Probe probe;
    probe.gate = gate.get();
    auto* thread = new KqrThread(probeEntry, &probe);
    probe.self = thread;
    ASSERT_TRUE(thread->start());
    gate->open();
    KqrThreadManager::getThreadManager()->destroyThread(thread);
    // No join came before this: destroyThread itself has to have waited for the entry function, or
    // the value could still be -1.
    EXPECT_EQ(probe.sawItself, 1);
}

}  // namespace
