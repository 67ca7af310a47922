/*
 * Checks the base class of all nodes in two respects. Each node type maps to a fixed index for its
 * action methods, with classes registered later placed after the built-in ones. Setting the
 * override flag counts as a change: it renews the node ids up to the root, notifies sensors, and
 * is carried into copies.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoUnknownNode.h>

namespace {

class SoNodeTest : public ToolkitTest {};

}  // namespace

TEST_F(SoNodeTest, EveryClassHasItsRowsActionMethodIndex) {
    struct Row {
        const char* name;
        int data;
    };
    const Row rows[] = {{"Node", 0}, {"Group", 2}, {"Separator", 5}, {"UnknownNode", 82}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SoType type = SoType::fromName(row.name);
        ASSERT_FALSE(type.isBad());
        EXPECT_EQ(SoNode::getActionMethodIndex(type), row.data);
    }
    EXPECT_EQ(SoSeparator::getClassTypeId().getParent(), SoGroup::getClassTypeId());
    // Classes registered after the table (and its inline row) come after it.
    EXPECT_GE(SoNode::getActionMethodIndex(TestNode::getClassTypeId()), 85);
}

TEST_F(SoNodeTest, OverrideRenewsTheIdentityAndSurvivesCopying) {
    // One node hangs under two groups, so a change in it can reach the root by two routes.
    auto* root = new SoGroup;
    root->ref();
    auto* shared = new TestNode;
    auto* left = new SoGroup;
    auto* right = new SoGroup;
    left->addChild(shared);
    right->addChild(shared);
    root->addChild(left);
    root->addChild(right);

    int notified = 0;
    SoNodeSensor sensor([](void* data, SoSensor*) { ++*static_cast<int*>(data); }, &notified);
    // Priority 0 makes the sensor fire at once instead of waiting in a queue, so the count can be
    // read straight away and a second notification would show.
    sensor.setPriority(0);
    sensor.attach(root);
    uint64_t before = shared->getNodeId();
    uint64_t rootBefore = root->getNodeId();
    shared->setOverride(TRUE);
    EXPECT_TRUE(shared->isOverride());
    EXPECT_GT(shared->getNodeId(), before);
    EXPECT_GT(root->getNodeId(), rootBefore);
    EXPECT_EQ(notified, 1);  // reached along both routes, passed on once
    sensor.detach();

    SoNode* copy = root->copy();
    copy->ref();
    auto* copyLeft = static_cast<SoGroup*>(static_cast<SoGroup*>(copy)->getChild(0));
    auto* copyRight = static_cast<SoGroup*>(static_cast<SoGroup*>(copy)->getChild(1));
    // The copy keeps the sharing: both groups hold the same new node, which is not the original.
    // The flag stays with that node and does not spread to the root.
    EXPECT_EQ(copyLeft->getChild(0), copyRight->getChild(0));
    EXPECT_NE(copyLeft->getChild(0), shared);
    EXPECT_TRUE(copyLeft->getChild(0)->isOverride());
    EXPECT_FALSE(copy->isOverride());
    copy->unref();
    root->unref();
}
