/*
 * Exercises node and path sensors: which changes reach them, when their callbacks run, and what
 * happens when the watched node dies or the watched path changes. Touching a node starts a
 * notification; a priority 0 sensor runs before the touch returns, while a default one waits in
 * the delay queue until the test runs it. Callbacks write what they saw into a struct passed as
 * their data pointer, and the tests read it afterwards. Sensors are detached before the nodes they
 * watch are released, except where the node's death is the subject.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathSensor.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/SoSeparator.h>

#include <vector>

namespace {

// A zero timeout keeps delayed sensors waiting until a test runs the queue itself. The setting is
// global, so the destructor puts back 1/12 s for the tests that follow.
class SoDataSensorTest : public ToolkitTest {
protected:
    SoDataSensorTest() { SoDB::setDelaySensorTimeout(SbTime::zero()); }
    ~SoDataSensorTest() override { SoDB::setDelaySensorTimeout(SbTime(1.0 / 12.0)); }
};

struct Seen {
    int calls = 0;
    SoNode* node = nullptr;
    int pathLength = -1;
    std::vector<SoNode*> pathNodes;
};

// Copies the trigger data during the callback because the sensor clears it afterwards. The data
// pointer must be a Seen and the sensor a data sensor, as neither cast is checked.
void remember(void* data, SoSensor* sensor) {
    auto* seen = static_cast<Seen*>(data);
    auto* dataSensor = static_cast<SoDataSensor*>(sensor);
    ++seen->calls;
    seen->node = dataSensor->getTriggerNode();
    seen->pathNodes.clear();
    if (SoPath* path = dataSensor->getTriggerPath()) {
        seen->pathLength = path->getFullLength();
        for (int i = 0; i < path->getFullLength(); ++i) seen->pathNodes.push_back(path->getNode(i));
    }
}

}  // namespace

TEST_F(SoDataSensorTest, ImmediateNodeSensorReportsWhereTheChangeCameFrom) {
    SoGroup* group = new SoGroup;
    group->ref();
    SoGroup* child = new SoGroup;
    TestNode* grandchild = new TestNode;
    group->addChild(child);
    child->addChild(grandchild);

    Seen seen;
    SoNodeSensor sensor(remember, &seen);
    sensor.setPriority(0);
    // Without this flag the sensor would not collect the chain of nodes from the group down to the
    // changed grandchild.
    sensor.setTriggerPathFlag(true);
    sensor.attach(group);
    grandchild->touch();
    // Ran before touch() returned.
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.node, grandchild);
    EXPECT_EQ(seen.pathNodes, (std::vector<SoNode*>{group, child, grandchild}));
    EXPECT_EQ(sensor.getTriggerNode(), nullptr);  // cleared after the callback
    sensor.detach();
    group->unref();
}

TEST_F(SoDataSensorTest, DelayedSensorRunsOnceAndCannotTellTheTrigger) {
    TestNode* node = new TestNode;
    node->ref();
    Seen seen;
    SoNodeSensor sensor(remember, &seen);
    sensor.attach(node);
    // The first touch puts the sensor in the queue; the other nine find it already scheduled, so a
    // single run follows.
    for (int i = 0; i < 10; ++i) node->touch();
    EXPECT_EQ(seen.calls, 0);
    EXPECT_TRUE(sensor.isScheduled());
    SoDB::getSensorManager()->runDelayQueue(true);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.node, nullptr);
    EXPECT_EQ(sensor.getAttachedNode(), node);
    sensor.detach();
    node->unref();
}

namespace {
struct DeleteWatch {
    int calls = 0;
    SoNode* reattachTo = nullptr;
};
// Runs while the watched node is dying. It may attach the same sensor to another node from in
// here, and that attachment must survive the rest of the detaching.
void onDelete(void* data, SoSensor* sensor) {
    auto* watch = static_cast<DeleteWatch*>(data);
    ++watch->calls;
    if (watch->reattachTo != nullptr) static_cast<SoNodeSensor*>(sensor)->attach(watch->reattachTo);
}
}  // namespace

TEST_F(SoDataSensorTest, DyingNodesDetachTheirSensors) {
    DeleteWatch watch;
    // Null data works here because remember() never runs: the sensor is delayed, and the test does
    // not process the queue.
    SoNodeSensor sensor(remember, nullptr);
    sensor.setDeleteCallback(onDelete, &watch);
    TestNode* node = new TestNode;
    node->ref();
    sensor.attach(node);
    node->touch();  // scheduled when its node dies
    // This drops the last reference, so the node is deleted and the sensor is both detached and
    // taken out of the queue.
    node->unref();
    EXPECT_EQ(watch.calls, 1);
    EXPECT_EQ(sensor.getAttachedNode(), nullptr);
    EXPECT_FALSE(sensor.isScheduled());

    TestNode* other = new TestNode;
    other->ref();
    watch.reattachTo = other;
    node = new TestNode;
    node->ref();
    sensor.attach(node);
    node->unref();
    EXPECT_EQ(watch.calls, 2);
    EXPECT_EQ(sensor.getAttachedNode(), other);  // the callback's attachment stays
    sensor.detach();
    other->unref();
}

TEST_F(SoDataSensorTest, PathSensorsHearOnlyRelevantChanges) {
    // root -+- before (affects state) -+- path child (group) -+- target
    //       +- quiet (separator)       +- after
    SoGroup* root = new SoGroup;
    root->ref();
    TestNode* before = new TestNode;
    SoSeparator* quiet = new SoSeparator;
    TestNode* quietChild = new TestNode;
    SoGroup* onPath = new SoGroup;
    TestNode* target = new TestNode;
    TestNode* after = new TestNode;
    root->addChild(before);
    root->addChild(quiet);
    quiet->addChild(quietChild);
    root->addChild(onPath);
    root->addChild(after);
    onPath->addChild(target);

    SoPath* path = new SoPath(root);
    path->ref();
    // Appends go by child index: 2 is onPath under root, then 0 is target under onPath, which
    // makes a path of three nodes.
    path->append(2);
    path->append(0);

    Seen seen;
    SoPathSensor sensor(remember, &seen);
    // Priority 0 settles the call count by the time each touch() returns, so it can be compared at
    // once.
    sensor.setPriority(0);
    sensor.attach(path);

    struct Case {
        const char* name;
        SoNode* changed;
        int calls;
    };
    const Case cases[] = {
        {"on the path", target, 1},
        {"before the path, changing state", before, 1},
        {"below a separator: cannot reach the path", quietChild, 0},
        {"after the path", after, 0},
        {"the head itself", root, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.calls = 0;
        c.changed->touch();
        EXPECT_EQ(seen.calls, c.calls);
    }

    seen.calls = 0;
    // Keeps root and onPath and drops target, so the sensor hears of a change although no node was
    // touched.
    path->truncate(2);  // the path itself changed
    EXPECT_EQ(seen.calls, 1);

    // A new head: the sensor moves its registration there.
    SoGroup* newHead = new SoGroup;
    newHead->ref();
    path->setHead(newHead);
    // Reset after setHead(), since changing the path can itself trigger the sensor. The touch of a
    // node under the old root must then leave the count at 0.
    seen.calls = 0;
    before->touch();
    EXPECT_EQ(seen.calls, 0);
    newHead->touch();
    EXPECT_EQ(seen.calls, 1);

    sensor.detach();
    newHead->unref();
    path->unref();
    root->unref();
}
