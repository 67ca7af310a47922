/*
 * Checks a sphere of radius 2, or of the default size when drawing, from its triangles through to
 * snapping. Generated triangles, recorded GL calls and the bounding box are compared with one
 * tessellation, whose counts must agree. Picks are then made with world-space rays, and their
 * points, normals, texture coordinates and details are examined. Snapping wraps a pick together
 * with a view, after which the pick's detail holds the feature. Frames are checked on hand-made
 * details, without any pick.
 */
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvSphere.h>
#include <scenecore/ZvSphereDetail.h>

#include "GeometryTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

class ZvSphereTest : public GeometrySceneTest {
protected:
    // The base SetUp comes first, as `root` is used here. Radius 2 rather than 1 makes a radius
    // left out of a formula visible.
    void SetUp() override {
        GeometrySceneTest::SetUp();
        sphere = new ZvSphere;
        sphere->radius.setValue(2.0f);
        root->addChild(sphere);
    }
    static void expectNear(const SbVec3f& got, const SbVec3f& want, float tolerance = 1e-4f) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "component " << i;
    }

    // Kept alive by `root`. The drawing test removes it from there and must replace this pointer
    // before using it again.
    ZvSphere* sphere = nullptr;
};

// The 200 triangles match the strips of the drawing test: 40 strips of 7 vertices, each giving 7 -
// 2 = 5 triangles.
TEST_F(ZvSphereTest, TwoHundredOutwardTrianglesCountedAndGenerated) {
    ZvCountAction count;
    count.apply(root);
    EXPECT_EQ(count.getNumTriangles(), 200);
    const std::vector<CapturedTriangle> triangles = captureTriangles(root);
    ASSERT_EQ(triangles.size(), 200u);
    for (const CapturedTriangle& t : triangles) {
        const SbVec3f& a = t.points[0];
        const SbVec3f& b = t.points[1];
        const SbVec3f& c = t.points[2];
        // Counter-clockwise seen from outside: the face normal points away from the centre.
        EXPECT_GT((b - a).cross(c - a).dot(a + b + c), 0.0f);
        // Every vertex lies on the true sphere, so the flat triangles stay inside it and the box
        // of plus and minus 2 encloses them.
        for (const SbVec3f& p : t.points) EXPECT_NEAR(p.length(), 2.0f, 1e-4f);
    }
    SbBox3f box;
    SbVec3f center;
    sphere->computeBBox(nullptr, box, center);
    EXPECT_EQ(box.getMax(), SbVec3f(2, 2, 2));
}

TEST_F(ZvSphereTest, DrawSendsNormalsOnlyWhenLit) {
    struct Case {
        const char* name;
        bool lit;
        // One normal for each vertex sent, 40 x 7 = 280, or none at all when unlit.
        size_t normals;
    } cases[] = {{"lit", true, 280u}, {"no material, unlit", false, 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        sphere = new ZvSphere;
        const std::vector<std::string> lines = drawRecorded(root, sphere, c.lit);
        EXPECT_EQ(countLines(lines, "glBegin(GL_TRIANGLE_STRIP)"), 40u);
        EXPECT_EQ(countLines(lines, "glVertex3fv("), 280u);
        EXPECT_EQ(countLines(lines, "glNormal3fv("), c.normals);
        EXPECT_EQ(countLines(lines, "glTexCoord"), 0u);
    }
}

TEST_F(ZvSphereTest, RayThroughTheCentrePicksBothSides) {
    SoRayPickAction pick(SbViewportRegion(100, 100));
    // Needed to get the far side too; otherwise only the nearest hit is kept. The hits are ordered
    // along the ray, so index 0 is the front.
    pick.setPickAll(TRUE);
    pick.setRay(SbVec3f(0, 0, 10), SbVec3f(0, 0, -1));
    pick.apply(root);
    ASSERT_EQ(pick.getPickedPointList().getLength(), 2);
    const SoPickedPoint* front = pick.getPickedPoint(0);
    const SoPickedPoint* back = pick.getPickedPoint(1);
    expectNear(front->getObjectPoint(), SbVec3f(0, 0, 2));
    expectNear(front->getObjectNormal(), SbVec3f(0, 0, 1));
    // The far hit keeps its outward normal, (0, 0, -1), and is not flipped to face the ray.
    expectNear(back->getObjectPoint(), SbVec3f(0, 0, -2));
    expectNear(back->getObjectNormal(), SbVec3f(0, 0, -1));
    const SoDetail* d = front->getDetail(sphere);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isOfType(ZvSphereDetail::getClassTypeId()));
    EXPECT_EQ(static_cast<const ZvSphereDetail*>(d)->getSnapFeature(), 0);
    EXPECT_FALSE(sphere->isDetailAnEdge(d));

    // Along -x onto (r, 0, 0): the file format's texture constants.
    SoRayPickAction side(SbViewportRegion(100, 100));
    SoPickedPoint* pp = pickAlong(side, root, SbVec3f(10, 0, 0), SbVec3f(-1, 0, 0));
    ASSERT_NE(pp, nullptr);
    // This comes to 0.749757 and not 0.75. The tolerance of 0.00001 is tight enough to tell the
    // rounded constant from an exact quarter.
    EXPECT_NEAR(pp->getObjectTextureCoords()[0], 0.5f + 0.159f * 1.5707963f, 1e-5f);
    EXPECT_NEAR(pp->getObjectTextureCoords()[1], 0.5f, 1e-5f);
}

TEST_F(ZvSphereTest, SnapsToThePoleThenToCircles) {
    SbViewVolume volume;
    // Eight units over 640 pixels make 80 pixels per unit. The view looks along -z even when the
    // ray comes from above, so snap distances are seen from the front. The open surface pick lies
    // at y = 1.058, about 85 pixels above the y = 0 circle; the pick at y = 0.005 is 0.4 pixels
    // from it.
    volume.ortho(-4, 4, -4, 4, 1, 20);
    struct Case {
        const char* name;
        SbVec3f rayStart, rayDirection;
        int feature;
        bool snapped, edge;
        SbVec3f point;  // when snapped
    } cases[] = {
        {"near the top", {0.01f, 10, 0.01f}, {0, -1, 0}, 1, true, false, {0, 2, 0}},
        // Far from the six points and from the y = 0 circle it tests.
        {"open surface", {1.2f, 10, 1.2f}, {0, -1, 0}, 0, false, false, {}},
        {"on the y = 0 circle",
         {1.414f, 0.005f, 10},
         {0, 0, -1},
         8,
         true,
         true,
         {1.414f, 0, 1.414f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoRayPickAction pick(SbViewportRegion(640, 640));
        SoPickedPoint* pp = pickAlong(pick, root, c.rayStart, c.rayDirection);
        ASSERT_NE(pp, nullptr);
        const ZvPickedPoint picked(pp, SbViewportRegion(640, 640), volume);
        SbVec3f snapped;
        EXPECT_EQ(sphere->calcSnappedPoint(picked, snapped) != FALSE, c.snapped);
        const SoDetail* d = picked.getDetail();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(static_cast<const ZvSphereDetail*>(d)->getSnapFeature(), c.feature);
        EXPECT_EQ(sphere->isDetailAnEdge(d) != FALSE, c.edge);
        if (c.snapped) expectNear(snapped, c.point, 2e-3f);
    }
}

TEST_F(ZvSphereTest, FrameAtFeatures) {
    ZvSphereDetail top, surface;
    top.setSnapFeature(1);
    // The picked normal passed in is deliberately wrong: at a snapped pole the feature's own
    // normal replaces it.
    expectNear(sphere->getLocalSpaceNormal(&top, SbVec3f(0, 2, 0), SbVec3f(0, 0, 1)),
               SbVec3f(0, 1, 0));
    expectNear(sphere->getLocalSpaceInPlaneX(&top, SbVec3f(0, 2, 0), SbVec3f(0, 1, 0)),
               SbVec3f(1, 0, 0));
    // A plain pick exactly at the pole has no tangent of its own: the x axis.
    expectNear(sphere->getLocalSpaceInPlaneX(&surface, SbVec3f(0, 2, 0), SbVec3f(0, 1, 0)),
               SbVec3f(1, 0, 0));
    // The tangent is (z, 0, -x) scaled to length 1, here (0, 0, -1). At the pole x and z are both
    // 0, so that formula gives no direction and the x axis stands in.
    expectNear(sphere->getLocalSpaceInPlaneX(&surface, SbVec3f(2, 0, 0), SbVec3f(1, 0, 0)),
               SbVec3f(0, 0, -1));
}
