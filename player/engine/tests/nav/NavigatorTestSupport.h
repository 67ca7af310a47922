/*
 * Drives a YpUserNavigator through its input fields and lets tests read the outcome from the
 * fakes. SetUp creates the node in a NavScene and links it to the services and the dashboard. The
 * input helpers write a field and send it as an event, at the scene time last set with at(). Each
 * frame() then turns the input into camera movement and hands the new camera to the services,
 * where the navigator finds it as the last camera.
 */
#pragma once
// A user navigator on a scene whose clock the test sets, with a fake
// navigation controller (pointing sensors, picks, ground and the camera
// place of the last frame) and a dashboard that records what it is told.
// frame() runs the controller's per-frame calls and keeps the camera.

#include "../graph/GraphTestSupport.h"

#include <playercore/YpBuiltinTypes.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpNavigatorDashboard.h>
#include <playercore/YpNavigatorServices.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpUserNavigator.h>

#include <playerbase_testing/MemoryRegistry.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FakeNavServices : public YpNavigatorServices {
public:
    // The event is recorded whether or not a sensor claims it; with no sensor function set the
    // answer is 0.
    int handlePointerEvent(int type, int x, int y) override {
        pointerEvents.push_back({type, x, y});
        return sensor ? sensor(type, x, y) : 0;
    }
    bool gravityEnabled() override { return gravityAllowed; }
    bool modeSwitchEnabled() override { return modeSwitch; }
    bool anyAllowed() override { return any; }
    float getSpeed() override { return speed; }
    int getHeadlight() override { return headlight; }
    void setHeadlight(int on) override { headlight = on; }
    int getCollisionDetection() override { return collision; }
    void setCollisionDetection(int on) override { collision = on; }
    void doVpSwitch(int next) override { requests.push_back(next ? "next" : "previous"); }
    void gotoHomeViewpoint() override { requests.push_back("home"); }
    void getLastCamera(KqrVec3f& p, KqrRotation& r) override {
        p = position;
        r = orientation;
    }
    // Without a picker function the pick fails and the result is left untouched.
    bool pickAtWindowPoint(int x, int y, YpNavigatorPick& pick) override {
        return picker && picker(x, y, pick);
    }
    // The ground is a level plane at floorY, met straight above or below the point, so x and z are
    // kept. With hasFloor false, ground is left as it came in.
    bool findGround(const KqrVec3f& point, KqrVec3f& ground) override {
        if (!hasFloor) return false;
        ground.setValue(point.x, floorY, point.z);
        return true;
    }
    float getAvatarHeight() override { return avatarHeight; }

    struct PointerEvent {
        int type, x, y;
    };
    std::vector<PointerEvent> pointerEvents;
    std::function<int(int, int, int)> sensor;
    std::function<bool(int, int, YpNavigatorPick&)> picker;
    std::vector<std::string> requests;
    bool gravityAllowed = true, modeSwitch = true, any = true;
    float speed = 1.0f;
    int headlight = 1, collision = 1;
    bool hasFloor = false;
    float floorY = 0, avatarHeight = 1.6f;
    KqrVec3f position;
    KqrRotation orientation;
};

// The states start at -1, so a test can tell a control that was never told anything from one that
// was switched off with 0.
class RecordingDashboard : public YpNavigatorDashboard {
public:
    YpPrefs* getPrefs() override { return prefs; }
    void setStraightenEnabled(int on) override { straighten = on; }
    void setUndoEnabled(int on) override { undo = on; }
    void setRedoEnabled(int on) override { redo = on; }
    void setGravityState(int on) override { gravity = on; }
    void setNavMode(int major, int minor) override {
        navMajor = major;
        navMinor = minor;
    }
    void setCursor(int code) override { cursor = code; }
    void setSeekMode(int state) override { seek = state; }
    void showConsole(int on) override { console = on; }
    void setModifierState(int on) override { modifier = on; }

    YpPrefs* prefs = nullptr;
    int straighten = -1, undo = -1, redo = -1, gravity = -1, navMajor = -1, navMinor = -1;
    int cursor = -1, seek = -1, console = -1, modifier = -1;
};

// Preferences without a panel, over the test's registry.
class TestPrefs : public YpPrefs {
public:
    int show(void*, int) override { return 0; }
    void close() override {}
};

// Records the pages it is asked to open.
class PageHost : public YpHostServices {
public:
    KqrThread* createThread(KqrThread::Entry, void*, int, int, int) override { return nullptr; }
    // Reports success for each page, so the caller carries on as though it had opened.
    YpResult getURL(const char* url, const char* target, void*) override {
        opened.push_back(std::string(url) + " -> " + target);
        return kYpSuccess;
    }
    std::vector<std::string> opened;
};

class NavScene : public GraphScene {
public:
    YpHostServices* getHostServices() override { return &host; }
    PageHost host;
};

class NavigatorTest : public ::testing::Test {
protected:
    using Nav = YpUserNavigator;

    void SetUp() override {
        YpNodeType* type = YpBuiltinTypes::instance().find("UserNavigator");
        ASSERT_NE(type, nullptr);
        YpNodeFields* block = type->newFieldBlock();
        // The navigator is created through its registered type, and the cast below catches a type
        // that yields some other node.
        YpNode* node = type->createInstance(block, &scene, nullptr);
        nav = dynamic_cast<YpUserNavigator*>(node);
        ASSERT_NE(nav, nullptr) << "the fallback node instead of the navigator";
        // This reference keeps the navigator alive until TearDown, which drops it while the scene,
        // services and dashboard members still exist.
        nav->ref();
        nav->setServices(&services);
        nav->setDashboard(&dashboard);
        at(100);
    }
    void TearDown() override {
        // nav is still null when SetUp stopped at a failed assertion.
        if (nav) nav->unref();
    }

    // The scene clock for the events that follow.
    void at(double seconds) { scene.eventTime = YpTime::fromSeconds(seconds); }

    // Sends what the field already holds, so the value has to be written first.
    void send(const char* field) {
        YpNodeFields::sendEventIn(nav->getFieldBlock(), fieldIndex(nav, field));
    }
    void vec2(const char* field, float x, float y) {
        float* v = fieldAs<YpSFFloats>(nav, field)->value;
        v[0] = x;
        v[1] = y;
        send(field);
    }
    void ints(const char* field, std::vector<int32_t> values) {
        // This call takes the values and sends them as the event in one go, so no send() follows.
        ypMFSetValueAsEventIn(fieldOf(nav, field), nav->getFieldBlock(), fieldIndex(nav, field),
                              int(values.size()), values.data());
    }
    void extent(int w, int h) { vec2("mouseExtent", float(w), float(h)); }
    void move(int x, int y) { vec2("mousePosition", float(x), float(y)); }
    void buttons(int l, int m, int r) { ints("mouseButtons", {l, m, r}); }
    void modifiers(int alt, int ctrl, int shift) { ints("keyboardModifiers", {alt, ctrl, shift}); }
    void key(int code, bool pressed) {
        // The code goes out before the state, so the key is already known when keyPressed arrives.
        fieldAs<YpSFInt32>(nav, "keyboardKey")->value = code;
        send("keyboardKey");
        fieldAs<YpSFBool>(nav, "keyPressed")->value = pressed ? 1 : 0;
        send("keyPressed");
    }
    void tap(int code) {
        key(code, true);
        key(code, false);
    }
    // A press at one point and the pointer moved to another.
    void drag(int x0, int y0, int x1, int y1, int button = 0) {
        // The pointer is in place before the press and moves on only afterwards. The button stays
        // down: a test that needs the release sends buttons(0, 0, 0) itself.
        move(x0, y0);
        buttons(button == 0, button == 1, button == 2);
        move(x1, y1);
    }

    // The controller's calls of one frame at a time; the camera moves on.
    int frame(double now) {
        nav->updateFrameTime(now);
        // A requested camera place overwrites the current one before the user's movement, which
        // therefore starts from it.
        nav->takeAbsoluteCameraRequest(position, orientation);
        int changed = 0;
        // The camera is passed as input and result at once, so each step builds on the one before.
        nav->applyUserNavigation(position, orientation, changed, position, orientation);
        navigated = position;
        int fell = 0;
        nav->applyGravity(position, fell, position);
        // getLastCamera answers with this place, gravity included, until the next frame replaces
        // it.
        services.position = position;
        services.orientation = orientation;
        // Only applyUserNavigation is given this flag; what applyGravity reports stays in fell and
        // is dropped.
        return changed;
    }
    // A world mode as a bound NavigationInfo gives it.
    void mode(int major, int minor) { nav->initializeNavModeState(major, minor); }

    // A memory registry for the preferences and settings tests read.
    MemoryRegistry registry;
    NavScene scene;
    FakeNavServices services;
    RecordingDashboard dashboard;
    YpUserNavigator* nav = nullptr;
    // The camera, and its place before gravity in the last frame.
    KqrVec3f position;
    KqrRotation orientation;
    KqrVec3f navigated;
};
