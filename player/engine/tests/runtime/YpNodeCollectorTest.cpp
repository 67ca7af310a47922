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
    void nodeDestroyed(YpNode* node) override {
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

class CollectorTest : public ::testing::Test {
protected:
    CollectorTest() : manager(&scene), collector(&scene, &clock) {
        root->ref();
        scene.root = root;
        scene.manager = &manager;
        manager.start(&host);
    }
    ~CollectorTest() override {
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

TEST_F(CollectorTest, ReleasesOnlyWhatTheRootCannotReach) {
    auto* attached = new HolderNode;
    root->hold(attached);
    auto* detached = new HolderNode;
    detached->ref();
    YpNode* reachable = child(attached);
    YpNode* unreachable = child(detached);
    collector.add(reachable);
    collector.add(unreachable);
    collector.add(unreachable);
    EXPECT_EQ(collector.getNumKept(), 2);
    collector.collect();
    EXPECT_EQ(collector.getNumKept(), 1);
    EXPECT_EQ(detached->told, 1) << "its holder forgot it";
    EXPECT_EQ(deaths, 1) << "and the last reference went";
    EXPECT_EQ(attached->told, 0);
    detached->unref();
}

TEST_F(CollectorTest, ANodeReattachedBeforeTheCheckStays) {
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

TEST_F(CollectorTest, TheClockChecksEveryTwentySeconds) {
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
    attached->nodeDestroyed(gone);  // now nothing holds it but the collector
    clock.advance(20);
    EXPECT_EQ(collector.getNumKept(), 0);
    EXPECT_EQ(deaths, 2);
    detached->unref();
}

TEST_F(CollectorTest, WithoutAWorldEverythingIsReleased) {
    auto* parent = new HolderNode;
    root->hold(parent);
    collector.add(child(parent));
    scene.root = nullptr;
    collector.collect();
    EXPECT_EQ(deaths, 1);
    scene.root = root;
    collector.add(child(parent));
    collector.releaseAll();
    EXPECT_EQ(deaths, 2) << "teardown releases reachable nodes too";
    EXPECT_EQ(collector.getNumKept(), 0);
}

TEST(YpNodeAuditor, HolderListGrowsIntoAListAndShrinksBack) {
    YpNodeAuditor node, a, b, c;
    EXPECT_EQ(node.getNumHolders(), 0);
    node.addHolder(&a);
    EXPECT_EQ(node.getHolder(0), &a);
    node.removeHolder(&b);  // not the one held
    EXPECT_EQ(node.getNumHolders(), 1);
    node.addHolder(&b);
    node.addHolder(&c);
    node.addHolder(&b);
    EXPECT_EQ(node.getNumHolders(), 4);
    node.removeHolder(&b);
    EXPECT_EQ(node.getHolder(1), &c);
    EXPECT_EQ(node.getHolder(2), &b);
    EXPECT_EQ(node.getHolder(3), nullptr);
    for (auto* h : {&a, &c, &b}) node.removeHolder(h);
    EXPECT_EQ(node.getNumHolders(), 0);
}

TEST(YpNode, AncestorsThroughHoldersSurviveCycles) {
    HolderNode top, middle, bottom;
    top.ref();
    middle.ref();
    bottom.ref();
    middle.addHolder(&top);
    bottom.addHolder(&middle);
    top.addHolder(&bottom);  // a DEF/USE cycle
    EXPECT_EQ(bottom.hasAncestor(&top), 1);
    HolderNode stranger;
    EXPECT_EQ(bottom.hasAncestor(&stranger), 0);
    EXPECT_EQ(bottom.getFlags() & YpNode::kAncestorGuard, 0);
    middle.removeHolder(&top);
    bottom.removeHolder(&middle);
    top.removeHolder(&bottom);
}

}  // namespace
