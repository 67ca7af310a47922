// The sphere: the analytic pick and the vertices it generates.

#include "ShapeTestSupport.h"

#include <scenecore/SoSphere.h>

namespace {

// Builds a sphere of radius 2 under a separator it references itself, sends one ray through the
// centre, then turns the same scene into triangles. Both halves rely on the sphere being centred
// at the origin, where the normal times the radius gives the surface point.
class SoSphereTest : public ShapeTest {};

TEST_F(SoSphereTest, RayThroughTheCentreHitsBothSides) {
    auto* root = new SoSeparator;
    root->ref();
    auto* sphere = new SoSphere;
    sphere->radius.setValue(2);
    root->addChild(sphere);
    SoRayPickAction pick(SbViewportRegion(100, 100));
    pick.setRay(SbVec3f(0, 0, 9), SbVec3f(0, 0, -1));
    // Without this the action keeps just the nearest hit, and the far side, whose normal points
    // away from the ray's start, would go untested.
    pick.setPickAll(TRUE);
    pick.apply(root);
    const SoPickedPointList& hits = pick.getPickedPointList();
    ASSERT_EQ(hits.getLength(), 2);
    EXPECT_TRUE(NearVec(hits[0]->getPoint(), SbVec3f(0, 0, 2)));
    EXPECT_TRUE(NearVec(hits[0]->getNormal(), SbVec3f(0, 0, 1)));
    EXPECT_TRUE(NearVec(hits[1]->getNormal(), SbVec3f(0, 0, -1)));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(hits[i]->getTextureCoords()[3], 1.0f);
        EXPECT_EQ(hits[i]->getDetail(), nullptr);
    }

    // Every generated vertex lies on the sphere with its outward normal.
    PrimitiveCollector collector;
    collector.collect(root);
    ASSERT_FALSE(collector.triangles.empty());
    for (const auto& t : collector.triangles)
        for (const auto& v : t.v) EXPECT_TRUE(NearVec(v.getPoint(), v.getNormal() * 2));
    root->unref();
}

}  // namespace
