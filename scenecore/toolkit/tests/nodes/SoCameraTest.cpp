// Cameras: the view they set up (also under a transform), viewport
// mappings with their frames, framing a box, aiming, jitter, and pictures
// and picks through real cameras.

#include "NodeTestSupport.h"

#include <scenecore/SbBox3f.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoViewVolumeElement.h>

#include <cmath>
#include <string>

namespace {

// Checks cameras along three routes: the values held in action state, the OpenGL calls recorded
// during a render, and the pixels of offscreen pictures. Helper nodes or callbacks placed just
// before the cube capture what the camera set up, since the state is gone once the traversal ends.
// Tests of framing, aiming and jitter need no scene and call the camera directly. Those that
// compare pixels depend on an offscreen build; the rest run without one.
class SoCameraTest : public NodeTest {
protected:
    // The matrices and view the callback action holds at the scene's cube.
    struct AtCube {
        SbMatrix viewing;
        SbMatrix model;
        SbViewVolume volume;
    };
    // Copies the values out in a callback that runs before the cube, while the action's state is
    // valid. With no cube in the scene the result stays as it was constructed.
    static AtCube seenAtCube(SoNode* root) {
        AtCube seen;
        SoCallbackAction action;
        action.addPreCallback(
            SoCube::getClassTypeId(),
            [](void* data, SoCallbackAction* a, const SoNode*) {
                auto* s = static_cast<AtCube*>(data);
                s->viewing = a->getViewingMatrix();
                s->model = a->getModelMatrix();
                s->volume = a->getViewVolume();
                return SoCallbackAction::RESPONSE_CONTINUE;
            },
            &seen);
        action.apply(root);
        return seen;
    }
    // The view volume a render into the region has at the scene's last child.
    static SbViewVolume renderedVolume(SoSeparator* root, const SbViewportRegion& region) {
        SbViewVolume volume;
        // Index getNumChildren() - 1 puts the probe just ahead of the last child, so the camera
        // must come before that child. The probe stays in the scene after the call, and the scene
        // needs at least one child.
        root->insertChild(new FnNode([&](SoGLRenderAction* a) {
                              volume = SoViewVolumeElement::get(a->getState());
                          }),
                          root->getNumChildren() - 1);
        renderRecorded(root, region);
        return volume;
    }
    // RGB of pixel (x, y), rows counted from the bottom.
    static SbVec3f pixel(SoOffscreenRenderer& renderer, int x, int y) {
        const unsigned char* p = renderer.getBuffer();
        const int width = renderer.getViewportRegion().getViewportSizePixels()[0];
        // Assumes three bytes per pixel and rows without padding: in a picture 64 wide, pixel (32,
        // 32) starts at byte (32 * 64 + 32) * 3 = 6240. Nothing checks x and y against the
        // picture's size.
        p += (y * width + x) * 3;
        return SbVec3f(p[0], p[1], p[2]);
    }
};

// A red cube, unlit, seen by a camera in a transform separator: the camera
// stands at world (8, 0, 0) and looks along -x.
const char* const kCameraInTransformSeparator =
    "#Ostrel V2.1 ascii\n"
    "Separator { TransformSeparator { Transform { translation 3 0 0 rotation 0 1 0 1.5707963 } "
    "PerspectiveCamera { position 0 0 5 } } LightModel { model BASE_COLOR } "
    "BaseColor { rgb 1 0 0 } Cube {} }";

}  // namespace

TEST_F(SoCameraTest, ACameraUnderATransformTakesTheWorldToItsEye) {
    SoSeparator* root = readScene(kCameraInTransformSeparator);
    ASSERT_NE(root, nullptr);
    AtCube seen = seenAtCube(root);
    SbVec3f eye;
    // The quarter turn about y takes the camera's (0, 0, 5) to (5, 0, 0), and the translation adds
    // 3, so the eye is at world (8, 0, 0) and must map to the origin.
    seen.viewing.multVecMatrix(SbVec3f(8, 0, 0), eye);
    EXPECT_TRUE(NearVec(eye, SbVec3f(0, 0, 0)));
    seen.viewing.multVecMatrix(SbVec3f(0, 0, 0), eye);
    EXPECT_TRUE(NearVec(eye, SbVec3f(0, 0, -8)));
    // The transform separator restores the model matrix after the camera, so the cube sees an
    // exact identity, hence the zero tolerance.
    EXPECT_TRUE(seen.model.equals(SbMatrix::identity(), 0.0f));
    EXPECT_TRUE(NearVec(seen.volume.getProjectionPoint(), SbVec3f(8, 0, 0)));

    SoGetBoundingBoxAction box(SbViewportRegion(64, 64));
    // In camera space the box is measured from the eye, so the cube at the world origin is centred
    // 8 units down the negative z axis.
    box.setInCameraSpace(TRUE);
    box.apply(root);
    EXPECT_TRUE(NearVec(box.getBoundingBox().getCenter(), SbVec3f(0, 0, -8)));
    root->unref();
}

TEST_F(SoCameraTest, ACameraUnderATransformDrawsTheCubeInTheMiddle) {
#if !NIMBRA_GL_OFFSCREEN
    GTEST_SKIP() << "no offscreen GL in this build";
#endif
    struct Case {
        const char* name;
        const char* scene;
    };
    // In the second scene the cube shares the transform, so it is centred at (3, 0, 0), 5 units in
    // front of the eye at (8, 0, 0). Both pictures show it in the middle, though from different
    // distances.
    const Case cases[] = {
        {"camera in a transform separator", kCameraInTransformSeparator},
        {"camera and cube under one transform",
         "#Ostrel V2.1 ascii\n"
         "Separator { Transform { translation 3 0 0 rotation 0 1 0 1.5707963 } "
         "PerspectiveCamera { position 0 0 5 } LightModel { model BASE_COLOR } "
         "BaseColor { rgb 1 0 0 } Cube {} }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene(c.scene);
        ASSERT_NE(root, nullptr);
        // What OpenGL holds while the cube is drawn.
        SbMatrix modelView, viewing;
        root->insertChild(new FnNode([&](SoGLRenderAction* a) {
                              GLfloat m[16];
                              gl::GetFloatv(GL_MODELVIEW_MATRIX, m);
                              // OpenGL stores the matrix by columns for column vectors and
                              // SbMatrix by rows for row vectors, so the 16 floats have the same
                              // layout and need no transposing. For the same reason the model
                              // matrix stands on the left of the product below.
                              modelView.setValue(*reinterpret_cast<SbMat*>(m));
                              viewing = SoModelMatrixElement::get(a->getState()) *
                                        SoViewingMatrixElement::get(a->getState());
                          }),
                          root->getNumChildren() - 1);
        SoOffscreenRenderer renderer(SbViewportRegion(64, 64));
        ASSERT_TRUE(renderer.render(root));
        EXPECT_TRUE(modelView.equals(viewing, 1e-4f));
        EXPECT_EQ(pixel(renderer, 32, 32), SbVec3f(255, 0, 0));
        // The corner must stay background; otherwise a red fill of the whole picture would pass
        // the check on the middle.
        EXPECT_EQ(pixel(renderer, 0, 0), SbVec3f(0, 0, 0));
        root->unref();
    }
}

TEST_F(SoCameraTest, ACroppingCameraDrawsGreyBarsAroundItsViewport) {
    const std::string scene =
        "#Ostrel V2.1 ascii\n"
        "Separator { OrthographicCamera { viewportMapping CROP_VIEWPORT_FILL_FRAME "
        "aspectRatio 2 position 0 0 5 height 100 } LightModel { model BASE_COLOR } "
        "BaseColor { rgb 1 0 0 } Cube { width 1000 height 1000 } }";
    SoSeparator* root = readScene(scene);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> lines = renderRecorded(root, SbViewportRegion(400, 400));
    // Aspect ratio 2 in a window 400 wide leaves a picture 200 high, and (400 - 200) / 2 = 100
    // rows for the bar below it.
    EXPECT_FALSE(linesWith(lines, "glViewport(0, 100, 400, 200)").empty());
    EXPECT_FALSE(linesWith(lines, "glColor3f(0.38, 0.38, 0.38)").empty());
#if NIMBRA_GL_OFFSCREEN
    SoOffscreenRenderer renderer(SbViewportRegion(400, 400));
    ASSERT_TRUE(renderer.render(root));
    // 0.38 of 255, in the strips below and above; the picture between.
    EXPECT_EQ(pixel(renderer, 200, 50), SbVec3f(97, 97, 97));
    EXPECT_EQ(pixel(renderer, 200, 350), SbVec3f(97, 97, 97));
    EXPECT_EQ(pixel(renderer, 200, 200), SbVec3f(255, 0, 0));
    // The picture covers rows 100 to 299, so row 101 tests close to its lower edge. The cube is
    // far larger than the view, which makes any pixel inside the picture red.
    EXPECT_EQ(pixel(renderer, 10, 101), SbVec3f(255, 0, 0));
#endif
    root->unref();
}

TEST_F(SoCameraTest, ViewportMappingsShapeTheView) {
    struct Case {
        const char* name;
        const char* mapping;
        SbViewportRegion region;
        float width;
        float height;
    };
    // An orthographic camera of height 2 and aspect ratio 1.
    const Case cases[] = {
        {"adjust, tall window", "ADJUST_CAMERA", SbViewportRegion(200, 400), 2, 4},
        {"adjust, wide window", "ADJUST_CAMERA", SbViewportRegion(400, 200), 4, 2},
        {"leave alone stretches", "LEAVE_ALONE", SbViewportRegion(400, 200), 2, 2},
        {"crop keeps the aspect", "CROP_VIEWPORT_NO_FRAME", SbViewportRegion(400, 200), 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene(std::string("#Ostrel V2.1 ascii\nSeparator { "
                                                  "OrthographicCamera { viewportMapping ") +
                                      c.mapping + " } Cube {} }");
        ASSERT_NE(root, nullptr);
        SbViewVolume volume = renderedVolume(root, c.region);
        // In the tall window the aspect is 200 / 400 = 0.5, so the width stays 2 and the height
        // grows to 2 / 0.5 = 4. In the wide one the aspect is 2 and the width grows to 4. The
        // other two mappings leave the view volume at 2 by 2, whatever the window's shape.
        EXPECT_NEAR(volume.getWidth(), c.width, 1e-5f);
        EXPECT_NEAR(volume.getHeight(), c.height, 1e-5f);
        root->unref();
    }
}

TEST_F(SoCameraTest, FramingABoxSetsDistanceAndPlanes) {
    struct Case {
        const char* name;
        float slack;
        float nearDistance;
        float farDistance;
    };
    // The eye ends up 1 from the centre, so slack 0.5 puts the planes at 1 - 0.5 and 1 + 0.5.
    // Slack 2 would put the near plane at -1, behind the eye, and the small positive 0.01 is
    // expected instead.
    const Case cases[] = {
        {"half slack", 0.5f, 0.5f, 1.5f},
        {"slack beyond the eye", 2.0f, 0.01f, 3.0f},
    };
    // A box whose circumscribed sphere has radius 1, seen at 90 degrees.
    const float k = 1.0f / std::sqrt(3.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* camera = new SoPerspectiveCamera;
        camera->ref();
        camera->heightAngle.setValue(static_cast<float>(M_PI / 2));
        camera->viewBoundingBox(SbBox3f(-k, -k, -k, k, k, k), 1.0f, c.slack);
        EXPECT_TRUE(NearVec(camera->position.getValue(), SbVec3f(0, 0, 1), 1e-4f));
        EXPECT_NEAR(camera->nearDistance.getValue(), c.nearDistance, 1e-4f);
        EXPECT_NEAR(camera->farDistance.getValue(), c.farDistance, 1e-4f);
        EXPECT_NEAR(camera->focalDistance.getValue(), 1.0f, 1e-4f);
        camera->unref();
    }
    // An empty box frames the unit sphere at the origin; the orthographic
    // camera's height follows a narrow window.
    auto* ortho = new SoOrthographicCamera;
    ortho->ref();
    ortho->viewBoundingBox(SbBox3f(), 0.5f, 1.0f);
    // The unit sphere is 2 across; at aspect 0.5 the width is half the height, so the height must
    // be 2 / 0.5 = 4 for the sphere to fit.
    EXPECT_FLOAT_EQ(ortho->height.getValue(), 4.0f);
    EXPECT_TRUE(NearVec(ortho->position.getValue(), SbVec3f(0, 0, 1)));
    ortho->unref();
}

TEST_F(SoCameraTest, PointingAtAPointTurnsTheCameraLevel) {
    struct Case {
        const char* name;
        SbVec3f target;
    };
    // Straight up is the special case: the view direction is parallel to the y axis, so a cross
    // product of the two gives no sideways direction.
    const Case cases[] = {
        {"straight up", SbVec3f(0, 10, 0)},
        {"to the side", SbVec3f(5, 0, 0)},
        {"behind and below", SbVec3f(1, -2, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* camera = new SoPerspectiveCamera;
        camera->ref();
        // With the camera at the origin the target is also the direction to it, so normalizing the
        // target gives the expected view direction.
        camera->position.setValue(0, 0, 0);
        camera->pointAt(c.target);
        SbVec3f look, right;
        camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), look);
        camera->orientation.getValue().multVec(SbVec3f(1, 0, 0), right);
        SbVec3f wanted = c.target;
        wanted.normalize();
        EXPECT_TRUE(NearVec(look, wanted, 1e-5f));
        EXPECT_NEAR(right[1], 0.0f, 1e-5f);  // no roll
        camera->unref();
    }
}

TEST_F(SoCameraTest, PassesShiftThePictureBySubPixelSamples) {
    SbVec2f sample;
    SoCamera::getJitterSample(2, 0, sample);
    EXPECT_FLOAT_EQ(sample[0], 0.24649f);
    EXPECT_FLOAT_EQ(sample[1], 0.249999f);
    auto* camera = new SoOrthographicCamera;
    camera->ref();
    SbVec3f shift;
    camera->jitter(2, 0, SbViewportRegion(100, 50), shift);
    // Samples are in pixels while the shift is in a range 2 units across the viewport, hence 2 *
    // sample / pixels: about 0.00493 in x over 100 pixels and 0.01 in y over 50.
    EXPECT_TRUE(NearVec(shift, SbVec3f(2 * 0.24649f / 100, 2 * 0.249999f / 50, 0)));
    // The tables stay within half a pixel, the random samples beyond 66
    // passes within one.
    for (int passes : {5, 9, 16, 25, 66, 70}) {
        for (int pass = 0; pass < passes; ++pass) {
            camera->getJitterSample(passes, pass, sample);
            // The bound depends on the pass and not on the number of passes: in the run of 70,
            // passes 0 to 65 must still keep within half a pixel, and 66 to 69 may go up to one.
            float bound = pass < 66 ? 0.5f : 1.0f;
            EXPECT_LE(std::fabs(sample[0]), bound) << passes << " " << pass;
            EXPECT_LE(std::fabs(sample[1]), bound) << passes << " " << pass;
        }
    }
    camera->unref();
}

TEST_F(SoCameraTest, AnOrthographicCameraPicksTheCubeFront) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { OrthographicCamera { position 0 0 5 height 4 } Cube {} }");
    ASSERT_NE(root, nullptr);
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setPoint(SbVec2s(60, 55));
    pick.apply(root);
    ASSERT_NE(pick.getPickedPoint(), nullptr);
    // The view is 4 units across 100 pixels, or 0.04 per pixel. The pick is 10 right of and 5
    // above the middle, giving (0.4, 0.2), and z = 1 is the cube's front face.
    EXPECT_TRUE(NearVec(pick.getPickedPoint()->getPoint(), SbVec3f(0.4f, 0.2f, 1)));
    root->unref();
}
