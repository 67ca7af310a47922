// Delivering events: grabbers, handling, and picking on demand once per
// event with the kept pick radius.

#include "ShapeTestSupport.h"

#include <scenecore/SoCube.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoPath.h>

#include <string>

namespace {

// Records what it sees; a function may act on the action.
class EventNode : public SoNode {
public:
    static void initClass() {
        if (classTypeId.isBad())
            classTypeId = createNodeType(SoNode::getClassTypeId(), "TestEventNode", nullptr);
    }
    SoType getTypeId() const override { return classTypeId; }

    // The log is not owned and must outlive the node; the function may be left out.
    EventNode(std::string nodeName, std::vector<std::string>* logTo,
              std::function<void(SoHandleEventAction*)> f = nullptr)
        : label(std::move(nodeName)), log(logTo), onEvent(std::move(f)) {}

    // Logs before calling the function, so the entry is there whatever the function does to the
    // action.
    void handleEvent(SoHandleEventAction* action) override {
        log->push_back(label + " event");
        if (onEvent) onEvent(action);
    }
    void grabEventsSetup() override { log->push_back(label + " setup"); }
    void grabEventsCleanup() override { log->push_back(label + " cleanup"); }

private:
    static inline SoType classTypeId = SoType::badType();
    std::string label;
    std::vector<std::string>* log;
    std::function<void(SoHandleEventAction*)> onEvent;
};

class SoHandleEventActionTest : public ShapeTest {
protected:
    static void SetUpTestSuite() {
        ShapeTest::SetUpTestSuite();
        EventNode::initClass();
    }
    void SetUp() override {
        root = new SoSeparator;
        root->ref();
        event.setPosition(SbVec2s(50, 50));
        // The action is given the event's address, so a test can move the event later and the next
        // apply sees the new position.
        action.setEvent(&event);
    }
    void TearDown() override { root->unref(); }
    // Counts the picks that reach the graph.
    StateNode* pickCounter() {
        // The event action passes through this node as well, so only traversals by a ray pick are
        // counted.
        return new StateNode([this](SoState* s) {
            if (s->getAction()->isOfType(SoRayPickAction::getClassTypeId())) ++picks;
        });
    }

    SoSeparator* root = nullptr;
    SoLocation2Event event;
    SoHandleEventAction action{SbViewportRegion(100, 100)};
    std::vector<std::string> log;
    int picks = 0;
};

TEST_F(SoHandleEventActionTest, GrabberSeesTheEventFirstAndCanHideIt) {
    auto* inGraph = new EventNode("graph", &log);
    root->addChild(inGraph);
    auto* grabber = new EventNode("grabber", &log, [](SoHandleEventAction* a) {
        // The grabber is not part of the graph and is visited on a path that holds nothing but
        // itself.
        EXPECT_EQ(a->getCurPath()->getFullLength(), 1);
        a->setHandled();
    });
    action.setGrabber(grabber);
    action.apply(root);
    EXPECT_EQ(log, (std::vector<std::string>{"grabber setup", "grabber event"}));
    EXPECT_TRUE(action.isHandled());

    // One that does not handle it lets the graph see the event after it.
    log.clear();
    auto* quiet = new EventNode("quiet", &log);
    action.setGrabber(quiet);
    action.apply(root);
    // Changing the grabber cleans up the old one before setting up the new. This happens in
    // setGrabber, ahead of the event itself.
    EXPECT_EQ(log, (std::vector<std::string>{"grabber cleanup", "quiet setup", "quiet event",
                                             "graph event"}));
    // It was TRUE after the apply before, so a new apply starts out unhandled.
    EXPECT_FALSE(action.isHandled());

    log.clear();
    action.releaseGrabber();
    EXPECT_EQ(log, std::vector<std::string>{"quiet cleanup"});
    EXPECT_EQ(action.getGrabber(), nullptr);
}

TEST_F(SoHandleEventActionTest, HandlingStopsTheGraph) {
    root->addChild(new EventNode("first", &log, [](SoHandleEventAction* a) { a->setHandled(); }));
    root->addChild(new EventNode("second", &log));
    action.apply(root);
    EXPECT_EQ(log, std::vector<std::string>{"first event"});
}

// Asking twice for the picked point within one event must cost one traversal and give the same
// object.
TEST_F(SoHandleEventActionTest, PicksOncePerEventUnderThePickRoot) {
    const SoPickedPoint* seen[2] = {nullptr, nullptr};
    root->addChild(TestCamera::orthographic(SbVec3f(0, 0, 5), 4));
    root->addChild(pickCounter());
    root->addChild(new SoCube);
    root->addChild(new EventNode("asker", &log, [&](SoHandleEventAction* a) {
        seen[0] = a->getPickedPoint();
        seen[1] = a->getPickedPoint();
    }));
    // A root set beforehand is replaced by the node applied to.
    auto* elsewhere = new SoSeparator;
    action.setPickRoot(elsewhere);
    // Off the diagonals of the cube's faces, where two triangles meet.
    event.setPosition(SbVec2s(60, 55));
    action.apply(root);
    EXPECT_EQ(action.getPickRoot(), root);
    EXPECT_EQ(picks, 1);
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    // The view is 4 units high over 100 pixels, so pixel (60, 55) lies 10 and 5 pixels off the
    // centre: 0.4 and 0.2 units. The near face of the cube is at z 1.
    EXPECT_TRUE(NearVec(seen[0]->getPoint(), SbVec3f(0.4f, 0.2f, 1)));

    // The whole list picks again with every hit, then serves the nearest.
    picks = 0;
    // Child 3 is the asking node, after the camera, the counter and the cube.
    root->replaceChild(
        3, new EventNode("lister", &log, [&](SoHandleEventAction* a) {
            // The ray enters through the near face and leaves through the far one, which makes two
            // hits. The single point is asked for afterwards and must come from this list without
            // another pick.
            EXPECT_EQ(a->getPickedPointList().getLength(), 2);
            EXPECT_TRUE(NearVec(a->getPickedPoint()->getPoint(), SbVec3f(0.4f, 0.2f, 1)));
        }));
    action.apply(root);
    EXPECT_EQ(picks, 1);
}

TEST_F(SoHandleEventActionTest, OnAPathPicksFromThePickRootDown) {
    auto* a = new SoSeparator;
    auto* b = new SoSeparator;
    auto* cube = new SoCube;
    const SoPickedPoint* seen = nullptr;
    root->addChild(a);
    a->addChild(b);
    b->addChild(TestCamera::orthographic(SbVec3f(0, 0, 5), 4));
    b->addChild(new EventNode("asker", &log, [&](SoHandleEventAction* h) {
        // The root is narrowed in the middle of the delivery and counts for the pick right after
        // it. The camera is below b too, so picking from there still has a view.
        h->setPickRoot(b);
        seen = h->getPickedPoint();
    }));
    // The cube comes after the asking node, but the pick is a traversal of its own and does not
    // depend on how far the event has got.
    b->addChild(cube);
    SoPath* path = new SoPath(root);
    path->ref();
    path->append(0);
    path->append(0);
    path->append(2);
    action.apply(path);
    ASSERT_NE(seen, nullptr);
    // The picked path starts at the pick root b, not at the root of the path applied to.
    EXPECT_EQ(seen->getPath()->getHead(), b);
    EXPECT_EQ(seen->getPath()->getTail(), cube);
    path->unref();
}

// The line is missed with the radius the action starts with and hit with 10, since 7 lies within
// it. The second apply with 10 shows that the radius is kept.
TEST_F(SoHandleEventActionTest, PickRadiusIsKeptOrLastsOneEvent) {
    // A line through the centre of a 100 x 100 view two units high; the
    // event lies 7 pixels above it.
    root->addChild(TestCamera::orthographic(SbVec3f(0, 0, 5), 2));
    root->addChild(TestShape::polyline({SbVec3f(-1, 0, 0), SbVec3f(1, 0, 0)}));
    // Can be exchanged between applies without touching the graph. It runs before the pick, so a
    // radius it sets already counts for that pick.
    std::function<void(SoHandleEventAction*)> handler;
    const SoPickedPoint* seen = nullptr;
    root->addChild(new EventNode("asker", &log, [&](SoHandleEventAction* h) {
        if (handler) handler(h);
        seen = h->getPickedPoint();
    }));
    event.setPosition(SbVec2s(50, 57));

    action.apply(root);
    EXPECT_EQ(seen, nullptr);
    action.setPickRadius(10);
    action.apply(root);
    EXPECT_NE(seen, nullptr);
    action.apply(root);
    EXPECT_NE(seen, nullptr);

    // Set while handling: for that event only.
    action.setPickRadius(5);
    handler = [](SoHandleEventAction* h) { h->setPickRadius(10); };
    action.apply(root);
    EXPECT_NE(seen, nullptr);
    handler = nullptr;
    // The kept 5 is in force again, so the line is missed.
    action.apply(root);
    EXPECT_EQ(seen, nullptr);
}

}  // namespace
