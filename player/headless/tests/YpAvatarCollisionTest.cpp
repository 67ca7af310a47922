// Avatar collision in small worlds drawn by the 64 x 64 offscreen window:
// the walls are boxes, tested through the back-end's face sets. Frames are
// navigated by hand on the scene's manager thread at chosen scene times, with
// a navigator that walks by a fixed step. The scene clock is a manual one that
// stays at 0: on the real clock, a slow load can carry the scene time past the
// chosen times, and the window's own frames would navigate between them.

#include "../../engine/tests/nav/ScriptedNavigator.h"
#include "ScratchRegistry.h"

#include <playerheadless/YpHeadlessHost.h>

#include <playercore/YpAvatarCollisionAction.h>
#include <playercore/YpBindStacks.h>
#include <playercore/YpCameraLocus.h>
#include <playercore/YpNavController.h>
#include <playercore/YpOffscreenWindow.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransactionManager.h>

#include <mediacore/MvManager.h>
#include <platform/Module.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <mutex>

namespace {

class YpAvatarCollisionTest : public ::testing::Test {
protected:
    void SetUp() override { MvManager::useManualClocks(1); }
    void TearDown() override {
        close();
        MvManager::useManualClocks(0);
    }
    void close() {
        if (manager) manager->getNavController()->setUserNavigator(nullptr);
        manager = nullptr;
        host.reset();
        navigator = ScriptedNavigator();
    }
    // A fresh host with the world; the viewpoint is at the eye height over
    // the floor's top, y = 0.
    bool open(const std::string& world) {
        close();
        host = std::make_unique<YpHeadlessHost>();
        host->setLogSink([this](int, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            log += text + "\n";
        });
        if (!host->start()) return false;
        const std::string path = registry.dir.write(
            "world.wrl", "#VRML V2.0 utf8\nViewpoint { position 0 1.6 0 }\n" + world);
        if (!host->loadWorld(path) || !host->waitForWorld(10000)) return false;
        if (!host->openWindow(64, 64)) return false;
        manager = host->getSceneManager();
        // Frames may already run: the navigator is handed over where they read it.
        onManager([&] {
            manager->getNavController()->setUserNavigator(&navigator);
            navigator.mode = 0;
        });
        return true;
    }
    void onManager(const std::function<void()>& fn) { manager->onManagerThread(fn); }
    // The navigator's step is set on the manager thread, where frames read it.
    void frame(double seconds, const KqrVec3f& step = KqrVec3f()) {
        onManager([&] {
            navigator.step = step;
            manager->endOfFrame(YpTime::fromSeconds(seconds));
            manager->getNavController()->navigate(manager->getCollisionAction(),
                                                  manager->getWorldRoot());
        });
    }
    // Where one step of the navigator takes the camera from the viewpoint.
    KqrVec3f walk(const KqrVec3f& step) {
        frame(1);
        frame(2, step);
        KqrVec3f p;
        onManager([&] {
            auto* locus =
                dynamic_cast<YpCameraLocus*>(manager->getBindStacks()->getBoundCameraLocus());
            p = KqrVec3f(
                static_cast<YpSFVec3f*>(locus->currentClassField(YpCameraLocus::kPosition))->value);
        });
        return p;
    }

    ScratchRegistry registry{"avatar-collision"};
    std::mutex mutex;
    std::string log;
    ScriptedNavigator navigator;
    std::unique_ptr<YpHeadlessHost> host;
    YpSceneManager* manager = nullptr;
};

const char* const kFloor =
    "Transform { translation 0 -0.05 0 children Shape { geometry Box { size 40 0.1 40 } } }\n";
// A wall whose face is the plane x = 5.
const char* const kWall =
    "Transform { translation 5.05 1 0 children Shape { geometry Box { size 0.1 4 40 } } }\n";

const float kReach = 0.25f * std::sqrt(2.0f);  // the default radius times the square root of 2

TEST_F(YpAvatarCollisionTest, MovesAgainstWallsStepsAndCeilings) {
    struct Case {
        const char* name;
        std::string world;
        KqrVec3f step;
        bool collision;
        KqrVec3f expected;
    } cases[] = {
        {"a wall stops the avatar its reach short", kWall, {10, 0, 0}, true, {5 - kReach, 1.6f, 0}},
        {"at 45 degrees it slides along the wall in the same frame",
         kWall,
         {6, 0, 6},
         true,
         {5 - 0.25f * (1 + 1 / std::sqrt(2.0f)), 1.6f, 6}},
        {"a 0.5 step is climbed",
         std::string(kFloor) +
             "Transform { translation 11 0.25 0 children Shape { geometry Box { size 20 0.5 20 } "
             "} }\n",
         {2, 0, 0},
         true,
         {2, 2.1f, 0}},
        {"a 0.8 box blocks like a wall",
         std::string(kFloor) +
             "Transform { translation 11 0.4 0 children Shape { geometry Box { size 20 0.8 20 } "
             "} }\n",
         {2, 0, 0},
         true,
         {1 - kReach, 1.6f, 0}},
        {"a ceiling below the avatar's height refuses the move",
         std::string(kFloor) +
             "Transform { translation 0 1.55 0 children Shape { geometry Box { size 40 0.1 40 } "
             "} }\n",
         {2, 0, 0},
         true,
         {0, 1.6f, 0}},
        {"without collision the target is reached", kWall, {10, 0, 0}, false, {10, 1.6f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(c.world)) << log;
        manager->getNavController()->setCollisionDetection(c.collision);
        const KqrVec3f p = walk(c.step);
        EXPECT_NEAR(p.x, c.expected.x, 2e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 2e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 2e-3f);
    }
}

// However long the step, the avatar stops at the same place.
TEST_F(YpAvatarCollisionTest, TheStopDoesNotDependOnTheStepLength) {
    for (float length : {5.5f, 50.0f}) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(open(kWall)) << log;
        EXPECT_NEAR(walk(KqrVec3f(length, 0, 0)).x, 5 - kReach, 2e-3f);
    }
}

}  // namespace
