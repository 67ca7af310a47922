// The scene manager: what a render sends (context queries once, viewport,
// clears, antialiasing passes), redraws on scene changes, events, and the
// viewport of its actions.

#include "NodeTestSupport.h"

#include <scenecore/SoInfo.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoSceneManager.h>
#include <scenecore/SoSensorManager.h>

#include <string>

namespace {

class SoSceneManagerTest : public NodeTest {
protected:
    void SetUp() override {
        scene = readScene("#Ostrel V2.1 ascii\nSeparator { Info {} Cube {} }");
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override {
        if (scene != nullptr) scene->unref();
        SoSceneManager::enableRealTimeUpdate(TRUE);
    }
    // Runs what the idle loop would.
    static void idle() { SoDB::getSensorManager()->runDelayQueue(true); }
    static void countRedraw(void* data, SoSceneManager*) { ++*static_cast<int*>(data); }

    SoSeparator* scene = nullptr;
};

}  // namespace

TEST_F(SoSceneManagerTest, TheFirstRenderAsksTheContextOnce) {
    SoSceneManager manager;
    manager.setSceneGraph(scene);
    manager.setWindowSize(SbVec2s(200, 100));
    Recording recording;
    manager.render();
    std::vector<std::string> first = recording.take();
    EXPECT_EQ(linesWith(first, "glGetIntegerv(GL_DEPTH_BITS)").size(), 1u);
    EXPECT_EQ(linesWith(first, "glDepthFunc(GL_LEQUAL)").size(), 1u);
    EXPECT_FALSE(linesWith(first, "glViewport(0, 0, 200, 100)").empty());
    EXPECT_EQ(linesWith(first, "glClearColor(0, 0, 0, 0)").size(), 1u);
    EXPECT_EQ(linesWith(first, "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)").size(), 1u);
    EXPECT_FALSE(linesWith(first, "glBegin").empty());

    // Asked once; without clearing the window the depth buffer is still cleared.
    manager.render(FALSE, TRUE);
    std::vector<std::string> second = recording.take();
    EXPECT_TRUE(linesWith(second, "glGetIntegerv(GL_DEPTH_BITS)").empty());
    EXPECT_TRUE(linesWith(second, "glViewport(0, 0, 200, 100)").empty());
    EXPECT_EQ(linesWith(second, "glClear(GL_DEPTH_BUFFER_BIT)").size(), 1u);
    EXPECT_TRUE(linesWith(second, "glClearColor").empty());

    // A context without a depth buffer gets no depth clear at all.
    recording.recorder.setValue(GL_DEPTH_BITS, {0});
    manager.reinitialize();
    manager.setBackgroundColor(SbColor(1, 0, 0));
    manager.render();
    std::vector<std::string> third = recording.take();
    EXPECT_TRUE(linesWith(third, "glDepthFunc").empty());
    EXPECT_EQ(linesWith(third, "glClear(GL_COLOR_BUFFER_BIT)").size(), 1u);
    EXPECT_EQ(linesWith(third, "glClearColor(1, 0, 0, 0)").size(), 1u);
    manager.render(FALSE, TRUE);
    EXPECT_EQ(recording.count("glClear("), 0u);
}

TEST_F(SoSceneManagerTest, AntialiasingRendersPassesWithClearsBetween) {
    SoSceneManager manager;
    manager.setSceneGraph(scene);
    manager.setAntialiasing(FALSE, 4);
    SbBool smoothing = TRUE;
    int passes = 0;
    manager.getAntialiasing(smoothing, passes);
    EXPECT_FALSE(smoothing);
    EXPECT_EQ(passes, 4);
    Recording recording;
    manager.render();
    // One clear before the frame, one before each later pass; the passes
    // are averaged.
    EXPECT_EQ(recording.count("glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"), 4u);
    EXPECT_EQ(recording.count("glAccum(GL_ACCUM, 0.25)"), 3u);
    EXPECT_EQ(recording.count("glAccum(GL_RETURN"), 1u);
    recording.take();

    manager.setAntialiasing(TRUE, 1);
    manager.render();
    EXPECT_EQ(recording.count("glClear("), 1u);
    EXPECT_EQ(recording.count("glAccum("), 0u);
}

TEST_F(SoSceneManagerTest, AChangeUnderAnActiveManagerAsksForOneRedraw) {
    SoSceneManager manager;
    int redraws = 0;
    manager.setRenderCallback(countRedraw, &redraws);
    manager.setSceneGraph(scene);
    EXPECT_TRUE(manager.isAutoRedraw());
    auto* info = findNode<SoInfo>(scene);

    // Inactive: changes ask for nothing.
    info->string.setValue("a");
    idle();
    EXPECT_EQ(redraws, 0);

    manager.activate();
    info->string.setValue("b");
    info->string.setValue("c");
    idle();
    EXPECT_EQ(redraws, 1);

    // A render in between answers the change.
    info->string.setValue("d");
    {
        Recording recording;
        manager.render();
    }
    idle();
    EXPECT_EQ(redraws, 1);

    // A new scene is watched instead of the old one.
    SoSeparator* other = readScene("#Ostrel V2.1 ascii\nSeparator { Info {} }");
    ASSERT_NE(other, nullptr);
    manager.setSceneGraph(other);
    info->string.setValue("e");
    idle();
    EXPECT_EQ(redraws, 1);
    findNode<SoInfo>(other)->string.setValue("f");
    idle();
    EXPECT_EQ(redraws, 2);

    // The background colour of an index window does not ask for a redraw.
    manager.setRGBMode(FALSE);
    manager.setBackgroundColor(SbColor(0, 1, 0));
    idle();
    EXPECT_EQ(redraws, 2);
    manager.setBackgroundIndex(3);
    idle();
    EXPECT_EQ(redraws, 3);

    manager.deactivate();
    findNode<SoInfo>(other)->string.setValue("g");
    idle();
    EXPECT_EQ(redraws, 3);
    manager.setSceneGraph(nullptr);
    other->unref();
}

TEST_F(SoSceneManagerTest, EventsNeedAScene) {
    SoSceneManager manager;
    SoLocation2Event event;
    EXPECT_FALSE(manager.processEvent(&event));
    manager.setSceneGraph(scene);
    EXPECT_FALSE(manager.processEvent(&event));
}

TEST_F(SoSceneManagerTest, SizesReachBothActionsAndOpenGLOnlyThroughTheWindowSize) {
    SoSceneManager manager;
    manager.setSceneGraph(scene);
    manager.setWindowSize(SbVec2s(300, 200));
    manager.setSize(SbVec2s(100, 50));
    manager.setOrigin(SbVec2s(10, 20));
    EXPECT_EQ(manager.getGLRenderAction()->getViewportRegion().getViewportSizePixels(),
              SbVec2s(100, 50));
    EXPECT_EQ(manager.getHandleEventAction()->getViewportRegion().getViewportOriginPixels(),
              SbVec2s(10, 20));
    EXPECT_EQ(manager.getWindowSize(), SbVec2s(300, 200));
    Recording recording;
    manager.render();
    EXPECT_GE(recording.count("glViewport(10, 20, 100, 50)"), 1u);
    manager.setSize(SbVec2s(40, 40));

    // A borrowed render action takes the manager's viewport.
    SoGLRenderAction borrowed(SbViewportRegion(1, 1));
    manager.setGLRenderAction(&borrowed);
    EXPECT_EQ(borrowed.getViewportRegion().getViewportSizePixels(), SbVec2s(40, 40));
    manager.setGLRenderAction(nullptr);
    manager.render();
}
