/*
 * Exercises the viewer on a 64 by 48 drawing of one red cube, through the same calls a program
 * makes: set the scene, frame it, ask for a redraw, process it. Camera tests place the camera by
 * hand and compare positions with values worked out on paper; drawing tests read pixels from the
 * presented frame. The fixture leaves the scene unset, so each test decides when the camera comes
 * into being.
 */
#include <scenecomp/ZvMultiViewer.h>

#include <gtest/gtest.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSeparator.h>

#include <cmath>

namespace {

class ZvMultiViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewer.setSize(SbVec2s(64, 48));
        scene = new SoSeparator;
        auto* flat = new SoLightModel;
        // Base colour drawing ignores lights, so the pixel tests do not depend on the headlight or
        // on how the cube's faces are turned.
        flat->model.setValue(SoLightModel::BASE_COLOR);
        scene->addChild(flat);
        auto* colour = new SoBaseColor;
        colour->rgb.setValue(1, 0, 0);
        scene->addChild(colour);
        scene->addChild(new SoCube);
    }

    // Declared before the viewer, so it is set up first and outlives it.
    plat::ui::testing::Harness harness;
    ZvMultiViewer viewer;
    SoSeparator* scene = nullptr;
};

void expectNear(const SbVec3f& a, const SbVec3f& b) {
    EXPECT_NEAR(a[0], b[0], 1e-4f);
    EXPECT_NEAR(a[1], b[1], 1e-4f);
    EXPECT_NEAR(a[2], b[2], 1e-4f);
}

TEST_F(ZvMultiViewerTest, CameraComesWithTheSceneGraph) {
    EXPECT_EQ(viewer.getCamera(), nullptr);
    viewer.viewAll(1.0f);  // no camera: nothing
    viewer.scaleHeight(2.0f);
    EXPECT_TRUE(viewer.renderFrame().empty());
    viewer.setSceneGraph(scene);
    ASSERT_NE(viewer.getCamera(), nullptr);
    // SetUp gave the size before there was a camera, so the ratio has to be picked up when the
    // camera is made.
    EXPECT_FLOAT_EQ(viewer.getCamera()->aspectRatio.getValue(), 64.0f / 48.0f);
}

TEST_F(ZvMultiViewerTest, FramedSceneRendersAndShows) {
    viewer.setSceneGraph(scene);
    viewer.viewAll(1.0f);
    // The cube's centre projects to the window's centre.
    const SbVec2f centre = viewer.projectToScreen(SbVec3f(0, 0, 0));
    EXPECT_NEAR(centre[0], 0.5f, 1e-4f);
    EXPECT_NEAR(centre[1], 0.5f, 1e-4f);
    ASSERT_TRUE(viewer.isRedrawPending());
    ASSERT_TRUE(viewer.processRedraw());
    EXPECT_FALSE(viewer.isRedrawPending());
    // The first call used up the request, so with nothing pending this one draws nothing.
    EXPECT_FALSE(viewer.processRedraw());
    const plat::ui::Image frame = viewer.frame();
    ASSERT_EQ(frame.width(), 64);
    ASSERT_EQ(frame.height(), 48);
    // The cube is pure red on black, so the low byte tells them apart: high in the middle at (32,
    // 24), zero in the corner the cube does not reach.
    EXPECT_GT(frame.pixel(32, 24) & 0xFF, 100u);
    EXPECT_EQ(frame.pixel(0, 0) & 0xFF, 0u);
}

// Each frame is drawn in a new offscreen context: a display list the
// scene cached in an earlier frame must not stand in for the drawing.
TEST_F(ZvMultiViewerTest, EveryRedrawOfAnUnchangedSceneDrawsIt) {
    viewer.setSceneGraph(scene);
    viewer.viewAll(1.0f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // processRedraw clears the request, so without a new one each round the second would
        // return false.
        viewer.scheduleRedraw();
        ASSERT_TRUE(viewer.processRedraw());
        EXPECT_GT(viewer.frame().pixel(32, 24) & 0xFF, 100u);
    }
}

TEST_F(ZvMultiViewerTest, RotateKeepsTheFocalPointAndPanMovesInThePlane) {
    viewer.setSceneGraph(scene);
    SoPerspectiveCamera* cam = viewer.getCamera();
    cam->position.setValue(0, 0, 5);
    // Matches the distance to the origin, which makes the origin the focal point the turn must
    // keep.
    cam->focalDistance.setValue(5);
    viewer.rotateCamera(SbRotation(SbVec3f(0, 1, 0), float(M_PI / 2)), true);
    expectNear(cam->position.getValue(), SbVec3f(5, 0, 0));
    // A line through a window point passes through what projects there.
    const SbLine ray = viewer.projectPointToLine(SbVec2f(0.5f, 0.5f));
    expectNear(ray.getDirection(), SbVec3f(-1, 0, 0));

    // Undoes the turn, so the focal plane for the pan is again z = 0 and x runs across the window.
    cam->orientation.setValue(SbRotation::identity());
    cam->position.setValue(0, 0, 5);
    viewer.setLocator(SbVec2f(0.5f, 0.5f));
    // Taken before the pan, because moving the camera moves the view volume and this point with
    // it.
    const SbVec3f before = viewer.getViewVolume().getPlanePoint(5, SbVec2f(0.75f, 0.5f));
    viewer.panCamera(SbVec2f(0.75f, 0.5f));
    // What was at the centre is now under the new point.
    const SbVec2f moved = viewer.projectToScreen(SbVec3f(0, 0, 0));
    EXPECT_NEAR(moved[0], 0.75f, 1e-4f);
    EXPECT_NEAR(cam->position.getValue()[2], 5.0f, 1e-5f);
    // The locator's point on the plane has x = 0, so from - to is 0 less the x of the new point:
    // the camera moves by exactly that much the other way.
    EXPECT_NEAR(cam->position.getValue()[0], -before[0], 1e-4f);
}

TEST_F(ZvMultiViewerTest, ScaleHeightMultipliesTheAngle) {
    viewer.setSceneGraph(scene);
    SoPerspectiveCamera* cam = viewer.getCamera();
    // A known start in place of the camera's default: 0.5 times 0.5 gives 0.25.
    cam->heightAngle.setValue(0.5f);
    viewer.scaleHeight(0.5f);
    EXPECT_FLOAT_EQ(cam->heightAngle.getValue(), 0.25f);
}

}  // namespace
