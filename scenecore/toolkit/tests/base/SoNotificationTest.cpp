/*
 * Checks how a change travels from a touched node through its auditors to parent groups and
 * sensors. A notification carries a chain of records linked from the newest back to the origin.
 * The recording classes turn what they receive into short strings, so a test can compare a whole
 * route at once. Other tests cover the auditor list itself and the moment at which priority 0
 * sensors run, which is after the outermost change has ended. The counters at namespace scope are
 * shared with sensor callbacks, so a test resets them before the part it measures.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoSensorManager.h>

#include <string>
#include <vector>

namespace {

class SoNotificationTest : public ToolkitTest {};

// A node sensor that writes down how each change reached it.
class RecordingSensor : public SoNodeSensor {
public:
    explicit RecordingSensor(std::vector<std::string>* log, const char* tag)
        : log_(log), tag_(tag) {}

    // Logs tag:type/records, counting records by walking back from the newest one. For example,
    // "above:2/2" is a type 2 record at the end of a chain of two. The base class is not called,
    // so the log is the only effect of the change on this sensor.
    void notify(SoNotList* list) override {
        std::string entry = tag_ + ":" + std::to_string(list->getLastRec()->getType());
        int records = 0;
        for (const SoNotRec* r = list->getLastRec(); r != nullptr; r = r->getPrevious()) ++records;
        entry += "/" + std::to_string(records);
        log_->push_back(entry);
        lastFirstAtNode =
            list->getFirstRecAtNode() != nullptr ? list->getFirstRecAtNode()->getBase() : nullptr;
        lastOrigin = list->getFirstRec()->getBase();
        lastOriginType = list->getFirstRec()->getType();
    }

    SoBase* lastFirstAtNode = nullptr;
    SoBase* lastOrigin = nullptr;
    int lastOriginType = -1;

private:
    std::vector<std::string>* log_;
    std::string tag_;
};

// A group that writes down the route of each change reaching it.
class RecordingGroup : public SoGroup {
public:
    explicit RecordingGroup(std::vector<std::string>* log) : log_(log) {}
    void notify(SoNotList* list) override {
        // Logged before the base class passes the change on, so the group's entry stands ahead of
        // those from its own auditors.
        log_->push_back("group:" + std::to_string(list->getLastRec()->getType()));
        SoGroup::notify(list);
    }

private:
    std::vector<std::string>* log_;
};

}  // namespace

TEST_F(SoNotificationTest, AuditorsHearInOrderWithTheirOwnRoute) {
    std::vector<std::string> log;
    TestNode* node = new TestNode;
    node->ref();
    RecordingSensor sensor(&log, "sensor");
    sensor.attach(node);  // type 2, added first
    RecordingGroup* group = new RecordingGroup(&log);
    group->ref();
    group->addChild(node);  // type 1, added second
    RecordingSensor above(&log, "above");
    above.attach(group);

    // Adding a child is itself a change to the group, so the log is emptied to leave only what the
    // touch causes.
    log.clear();
    node->touch();
    // The sensor sees the origin record typed 2; the group gets a fresh copy
    // typed 1 and adds its own record before passing it on.
    EXPECT_EQ(log, (std::vector<std::string>{"sensor:2/1", "group:1", "above:2/2"}));
    EXPECT_EQ(above.lastOrigin, node);
    EXPECT_EQ(above.lastOriginType, SoNotRec::PARENT);
    EXPECT_EQ(above.lastFirstAtNode, node);
    EXPECT_FALSE(SoDB::isNotifying());

    // The sensors live on the stack and are detached while the nodes they watch are still
    // referenced.
    above.detach();
    sensor.detach();
    group->unref();
    node->unref();
}

TEST_F(SoNotificationTest, SharedNodesPassAChangeOnOnce) {
    std::vector<std::string> log;
    SoGroup* top = new SoGroup;
    top->ref();
    RecordingSensor above(&log, "above");
    above.attach(top);
    SoGroup* left = new SoGroup;
    SoGroup* right = new SoGroup;
    top->addChild(left);
    top->addChild(right);
    TestNode* shared = new TestNode;
    left->addChild(shared);
    right->addChild(shared);

    uint32_t before = top->getNodeId();
    uint32_t sharedBefore = shared->getNodeId();
    log.clear();
    shared->touch();
    // The change reaches top by two routes, through left and through right, but only the first is
    // passed on to the sensor.
    EXPECT_EQ(log, (std::vector<std::string>{"above:2/3"}));  // shared, left, top: once
    EXPECT_GT(top->getNodeId(), before);
    EXPECT_GT(shared->getNodeId(), sharedBefore);
    EXPECT_GT(left->getNodeId(), sharedBefore);
    EXPECT_GT(right->getNodeId(), sharedBefore);  // reached, then stopped at top
    above.detach();
    top->unref();
}

TEST_F(SoNotificationTest, AuditorListPairs) {
    SoAuditorList list;
    // Only the addresses of these two are used. An entry is a pair of object and type, and the
    // same pair may be in the list twice.
    int a, b;
    list.append(&a, SoNotRec::SENSOR);
    list.append(&b, SoNotRec::PARENT);
    list.append(&a, SoNotRec::SENSOR);
    EXPECT_EQ(list.getLength(), 3);
    EXPECT_EQ(list.find(&a, SoNotRec::PARENT), -1);
    EXPECT_EQ(list.find(&b, SoNotRec::PARENT), 1);
    // The first match, at index 0, is taken out. The later entries move down and keep their order,
    // leaving b and then the second a.
    list.remove(list.find(&a, SoNotRec::SENSOR));
    EXPECT_EQ(list.getLength(), 2);
    EXPECT_EQ(list.getObject(0), &b);
    EXPECT_EQ(list.getObject(1), &a);
    // The object b is listed only as PARENT, so find gives -1 and remove has to accept that index.
    list.remove(list.find(&b, SoNotRec::SENSOR));  // never added: nothing changes
    EXPECT_EQ(list.getLength(), 2);
    EXPECT_EQ(list.getType(1), SoNotRec::SENSOR);
}

namespace {
int immediateRuns = 0;
// Starts as true so that the later check for false passes only if the callback has really run.
bool notifyingDuringRun = true;
void countImmediate(void*, SoSensor*) {
    ++immediateRuns;
    notifyingDuringRun = SoDB::isNotifying();
}

// Starts a nested change at another node from inside a notification.
class NestingNode : public TestNode {
public:
    SoNode* other = nullptr;
    // Stays -1 if the nested touch never happened, which keeps that case apart from zero runs
    // seen.
    int runsSeenInside = -1;
    void notify(SoNotList* list) override {
        if (other != nullptr) {
            // The other node is touched in the middle of this node's own notification, and the run
            // count is read straight afterwards. Had the sensor run at the end of the inner
            // change, the copy would be 1 instead of 0.
            other->touch();
            runsSeenInside = immediateRuns;
        }
        TestNode::notify(list);
    }
};
}  // namespace

TEST_F(SoNotificationTest, ImmediateSensorsWaitForTheOutermostChange) {
    TestNode* other = new TestNode;
    other->ref();
    NestingNode* nesting = new NestingNode;
    nesting->ref();
    nesting->other = other;
    SoNodeSensor sensor(countImmediate, nullptr);
    // Priority 0 makes the sensor immediate: it runs when the change ends and does not wait in the
    // delay queue.
    sensor.setPriority(0);
    sensor.attach(other);

    immediateRuns = 0;
    nesting->touch();
    EXPECT_EQ(nesting->runsSeenInside, 0);  // the nested change ended first
    EXPECT_EQ(immediateRuns, 1);            // then the outer one ran the sensor
    EXPECT_FALSE(notifyingDuringRun);

    // Without auditors a change still ends and runs due immediate sensors.
    nesting->other = nullptr;
    // Touching nesting no longer reaches the node this sensor watches, so the sensor is scheduled
    // by hand. The counter is reset after that, so the one run counted comes from the touch.
    sensor.schedule();
    immediateRuns = 0;
    nesting->touch();
    EXPECT_EQ(immediateRuns, 1);
    sensor.detach();
    nesting->unref();
    other->unref();
}

namespace {
int groupChanges = 0;
void countGroupChange(void*, SoSensor*) { ++groupChanges; }
}  // namespace

TEST_F(SoNotificationTest, ChildListChangesNotifyTheGroupOnce) {
    SoGroup* group = new SoGroup;
    group->ref();
    SoNodeSensor sensor(countGroupChange, nullptr);
    // An immediate sensor runs once for each change, so the counter equals the number of changes.
    // With a later priority, several changes could merge into one run.
    sensor.setPriority(0);
    sensor.attach(group);

    groupChanges = 0;
    for (int i = 0; i < 3; ++i) group->addChild(new TestNode);
    EXPECT_EQ(groupChanges, 3);
    group->getChild(1)->touch();  // a child's change reaches its parent
    EXPECT_EQ(groupChanges, 4);

    groupChanges = 0;
    // Three children leave in one call, yet the group sends one change and not three.
    group->removeAllChildren();
    EXPECT_EQ(groupChanges, 1);
    EXPECT_EQ(group->getNumChildren(), 0);
    sensor.detach();
    group->unref();
}
