/*
 * Checks which nodes a collector releases and when. A node handed to add() is kept; collect()
 * looks at whether the scene's root still reaches it, has the holder of an unreachable node let it
 * go and drops the collector's own reference. HolderNode stands in for a parent, and its told and
 * deaths counters show both effects. The timed check goes from the manual clock through the
 * transaction manager, so the fixture starts the manager before a test body runs.
 */
#include "EngineTestSupport.h"

#include <playercore/YpNodeCollector.h>

#include <mediacore/MvClock.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A node that holds other nodes, as a node-valued field would, and counts
// its own destruction.
class HolderNode : public YpNode {
public:
    explicit HolderNode(int* deaths = nullptr) : deaths_(deaths) {}
    ~HolderNode() override {
        // removeHolder comes first, since unref may delete the child. letGo is not used here, so
        // told counts only releases asked for from outside.
        for (YpNode* child : children) {
            child->removeHolder(this);
            child->unref();
        }
        if (deaths_) ++*deaths_;
    }
    void hold(YpNode* child) {
        child->ref();
        child->addHolder(this);
        children.push_back(child);
    }
    void letGo(YpNode* node) override {
        auto it = std::find(children.begin(), children.end(), node);
        if (it == children.end()) return;
        children.erase(it);
        ++told;
        node->removeHolder(this);
        node->unref();
    }
    std::vector<YpNode*> children;
    int told = 0;

private:
    int* deaths_;
};

class YpNodeCollectorTest : public ::testing::Test {
protected:
    YpNodeCollectorTest() : manager(&scene), collector(&scene, &clock) {
        root->ref();
        scene.root = root;
        scene.manager = &manager;
        manager.start(&host);
    }
    ~YpNodeCollectorTest() override {
        // The collector is stopped and emptied while the manager still runs, and the root goes
        // last because its destructor takes leave of the children it holds.
        collector.stop();
        collector.releaseAll();
        manager.stop();
        root->unref();
    }
    // A node held by `parent`, created with no other reference.
    YpNode* child(HolderNode* parent) {
        auto* node = new HolderNode(&deaths);
        parent->hold(node);
        return node;
    }

    TestHost host;
    TestScene scene;
    MvManualClock clock;
    YpTransactionManager manager;
    YpNodeCollector collector;
    HolderNode* root = new HolderNode;
    int deaths = 0;  // kept nodes may go after the test body
};

TEST_F(YpNodeCollectorTest, ReleasesOnlyWhatTheRootCannotReach) {
    auto* attached = new HolderNode;
    root->hold(attached);
    // Referenced by the test but not held by the root, so its child is out of the world's reach.
    auto* detached = new HolderNode;
    detached->ref();
    YpNode* reachable = child(attached);
    YpNode* unreachable = child(detached);
    collector.add(reachable);
    collector.add(unreachable);
    // A second add of the same node changes nothing: two are kept, not three.
    collector.add(unreachable);
    EXPECT_EQ(collector.getNumKept(), 2);
    collector.collect();
    EXPECT_EQ(collector.getNumKept(), 1);
    EXPECT_EQ(detached->told, 1) << "its holder let it go";
    EXPECT_EQ(deaths, 1) << "and the last reference went";
    EXPECT_EQ(attached->told, 0);
    detached->unref();
}

TEST_F(YpNodeCollectorTest, ANodeReattachedBeforeTheCheckStays) {
    auto* floating = new HolderNode;
    floating->ref();
    YpNode* node = child(floating);
    collector.add(node);
    root->hold(floating);  // back in the world
    collector.collect();
    EXPECT_EQ(collector.getNumKept(), 1);
    EXPECT_EQ(deaths, 0);
    floating->unref();
}

TEST_F(YpNodeCollectorTest, TheClockChecksEveryTwentySeconds) {
    auto* detached = new HolderNode;
    detached->ref();
    auto* attached = new HolderNode;
    root->hold(attached);
    collector.add(child(detached));
    collector.add(child(attached));
    clock.advance(19);
    EXPECT_EQ(collector.getNumKept(), 2);
    clock.advance(1);  // the check waits for the manager to run it
    EXPECT_EQ(collector.getNumKept(), 1);
    EXPECT_EQ(deaths, 1);
    // Nodes remain: checked again 20 seconds later.
    auto* gone = attached->children[0];
    attached->letGo(gone);  // now nothing holds it but the collector
    clock.advance(20);
    EXPECT_EQ(collector.getNumKept(), 0);
    EXPECT_EQ(deaths, 2);
    detached->unref();
}

TEST_F(YpNodeCollectorTest, WithoutAWorldEverythingIsReleased) {
    auto* parent = new HolderNode;
    root->hold(parent);
    collector.add(child(parent));
    // With no root nothing counts as reachable, so a child the real root still holds through
    // parent is let go too.
    scene.root = nullptr;
    collector.collect();
    EXPECT_EQ(deaths, 1);
    scene.root = root;
    collector.add(child(parent));
    collector.releaseAll();
    EXPECT_EQ(deaths, 2) << "teardown releases reachable nodes too";
    EXPECT_EQ(collector.getNumKept(), 0);
}

}  // namespace
