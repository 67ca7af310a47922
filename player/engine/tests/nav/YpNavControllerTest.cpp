// The navigation controller on a loaded world: frames are driven by hand on
// the scene's manager thread with the clock advanced to chosen times, a
// scripted user navigator stands in for the real one and the view's
// dashboard records what it is told.

#include "../world/WorldTestSupport.h"
#include "ScriptedNavigator.h"

#include <playercore/YpAvatarCollisionAction.h>
#include <playercore/YpBindStacks.h>
#include <playercore/YpCameraLocus.h>
#include <playercore/YpNavController.h>
#include <playercore/YpNavigatorLink.h>
#include <playercore/YpSFields.h>
#include <playercore/YpView.h>
#include <playercore/YpWin32ControlPanel.h>

#include <mediacore/MvManager.h>
#include <playerbase/YpArray.h>

#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

#include <thread>

namespace {

// A window that draws nothing: it gives the scene its dashboard.
class QuietView : public YpView {
public:
    QuietView(YpScene* scene, YpHostServices* host) : YpView(scene, host) {}
    void close() override {}
    int attach(int, int) override { return 0; }
    void rememberRendererPreferences() override {}
    void invalidate() override {}
    void drawFrame() override {}
    void layout() override {}
};

// Test fixture for the controller. SetUp builds the world, then hangs a view and a scripted
// navigator on it. Tests load text with load() and then step time with frame(). The navigator and
// the view belong to the fixture, while the controller and the manager are handed plain pointers
// to them, so the order of the steps in TearDown matters.
class YpNavControllerTest : public WorldTest {
protected:
    // Frames are at chosen scene times: a manual clock keeps a slow load from
    // carrying the scene time past them.
    void SetUp() override {
        // The switch comes before the base set-up, so the scene made there starts on the manual
        // clock. It is a static setting that outlives the fixture, which is why TearDown switches
        // it back.
        MvManager::useManualClocks(1);
        WorldTest::SetUp();
        // A failed ASSERT returns from SetUp alone, with nav and view still null. TearDown still
        // runs after that, hence its check of manager.
        ASSERT_NE(manager, nullptr);
        nav = manager->getNavController();
        view = std::make_unique<QuietView>(scene, &host);
        manager->setView(view.get());
        nav->setUserNavigator(&navigator);
    }
    void TearDown() override {
        // The pointers to the fixture's own objects are taken back before the base class pulls the
        // world down. The view itself is destroyed after that, so the scene it was built on does
        // not end while holding a dead view.
        if (manager) {
            nav->setUserNavigator(nullptr);
            manager->setView(nullptr);
        }
        WorldTest::TearDown();
        view.reset();
        MvManager::useManualClocks(0);
    }
    // Serves the text under a fixed address and waits for the world to open. The header line is
    // added here, so callers pass nodes only. A failed ASSERT leaves this helper but not the
    // calling test.
    void load(const std::string& world) {
        serveWorld("http://h/world.wrl", "#VRML V2.0 utf8\n" + world);
        ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
        // The bindings' calls to the navigator come after the world opens.
        settle();
    }
    // One frame at a scene time.
    void frame(double seconds) {
        // Both calls go to the manager thread as one task. endOfFrame carries the new time, and
        // navigate, which takes none, must follow it; in the opposite order the controller would
        // still work at the time of the frame before.
        onManager([&] {
            manager->endOfFrame(YpTime::fromSeconds(seconds));
            nav->navigate(manager->getCollisionAction(), manager->getWorldRoot());
        });
    }
    // Null when the bound node is of another class, so cameraPosition() needs a world with a bound
    // YpCameraLocus.
    YpCameraLocus* locus() {
        return dynamic_cast<YpCameraLocus*>(manager->getBindStacks()->getBoundCameraLocus());
    }
    KqrVec3f cameraPosition() {
        KqrVec3f p;
        // The field is read on the manager thread and copied into p, so the caller compares a
        // value that later frames cannot change.
        onManager([&] {
            p = KqrVec3f(
                static_cast<YpSFVec3f*>(locus()->currentClassField(YpCameraLocus::kPosition))
                    ->value);
        });
        return p;
    }
    // Returns the viewpoint list as strings and, as a side effect, stores the current index in
    // lastCurrent. Call it again before reading lastCurrent, which otherwise keeps the index of
    // the previous call.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        // The tests expect -1 for "no current viewpoint" and 0 or more for an index, so -2 shows
        // up as a failure if the controller leaves the argument unwritten.
        int current = -2;
        YpArray* list = nav->getViewpointList(current);
        // A null list is read as an empty one. Each element is a slot that holds a YpString
        // pointer, hence the two dereferences.
        for (int i = 0; list && i < list->getLength(); ++i)
            out.emplace_back((*static_cast<YpString**>(list->at(i)))->getString());
        lastCurrent = current;
        return out;
    }
    YpWin32ControlPanel* dash() { return view->getControlPanel(); }

    std::unique_ptr<QuietView> view;
    ScriptedNavigator navigator;
    YpNavController* nav = nullptr;
    int lastCurrent = -2;
};

TEST_F(YpNavControllerTest, NavigationInfoRules) {
    struct Case {
        const char* name;
        const char* info;
        float radius, knee, torso, foot;
        const char* mode;
        // Calls to look for, each compared with the last call of the same method. Calls not listed
        // are not checked, so an empty list demands nothing.
        std::vector<std::string> dashboard;
        // Null skips the log checks below.
        const char* message;
    } cases[] = {
        {"one size value",
         "avatarSize [ 0.5 ]",
         0.5f,
         0.75f,
         0.85f,
         0.045f,
         "0 3",
         {"setModeSwitchEnabled 1", "setGravityEnabled 1", "setGravityState 1",
          "setNoneViewer 0 99"},
         nullptr},
        {"height only", "avatarSize [ 0.5, 2.0 ]", 0.5f, 0.8f, 1.2f, 0.048f, "0 3", {}, nullptr},
        {"none then walk",
         "type [ \"NONE\", \"WALK\" ]",
         0.25f,
         0.75f,
         0.85f,
         0.045f,
         "2 99",
         {"setNoneViewer 1 0"},
         nullptr},
        {"walk then none",
         "type [ \"WALK\", \"NONE\" ]",
         0.25f,
         0.75f,
         0.85f,
         0.045f,
         "0 3",
         {"setModeSwitchEnabled 0", "setGravityEnabled 0", "setGravityState 1",
          "setNoneViewer 0 99"},
         nullptr},
        {"examine any",
         "type [ \"EXAMINE\", \"ANY\" ]",
         0.25f,
         0.75f,
         0.85f,
         0.045f,
         "1 6",
         {"setModeSwitchEnabled 1", "setGravityEnabled 1", "setGravityState 0",
          "setNoneViewer 0 99"},
         nullptr},
        {"lower-case fly",
         "type [ \"fly\" ]",
         0.25f,
         0.75f,
         0.85f,
         0.045f,
         "0 3",
         {"setModeSwitchEnabled 1"},
         "Unknown NavigationInfo type: 'fly'  (ignoring...)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each round first takes that world down
        // and then starts from a new one. The last round is torn down by the framework.
        TearDown();
        SetUp();
        load(std::string("NavigationInfo { ") + c.info + " }\n");
        settle();
        YpAvatarCollisionAction* collision = manager->getCollisionAction();
        EXPECT_FLOAT_EQ(collision->getRadius(), c.radius);
        EXPECT_NEAR(collision->getKnee(), c.knee, 1e-6f);
        EXPECT_NEAR(collision->getTorso(), c.torso, 1e-6f);
        EXPECT_NEAR(collision->getFoot(), c.foot, 1e-6f);
        // Stops the test here if no mode arrived, because back() on an empty vector is undefined.
        ASSERT_FALSE(navigator.modes.empty());
        EXPECT_EQ(navigator.modes.back(), c.mode);
        for (const std::string& call : c.dashboard) {
            // The method name ends at the first space: "setNoneViewer 0 99" is looked up as
            // "setNoneViewer" and then compared with its arguments.
            const std::string name = call.substr(0, call.find(' '));
            EXPECT_EQ(dash()->lastCall(name), call);
        }
        if (c.message) {
            // This info is the fixture's log, not the case's field of the same name. Each message
            // must appear exactly once, so a second evaluation of the same node would fail the
            // test.
            EXPECT_EQ(info.count(c.message), 1) << info.all();
            EXPECT_EQ(info.count("No recognized NavigationInfo types!"), 1) << info.all();
        }
    }
}

// A lone viewpoint is listed as "[Entry]" although it has no description. With two of them that
// rule no longer applies, both are left out and the current index is -1.
TEST_F(YpNavControllerTest, ViewpointsWithoutDescriptionAreNotOffered) {
    load("Viewpoint { position 0 0 5 }\n");
    EXPECT_EQ(names(), std::vector<std::string>{"[Entry]"});
    EXPECT_EQ(lastCurrent, 0);
    TearDown();
    SetUp();
    load("Viewpoint { position 0 0 5 } Viewpoint { position 0 0 9 }\n");
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(lastCurrent, -1);
    EXPECT_EQ(dash()->lastCall("setNumberOfViewpoints"), "setNumberOfViewpoints 0");
    // Next, previous and home have nothing to go to.
    frame(1);
    // With an empty list, the requests must leave the camera on the viewpoint bound at load, the
    // first one in the text, at z = 5.
    nav->do_vp_switch(true);
    nav->do_vp_switch(false);
    nav->gotoHomeViewpoint();
    frame(2);
    frame(3);
    EXPECT_EQ(cameraPosition(), KqrVec3f(0, 0, 5));
}

TEST_F(YpNavControllerTest, TheCameraGoesToTheBoundViewpointAndOneFramePerTime) {
    load("Viewpoint { position 1 2 5 description \"a\" }\n");
    navigator.mode = 0;
    frame(1);
    EXPECT_EQ(cameraPosition(), KqrVec3f(1, 2, 5));
    EXPECT_EQ(dash()->lastCall("setCameraOnViewpoint"), "setCameraOnViewpoint 1");
    // Added to the camera by the scripted navigator in each frame it takes part in. It is set
    // before both frames below, so a position of z = 4 rather than 3 proves that the repeated time
    // moved nothing.
    navigator.step = KqrVec3f(0, 0, -1);
    // Drops the calls recorded so far; the check after the repeated frame then sees only what that
    // frame caused.
    dash()->takeCalls();
    frame(1);  // the same scene time: nothing
    EXPECT_EQ(cameraPosition(), KqrVec3f(1, 2, 5));
    EXPECT_TRUE(dash()->takeCalls().empty());
    frame(2);
    EXPECT_EQ(cameraPosition(), KqrVec3f(1, 2, 4));
    // One step away from the viewpoint is enough to clear the dashboard's flag.
    EXPECT_EQ(dash()->lastCall("setCameraOnViewpoint"), "setCameraOnViewpoint 0");
}

// Walks off "a", then asks for the previous viewpoint twice. The first request returns to "a"
// because the camera has left it, and the second moves on in the list.
TEST_F(YpNavControllerTest, PreviousReturnsToTheViewpointWalkedAwayFromThenGoesOn) {
    load(
        "Viewpoint { position 0 0 10 description \"a\" }\n"
        "Viewpoint { position 0 0 20 description \"b\" }\n"
        "Viewpoint { position 0 0 30 description \"c\" }\n");
    navigator.mode = 0;
    // Without animation the camera lands on the viewpoint's exact position, which lets the test
    // compare with ==.
    navigator.animate = false;
    frame(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(lastCurrent, 0);
    navigator.step = KqrVec3f(1, 0, 0);
    frame(2);
    // The step is cleared so that the following frames do not carry the camera off the viewpoints
    // it is sent to.
    navigator.step = KqrVec3f();
    EXPECT_EQ(cameraPosition(), KqrVec3f(1, 0, 10));
    nav->do_vp_switch(false);  // back to "a"
    frame(3);
    frame(4);
    EXPECT_EQ(cameraPosition(), KqrVec3f(0, 0, 10));
    // The camera now stands on "a", index 0, so previous wraps round to the end of the list, index
    // 2.
    nav->do_vp_switch(false);  // on to the previous: "c"
    frame(5);
    frame(6);
    EXPECT_EQ(cameraPosition(), KqrVec3f(0, 0, 30));
    names();
    EXPECT_EQ(lastCurrent, 2);
    // The index counts in the order of the list: 1 is "b" at z = 20.
    nav->gotoViewpoint(1);
    frame(7);
    frame(8);
    EXPECT_EQ(cameraPosition(), KqrVec3f(0, 0, 20));
}

// "No turn" is written as the controller keeps it: axis 0 0 0.1.
TEST_F(YpNavControllerTest, ExternalCamera) {
    load("Viewpoint { position 0 0 0 }\n");
    frame(1);
    YpString text;
    onManager([&] { nav->externalGetCamera(text); });
    // Numbers are printed with six decimals. The field of view is the standard's default of a
    // quarter pi, 0.785398.
    EXPECT_STREQ(text.getString(),
                 "#VRML V2.0 utf8\nViewpoint { position 0.000000 0.000000 0.000000 "
                 "orientation 0.000000 0.000000 0.100000 0.000000 fieldOfView 0.785398 }");
    // Text without a Viewpoint is ignored, and the camera stays where it was.
    onManager([&] { nav->externalSetCamera(YpString("Transform { translation 1 2 3 }")); });
    frame(2);
    EXPECT_EQ(cameraPosition(), KqrVec3f(0, 0, 0));
    onManager([&] { nav->externalSetCamera(YpString("Viewpoint { position 1 2 3 }")); });
    frame(3);
    EXPECT_EQ(cameraPosition(), KqrVec3f(1, 2, 3));
}

// The old world's viewpoints leave the cache with it: the list and the
// "[Entry]" rule see only the new world's, and nothing destroyed is asked.
TEST_F(YpNavControllerTest, ReplacingTheWorldTwiceLeavesOnlyTheNewViewpoints) {
    load("Viewpoint { description \"old\" } Viewpoint { description \"older\" }\n");
    frame(1);
    // Two replacements in a row: the first brings two viewpoints, the second a single one. Entries
    // left over from either earlier world would keep the "[Entry]" rule from applying at the end.
    for (const char* text : {"Viewpoint { description \"second\" } Viewpoint {}",
                             "Viewpoint { description \"third\" }"}) {
        YpArray* nodes = manager->createVrmlFromString(text);
        ASSERT_NE(nodes, nullptr);
        // The references that came with the array keep the nodes alive until the world has taken
        // them over, so they are dropped after this call and not before. The array is the caller's
        // to delete.
        manager->replaceWorld(static_cast<YpNode* const*>(nodes->getData()), nodes->getLength());
        for (int i = 0; i < nodes->getLength(); ++i)
            (*static_cast<YpNode**>(nodes->at(i)))->unref();
        delete nodes;
        settle();
        frame(2);
    }
    // A lone viewpoint is called "[Entry]" even when it has a description, here "third". Of the
    // five viewpoints loaded in this test, one remains in the cache.
    EXPECT_EQ(names(), std::vector<std::string>{"[Entry]"});
    EXPECT_EQ(nav->getCachedViewpointCount(), 1);
}

// Dashboard requests come from another thread while frames run; they run
// between frames, never inside one.
TEST_F(YpNavControllerTest, DashboardCallsFromAnotherThreadWhileFramesRun) {
    load(
        "Viewpoint { position 0 0 10 description \"a\" }\n"
        "Viewpoint { position 0 0 20 description \"b\" }\n");
    navigator.mode = 0;
    navigator.animate = false;
    // Written by the test thread and read by the other one, so it has to be atomic.
    std::atomic<bool> stop{false};
    // There must be no ASSERT between here and join(): it would return from the test and destroy a
    // thread that is still joinable, which ends the program.
    std::thread ui([&] {
        int current = 0;
        for (int i = 0; !stop; ++i) {
            nav->do_vp_switch(i % 2 == 0);
            nav->getViewpointList(current);
            nav->setHeadlight(i % 2 == 0);
            nav->setCollisionDetection(true);
            nav->rebindCurrentViewpoint();
        }
    });
    for (int i = 1; i <= 100; ++i) frame(i);
    stop = true;
    ui.join();
    // The other thread has ended, so no new request can arrive, and these two frames let the last
    // switch finish.
    frame(101);
    frame(102);
    const KqrVec3f p = cameraPosition();
    // How the requests fall between the frames differs from run to run, so either viewpoint is
    // right. What must not appear is a position in between or an overwritten one.
    EXPECT_TRUE(p == KqrVec3f(0, 0, 10) || p == KqrVec3f(0, 0, 20));
}

}  // namespace
