// Observers of eventOuts: called on the manager thread after the cascade,
// removed while called or at shutdown without touching what they held.

#include "WorldTestSupport.h"

#include <playercore/YpEventObservers.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpSFields.h>

#include <thread>

namespace {

class YpEventObserversTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        serveWorld("http://h/world.wrl", "#VRML V2.0 utf8\nDEF T Transform {}\n");
        ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
        onManager([&] {
            observers = manager->getEventObservers();
            t = manager->findNodeByName("T");
            translation = t->getNodeType()->findField("translation", true, false, false);
        });
        ASSERT_NE(observers, nullptr);
        ASSERT_NE(t, nullptr);
    }
    // Sends translation x as one event (manager thread).
    void move(float x) {
        YpNodeFields* block = t->getFieldBlock();
        auto* f = static_cast<YpSFVec3f*>(block->getField(translation));
        ypBeginEdit(f, block, translation);
        f->value[0] = x;
        ypEndEdit(block, translation);
    }
    float x() {
        return static_cast<YpSFVec3f*>(t->getFieldBlock()->getField(translation))->value[0];
    }
    uint64_t watch(YpEventObservers::Callback fn) {
        uint64_t id = 0;
        onManager([&] { id = observers->add(t, translation, std::move(fn)); });
        return id;
    }

    std::shared_ptr<YpEventObservers> observers;
    YpNode* t = nullptr;
    int translation = -1;
};

TEST_F(YpEventObserversTest, CalledOnceAfterTheCascadeWithTheFinalValue) {
    std::atomic<int> calls{0};
    std::atomic<float> seen{0};
    std::atomic<bool> onManagerThread{false};
    const uint64_t id = watch([&] {
        onManagerThread = manager->getTransactionManager()->isManagerThread() != 0;
        seen = x();
        ++calls;
    });
    ASSERT_NE(id, 0u);
    int duringCascade = -1;
    onManager([&] {
        move(1);
        move(2);
        duringCascade = calls;
    });
    EXPECT_EQ(duringCascade, 0);
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 2.0f);
    EXPECT_TRUE(onManagerThread);
    // A later event calls it again; an unknown field or node is refused.
    onManager([&] { move(3); });
    settle();
    EXPECT_EQ(calls, 2);
    onManager([&] {
        EXPECT_EQ(observers->add(t, 999, [] {}), 0u);
        EXPECT_EQ(observers->add(nullptr, 0, [] {}), 0u);
    });
}

TEST_F(YpEventObserversTest, AnObserverRemovesItselfOrAnotherWhileCalled) {
    std::atomic<int> first{0}, second{0};
    uint64_t self = 0, other = 0;
    self = watch([&] {
        ++first;
        observers->remove(self);
        observers->remove(other);
    });
    other = watch([&] { ++second; });
    onManager([&] { move(1); });
    settle();
    onManager([&] { move(2); });
    settle();
    EXPECT_EQ(first, 1);
    // Queued in the same cascade, removed before its turn: never called.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(observers->count(), 0);
}

TEST_F(YpEventObserversTest, RemovingFromAnotherThreadWaitsForTheRunningCall) {
    std::latch entered(1);
    std::atomic<bool> removing{false}, returned{false};
    const uint64_t id = watch([&] {
        entered.count_down();
        while (!removing) std::this_thread::yield();
        // Gives a remove that would not wait the time to finish first.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        returned = true;
    });
    onManager([&] { move(1); });
    entered.wait();
    bool returnedBeforeRemove = false;
    std::thread remover([&] {
        removing = true;
        observers->remove(id);
        returnedBeforeRemove = returned;
    });
    remover.join();
    EXPECT_TRUE(returnedBeforeRemove);
    settle();
}

TEST_F(YpEventObserversTest, ShutdownDropsObserversAndWhatTheyHold) {
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watched = held;
    const uint64_t id = watch([held] {});
    held.reset();
    ASSERT_EQ(observers->count(), 1);
    t->ref();  // a client's hold on the node
    manager->shutdownWorld();
    EXPECT_EQ(observers->count(), 0);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(manager->getEventObservers(), nullptr);
    // A holder that lets go later, or adds, reaches nothing freed.
    observers->remove(id);
    EXPECT_EQ(observers->add(t, translation, [] {}), 0u);
    t->unref();
}

}  // namespace
