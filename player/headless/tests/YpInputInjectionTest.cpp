// Input injected into the offscreen window reaches the private input sensors
// as ordered transactions; a recorder routed like the navigator sees what
// they send.

#include "OffscreenFixture.h"

#include <playercore/Yp2DInputSensor.h>
#include <playercore/YpBuiltinTypes.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpInputDeviceManager.h>
#include <playercore/YpKeyboardInputSensor.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <atomic>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Callers capture locals by reference and read them right afterwards, so they depend on fn having
// finished when this returns. Nodes, fields and the recorder's list are touched through it.
void onManager(YpSceneManager* manager, std::function<void()> fn) {
    ManagerCall::run(manager, std::move(fn));
}

// A node of the navigator's type that writes down each event it receives.
class InputRecorder : public YpNode {
public:
    InputRecorder(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
        : YpNode(block, type, scene) {}
    // Turns an event into one line, the field's name followed by its values: a button list of 1,
    // 0, 0 becomes "mouseButtons 1 0 0". The type test picks the cast, and a type not listed here
    // leaves the name alone. Whole floats print without a decimal point, so 5 is "5".
    int eventInChanged(int index) override {
        YpNodeFields* block = getFieldBlock();
        YpField* f = YpNodeFields::resolveValue(block->getField(index), block, index);
        std::ostringstream text;
        text << ypGetFieldInfo(block, index)->name.getString();
        if (f->getType() == kYpSFVec2f) {
            auto* v = static_cast<YpSFFloats*>(f);
            text << " " << v->value[0] << " " << v->value[1];
        } else if (f->getType() == kYpMFInt32) {
            auto* list = static_cast<YpMFInt32*>(f);
            for (int i = 0; i < list->getCount(); ++i) text << " " << list->getValues()[i];
        } else if (f->getType() == kYpSFInt32) {
            text << " " << static_cast<YpSFInt32*>(f)->value;
        } else if (f->getType() == kYpSFBool) {
            text << (static_cast<YpSFBool*>(f)->value ? " TRUE" : " FALSE");
        }
        events.push_back(text.str());
        return 1;
    }
    std::vector<std::string> events;  // manager thread
};

class YpInputInjectionTest : public OffscreenFixture {
protected:
    // Builds a recorder and routes the private sensors to it, in the base fixture's window. If an
    // ASSERT stops this early, the recorder may still be null, which TearDown() allows for.
    void SetUp() override {
        OffscreenFixture::SetUp();
        // Sensors written in the world are never fed.
        window = open("DEF T TwoDInputSensor {}\nDEF K KeyboardInputSensor {}\n");
        ASSERT_NE(window, nullptr) << logText();
        manager = host.getSceneManager();
        onManager(manager, [this] {
            YpNodeType* type = YpBuiltinTypes::instance().find("UserNavigator");
            YpNodeFields* block = type->newFieldBlock();
            recorder = new InputRecorder(block, type, manager);
            // The fields are initialised after the node exists, and before any route points at it.
            type->initNodeFields(block, manager, false);
            // This reference belongs to the fixture and keeps the recorder alive until TearDown()
            // releases it on the same thread.
            recorder->ref();
            devices = manager->getInputDevices();
            const char* routes[][2] = {
                {"position", "mousePosition"}, {"buttons", "mouseButtons"},
                {"extent", "mouseExtent"},     {"key", "keyboardKey"},
                {"pressed", "keyPressed"},     {"modifiers", "keyboardModifiers"},
            };
            for (int i = 0; i < 6; ++i) {
                // The order of the table matters: the first three rows leave the 2D sensor, the
                // last three the keyboard sensor. A new row also needs the bounds here changed.
                YpNode* from = i < 3 ? static_cast<YpNode*>(devices->get2DSensor(0))
                                     : static_cast<YpNode*>(devices->getKeyboardSensor(0));
                manager->routeRequest(true, from, routes[i][0], recorder, routes[i][1]);
            }
        });
        ASSERT_NE(devices, nullptr);
        // Discards whatever was recorded during the setup, so a test sees just the events of its
        // own input.
        taken();
    }
    void TearDown() override {
        if (recorder) onManager(manager, [this] { recorder->unref(); });
    }
    // The events received since the last call, once every input before ran.
    std::vector<std::string> taken() {
        std::vector<std::string> events;
        // The swap takes the events and leaves the recorder empty in one step on the manager
        // thread, where new ones are added, so none is lost or seen twice.
        onManager(manager, [&] { events.swap(recorder->events); });
        return events;
    }

    YpOffscreenWindow* window = nullptr;
    YpSceneManager* manager = nullptr;
    YpInputDeviceManager* devices = nullptr;
    InputRecorder* recorder = nullptr;
};

using Events = std::vector<std::string>;

// Each button has a state of its own: 0 until its first press, 1 while held, 2 once released. Left
// down gives 1 0 0, left up 2 0 0, and right down then 2 0 1, as the left one does not go back to
// 0. The position is sent ahead of the buttons, so a receiver knows where the click was.
TEST_F(YpInputInjectionTest, ButtonsAreZeroThenOneWhileDownThenTwo) {
    window->injectMouseMove(5, 6);
    window->injectButtonDown(YpOffscreenWindow::kLeftButton, 10, 20);
    window->injectButtonUp(YpOffscreenWindow::kLeftButton, 11, 21);
    window->injectButtonDown(YpOffscreenWindow::kRightButton, 12, 22);
    EXPECT_EQ(taken(), (Events{"mousePosition 5 6", "mousePosition 10 20", "mouseButtons 1 0 0",
                               "mousePosition 11 21", "mouseButtons 2 0 0", "mousePosition 12 22",
                               "mouseButtons 2 0 1"}));
    EXPECT_EQ(window->getButtonStates(), (std::array<int32_t, 3>{2, 0, 1}));
    // The three buttons have the indices 0 to 2, so 3 is the first invalid one. It is refused
    // before a position is sent.
    EXPECT_EQ(window->injectButtonDown(3, 0, 0), kYpFailure);
    EXPECT_TRUE(taken().empty());
}

TEST_F(YpInputInjectionTest, KeysAndModifiers) {
    struct Case {
        const char* name;
        std::function<void(YpOffscreenWindow*)> inject;
        Events events;
    } cases[] = {
        {"an auto-repeated key sends one pair",
         [](YpOffscreenWindow* w) {
             w->injectKeyDown(65, false);
             // The second argument marks an auto-repeat. These two calls add nothing to the
             // expected events.
             w->injectKeyDown(65, true);
             w->injectKeyDown(65, true);
             w->injectKeyUp(65);
         },
         {"keyboardKey 65", "keyPressed TRUE", "keyboardKey 65", "keyPressed FALSE"}},
        {"Shift alone: the modifiers first",
         [](YpOffscreenWindow* w) {
             w->injectKeyDown(16, false);
             w->injectKeyUp(16);
         },
         {"keyboardModifiers 0 0 1", "keyboardKey 16", "keyPressed TRUE", "keyboardModifiers 0 0 0",
          "keyboardKey 16", "keyPressed FALSE"}},
        {"Control and right Alt held together",
         [](YpOffscreenWindow* w) {
             // The three modifier values stand for Alt, Control and Shift in that order. Control
             // gives 0 1 0, right Alt added to it 1 1 0, and releasing Control leaves 1 0 0. The
             // modifiers precede the key on release as well as on press.
             w->injectKeyDown(17, false);
             w->injectKeyDown(165, false);
             w->injectKeyDown(17, true);
             w->injectKeyUp(17);
             w->injectKeyUp(165);
         },
         {"keyboardModifiers 0 1 0", "keyboardKey 17", "keyPressed TRUE", "keyboardModifiers 1 1 0",
          "keyboardKey 165", "keyPressed TRUE", "keyboardModifiers 1 0 0", "keyboardKey 17",
          "keyPressed FALSE", "keyboardModifiers 0 0 0", "keyboardKey 165", "keyPressed FALSE"}},
    };
    // The cases share one window, so each must release every key it pressed. The mask check at the
    // end of a round proves that the next case starts with no modifier held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.inject(window);
        EXPECT_EQ(taken(), c.events);
        EXPECT_EQ(window->getModifierMask(), 0);
    }
}

TEST_F(YpInputInjectionTest, LeaveSendsTheLastPositionOutsideAndResizeTheExtent) {
    // The window told its extent when it opened.
    float extent[2] = {0, 0};
    // The extent was sent before the recorder was routed, so it is read from the sensor's field
    // instead of from an event.
    onManager(manager, [&] {
        auto* field = static_cast<YpSFFloats*>(
            devices->get2DSensor(0)->currentClassField(Yp2DInputSensor::kExtent));
        extent[0] = field->value[0];
        extent[1] = field->value[1];
    });
    EXPECT_EQ(extent[0], 64);
    EXPECT_EQ(extent[1], 64);

    // The point lies outside the 64 x 64 window on both axes and must arrive as given, not clamped
    // to the edge.
    window->injectLeave(-5, 70);
    EXPECT_EQ(taken(), (Events{"mousePosition -5 70"}));

    // A width of 0 is refused and leaves the sensors untouched.
    EXPECT_EQ(window->injectResize(0, 40), kYpFailure);
    EXPECT_TRUE(taken().empty());
    EXPECT_FALSE(ypFailed(window->injectResize(48, 40)));
    EXPECT_EQ(taken(), (Events{"mouseExtent 48 40"}));
    // The frame buffer is checked after a paint, which draws at the new size: 48 x 40 pixels of
    // four bytes make 7680 bytes.
    ASSERT_TRUE(window->paintAndWait(10000));
    EXPECT_EQ(window->getFrameWidth(), 48);
    EXPECT_EQ(window->getFramePixels().size(), size_t(48 * 40 * 4));
}

TEST_F(YpInputInjectionTest, OnlyActivePrivateSensorsAreFed) {
    // A sensor that is made inactive hears nothing; one written in a world
    // is never fed.
    onManager(manager, [this] { devices->get2DSensor(0)->setActive(false); });
    window->injectMouseMove(1, 2);
    window->injectKeyDown(65, false);
    EXPECT_EQ(taken(), (Events{"keyboardKey 65", "keyPressed TRUE"}));

    Yp2DInputSensor* world2D = nullptr;
    onManager(manager,
              [&] { world2D = dynamic_cast<Yp2DInputSensor*>(manager->findNodeByName("T")); });
    ASSERT_NE(world2D, nullptr) << logText();
    window->injectButtonDown(YpOffscreenWindow::kLeftButton, 3, 4);
    window->injectKeyUp(65);
    // The starting values differ from the expected ones, so the checks cannot pass unless the
    // sensor was really read.
    bool active = true;
    float position[2] = {-1, -1};
    int buttons = -1;
    onManager(manager, [&] {
        active = world2D->getIsActive();
        auto* field =
            static_cast<YpSFFloats*>(world2D->currentClassField(Yp2DInputSensor::kPosition));
        position[0] = field->value[0];
        position[1] = field->value[1];
        buttons = static_cast<YpMFInt32*>(world2D->currentClassField(Yp2DInputSensor::kButtons))
                      ->getCount();
    });
    EXPECT_FALSE(active);
    EXPECT_EQ(position[0], 0);
    EXPECT_EQ(position[1], 0);
    EXPECT_EQ(buttons, 0);
}

// Input from another thread while frames are drawn: every event arrives, in
// order (the sanitizer builds watch the threads).
TEST_F(YpInputInjectionTest, InjectingFromAnotherThreadWhileFramesRun) {
    std::atomic<bool> done{false};
    std::thread input([&] {
        for (int i = 0; i < 200; ++i) {
            window->injectMouseMove(i, i);
            window->injectKeyDown(16, false);
            window->injectKeyUp(16);
        }
        // Set after the last injection, so frames are painted during the whole input.
        done = true;
    });
    while (!done) ASSERT_TRUE(window->paintAndWait(10000));
    input.join();
    // Taken after the join, so every injected input is already ahead of this call on the manager
    // thread.
    const Events events = taken();
    // One round makes seven events: a position, then modifiers, key and pressed state for the
    // press, and the same three for the release. That is 1400 for 200 rounds, and round i starts
    // at index 7 * i.
    ASSERT_EQ(events.size(), size_t(200 * 7));
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[size_t(i * 7)],
                  "mousePosition " + std::to_string(i) + " " + std::to_string(i));
        EXPECT_EQ(events[size_t(i * 7 + 1)], "keyboardModifiers 0 0 1");
    }
}

}  // namespace
