// Event callbacks: functions chosen by event type, a path the pick must
// run through, handling and grabbing from inside a function.

#include "NodeTestSupport.h"

#include <scenecore/SoCube.h>
#include <scenecore/SoEventCallback.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPickedPoint.h>

#include <string>

namespace {

// Sends events through a scene with two cubes and an event callback node, and checks which
// functions run and what they can do. SetUp reads the scene and finds the node; deliver then sets
// the event's position and applies a new action, so no handled flag carries over between
// deliveries. The logging function writes to the fixture's calls vector through its data pointer.
// The node belongs to the scene and needs no unref of its own.
class SoEventCallbackTest : public NodeTest {
protected:
    void SetUp() override {
        root = readScene(
            "#Ostrel V2.1 ascii\nSeparator { OrthographicCamera { position 0 0 5 height 4 } "
            "DEF ONE Separator { Translation { translation -1 0 0 } Cube { width 1 } } "
            "DEF TWO Separator { Translation { translation 1 0 0 } Cube { width 1 } } "
            "EventCallback {} }");
        ASSERT_NE(root, nullptr);
        node = findNode<SoEventCallback>(root);
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp fails, and root may then be null.
        if (root != nullptr) root->unref();
    }
    // Delivers an event at the pixel; answers whether it was handled.
    SbBool deliver(SoEvent& event, const SbVec2s& pixel = SbVec2s(50, 50)) {
        event.setPosition(pixel);
        SoHandleEventAction action(SbViewportRegion(100, 100));
        action.setEvent(&event);
        action.apply(root);
        return action.isHandled();
    }
    static void log(void* data, SoEventCallback* n) {
        static_cast<std::vector<std::string>*>(data)->push_back(
            n->getEvent()->getTypeId().getName().getString());
    }

    SoSeparator* root = nullptr;
    SoEventCallback* node = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(SoEventCallbackTest, FunctionsAreCalledForTheirEventTypes) {
    // Registering for the base type matches derived events too, so one button press runs both
    // functions and a move runs just the first.
    node->addEventCallback(SoEvent::getClassTypeId(), log, &calls);
    node->addEventCallback(SoMouseButtonEvent::getClassTypeId(), log, &calls);
    SoLocation2Event move;
    SoMouseButtonEvent press;
    deliver(move);
    deliver(press);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Location2Event", "MouseButtonEvent", "MouseButtonEvent"}));
    // Removed, it is called no more; outside delivery the node answers nothing.
    node->removeEventCallback(SoMouseButtonEvent::getClassTypeId(), log, &calls);
    calls.clear();
    deliver(press);
    // The press still reaches the function registered for the base type; removal matched the event
    // type as well as the function and data.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(node->getEvent(), nullptr);
    EXPECT_FALSE(node->isHandled());
    // Outside a delivery there is no action to mark, and the call must simply return.
    node->setHandled();
}

TEST_F(SoEventCallbackTest, WithAPathOnlyPicksThroughItCount) {
    node->addEventCallback(SoEvent::getClassTypeId(), log, &calls);
    SoPath* path = new SoPath(root);
    path->append(root->findChild(SoNode::getByName("TWO")));
    node->setPath(path);
    ASSERT_NE(node->getPath(), nullptr);
    // The node hands back a path of its own, so comparing its path with the caller's by pointer
    // does not work.
    EXPECT_NE(node->getPath(), path);

    SoLocation2Event move;
    // At 0.04 units per pixel, x = 25 is 25 pixels left of the middle, or -1, the first cube's
    // centre; x = 75 is +1, the second's. Pixel (50, 90) lies at y = 1.6, above both cubes.
    deliver(move, SbVec2s(25, 50));  // over the first cube
    deliver(move, SbVec2s(50, 90));  // over nothing
    EXPECT_TRUE(calls.empty());
    deliver(move, SbVec2s(75, 50));  // over the second
    EXPECT_EQ(calls.size(), 1u);
    node->setPath(nullptr);
}

TEST_F(SoEventCallbackTest, AFunctionMayHandleTheEventAndGrabLaterOnes) {
    node->addEventCallback(
        SoMouseButtonEvent::getClassTypeId(),
        [](void*, SoEventCallback* n) {
            EXPECT_NE(n->getAction(), nullptr);
            n->setHandled();
            EXPECT_TRUE(n->isHandled());
            n->grabEvents();
        },
        nullptr);
    SoMouseButtonEvent press;
    EXPECT_TRUE(deliver(press));
    SoLocation2Event move;
    // No function is registered for moves, and the grab was made on the earlier delivery's action,
    // so this event stays unhandled.
    EXPECT_FALSE(deliver(move));
}
