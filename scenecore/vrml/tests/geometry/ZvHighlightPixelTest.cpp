// The locate highlight drawn offscreen over the shape it marks: the pointer
// picked near a box corner, snapped to it, and the highlight graph drawn
// after the box.
#include <scenecore/SbViewVolume.h>
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvBoxDetail.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvConeDetail.h>
#include <scenecore/ZvPickedPoint.h>

#include "GeometryTestSupport.h"

#include <array>
#include <set>

namespace {

constexpr int kPixels = 100;

class ZvHighlightPixelTest : public GeometrySceneTest {
protected:
    static std::array<int, 3> pixelAt(SoOffscreenRenderer& renderer, int x, int y) {
        const unsigned char* p = renderer.getBuffer() + (y * kPixels + x) * 3;
        return {p[0], p[1], p[2]};
    }
    // The colours within one pixel of `at`.
    static std::set<std::array<int, 3>> coloursAround(SoOffscreenRenderer& renderer,
                                                      const SbVec2s& at) {
        std::set<std::array<int, 3>> colours;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                colours.insert(pixelAt(renderer, at[0] + dx, at[1] + dy));
        return colours;
    }
    // The pixel a world point falls on, counted from the lower left.
    static SbVec2s pixelOf(const SbViewVolume& volume, const SbVec3f& world) {
        SbVec3f screen;
        volume.projectToScreen(world, screen);
        return SbVec2s(static_cast<short>(screen[0] * kPixels),
                       static_cast<short>(screen[1] * kPixels));
    }
};

TEST_F(ZvHighlightPixelTest, MarkerOfASnappedCornerShowsInFrontOfTheBox) {
    auto* camera = new SoPerspectiveCamera;
    camera->position.setValue(3, 2.5f, 5);
    camera->pointAt(SbVec3f(0, 0, 0));
    camera->nearDistance.setValue(1);
    camera->farDistance.setValue(20);
    auto* material = new ZvMaterial;
    material->diffuseColor.setValue(0.2f, 0.3f, 0.9f);
    auto* box = new ZvBox;
    root->addChild(camera);
    root->addChild(new SoDirectionalLight);
    root->addChild(material);
    root->addChild(box);

    // The pointer three pixels inside the corner (1, 1, 1), towards the centre.
    const SbViewportRegion region(kPixels, kPixels);
    const SbViewVolume volume = camera->getViewVolume(1.0f);
    const SbVec2s corner = pixelOf(volume, SbVec3f(1, 1, 1));
    const SbVec2s centre = pixelOf(volume, SbVec3f(0, 0, 0));
    const SbVec2s pointer(static_cast<short>(corner[0] + (centre[0] < corner[0] ? -3 : 3)),
                          static_cast<short>(corner[1] + (centre[1] < corner[1] ? -3 : 3)));
    SoRayPickAction pick(region);
    pick.setPoint(pointer);
    pick.apply(root);
    SoPickedPoint* pp = pick.getPickedPoint(0);
    ASSERT_NE(pp, nullptr);
    const ZvPickedPoint picked(pp, region, volume);
    SbVec3f snapped;
    ASSERT_TRUE(box->calcSnappedPoint(picked, snapped));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(snapped[i], 1.0f, 1e-4f) << i;
    const SoDetail* detail = picked.getDetail();
    const int feature = static_cast<const ZvBoxDetail*>(detail)->getSnapFeature();
    EXPECT_TRUE(feature >= 2 && feature <= 5) << feature;

    SoSeparator* highlight = box->getLocateHighlightSceneGraph(detail);
    ASSERT_NE(highlight, nullptr);
    root->addChild(highlight);
    SoOffscreenRenderer renderer(region);
    ASSERT_TRUE(renderer.render(root));
    const SbVec2s at = pixelOf(volume, snapped);
    const std::array<int, 3> yellow{255, 255, 0};
    EXPECT_EQ(pixelAt(renderer, at[0], at[1]), yellow);
    // The marker's disc also covers the face beside the corner, which lies
    // behind the corner seen from here.
    const int dx = centre[0] < corner[0] ? -1 : 1, dy = centre[1] < corner[1] ? -1 : 1;
    EXPECT_EQ(pixelAt(renderer, at[0] + dx, at[1] + dy), yellow);
    // Away from the marker and the outline the box shows its own colour.
    const SbVec2s face = pixelOf(volume, SbVec3f(0.5f, -0.5f, 1));
    const std::array<int, 3> boxColour = pixelAt(renderer, face[0], face[1]);
    EXPECT_GT(boxColour[2], boxColour[0]) << boxColour[0] << " " << boxColour[2];
    root->removeChild(highlight);
}

TEST_F(ZvHighlightPixelTest, SnappedRimDrawsYellowInsideAWhiteOutline) {
    // Seen from above: the rim of radius 1 and the middle circle of radius 0.5.
    auto* camera = new SoOrthographicCamera;
    camera->position.setValue(0, 5, 0);
    camera->orientation.setValue(SbRotation(SbVec3f(1, 0, 0), -1.5707963f));
    camera->height.setValue(3);
    root->addChild(camera);
    auto* cone = new ZvCone;
    root->addChild(cone);
    ZvConeDetail rim;
    rim.setSnapFeature(ZvConeDetail::RIM_CIRCLE);
    SoSeparator* highlight = cone->getLocateHighlightSceneGraph(&rim);
    ASSERT_NE(highlight, nullptr);
    // The outline alone: the cone itself is not drawn.
    root->replaceChild(cone, highlight);
    const SbViewportRegion region(kPixels, kPixels);
    SoOffscreenRenderer renderer(region);
    ASSERT_TRUE(renderer.render(root));
    const SbViewVolume volume = camera->getViewVolume(1.0f);
    const std::array<int, 3> yellow{255, 255, 0}, white{255, 255, 255};
    // Both circles at 45 degrees, away from the generator lines.
    const auto onRim = coloursAround(renderer, pixelOf(volume, SbVec3f(0.7071f, -1, 0.7071f)));
    const auto onMiddle = coloursAround(renderer, pixelOf(volume, SbVec3f(0.35355f, 0, 0.35355f)));
    EXPECT_TRUE(onRim.count(yellow));
    EXPECT_FALSE(onRim.count(white));
    EXPECT_TRUE(onMiddle.count(white));
    EXPECT_FALSE(onMiddle.count(yellow));
    root->removeChild(highlight);
}

}  // namespace
