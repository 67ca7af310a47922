// A frame drawn offscreen, picked and counted.
#include "DisplayTestSupport.h"

#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvBoxDetail.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvSceneManager.h>
#include <scenecore/ZvShape.h>

#if NIMBRA_GL_OFFSCREEN
#include <platformgl/GlOffscreen.h>

namespace {

// Has the suite name that the skipped variant below uses, so the test reports under one name in
// either build.
class ZvDisplayPixelTest : public DisplayTest {};

// The whole path of a frame: the manager's callback node, a Shape with its
// Material, and a Box, drawn, picked and counted.
TEST_F(ZvDisplayPixelTest, RedBoxAddedToAnInstalledWorldIsDrawnPickedAndCounted) {
    // Declared before the context it creates, so it is destroyed after it. The context must be
    // current before the manager draws.
    plat::GlOffscreenSurface surface(64, 64);
    std::string error;
    std::unique_ptr<plat::GlContext> context = surface.createContext(plat::GlFormat{}, &error);
    ASSERT_NE(context, nullptr) << error;
    ASSERT_TRUE(context->makeCurrent());

    auto* root = new SoSeparator;
    root->ref();
    auto* camera = new SoPerspectiveCamera;
    camera->position.setValue(0, 0, 5);
    root->addChild(camera);
    root->addChild(new SoDirectionalLight);
    {
        // The inner block ends the manager while the GL context is still current and root is still
        // referenced.
        ZvSceneManager manager;
        manager.setWindowSize(SbVec2s(64, 64));
        manager.setSceneGraph(root);

        auto* material = new ZvMaterial;
        material->diffuseColor.setValue(1, 0, 0);
        auto* appearance = new ZvAppearance;
        appearance->material.setValue(material);
        auto* box = new ZvBox;
        auto* shape = new ZvShape;
        shape->appearance.setValue(appearance);
        shape->geometry.setValue(box);
        root->addChild(shape);
        runQueues();
        manager.render();

        // The box spans -1 to 1, so the middle of the window shows its front face. The bounds
        // leave room for shading. The corner lies outside the box and stays black.
        const std::array<uint8_t, 4> centre = surface.pixel(32, 32);
        EXPECT_GT(centre[0], 200);
        EXPECT_LT(centre[1], 40);
        EXPECT_LT(centre[2], 40);
        const std::array<uint8_t, 4> corner = surface.pixel(0, 0);
        EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);

        // Uses the same window size as the frame, so the point (32, 32) is the pixel read above.
        // The ray from z = 5 meets the box at z = 1, on the face that counts as part 0.
        SoRayPickAction pick(SbViewportRegion(64, 64));
        pick.setPoint(SbVec2s(32, 32));
        pick.apply(manager.getSceneGraph());
        SoPickedPoint* picked = pick.getPickedPoint();
        ASSERT_NE(picked, nullptr);
        EXPECT_NEAR(picked->getPoint()[2], 1.0f, 1e-4f);
        const SoDetail* detail = picked->getDetail(box);
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(detail->isOfType(ZvBoxDetail::getClassTypeId()));
        EXPECT_EQ(static_cast<const ZvBoxDetail*>(detail)->getPart(), 0);

        ZvCountAction count;
        count.apply(manager.getSceneGraph());
        // Six faces of two triangles each.
        EXPECT_EQ(count.getNumTriangles(), 12);
        manager.setSceneGraph(nullptr);
    }
    context->releaseCurrent();
    root->unref();
}

}  // namespace
#else
// Keeps the test visible as skipped in a build without offscreen GL, instead of letting it vanish
// from the results.
TEST(ZvDisplayPixelTest, RedBoxAddedToAnInstalledWorldIsDrawnPickedAndCounted) {
    GTEST_SKIP() << "built without OSMesa";
}
#endif
