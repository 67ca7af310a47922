/*
 * Checks the triangles, texture coordinates, scaling and bounding box that a Sphere node produces.
 * The mesh tests load a scene, fetch the face set recorded for the node and compare its lists with
 * sphere geometry worked out here, not with a stored mesh. The last test follows a radius of 0
 * through building, bounding and drawing.
 */
#include "RecordingRender.h"

#include <playercore/YpSphere.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {
const float* corner(const std::array<float, 9>& t, int k) { return t.data() + 3 * k; }
}  // namespace

TEST(YpSphereTest, TheMeshHas200OutwardTrianglesOnTheUnitSphere) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF S Sphere {}"));
    RecordingFaceSet* faces = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("S")));
    const auto triangles = preparedTriangles(faces);
    EXPECT_EQ(triangles.size(), 200u);
    EXPECT_EQ(faces->getCoordCount(), 115);
    EXPECT_EQ(faces->getTexCoordCount(), 119);
    EXPECT_EQ(faces->coordIndex, faces->normalIndex);
    double area = 0;
    for (const auto& t : triangles) {
        const KqrVec3f a(corner(t, 0)), b(corner(t, 1)), c(corner(t, 2));
        // The direction of the cross product shows the winding, and its length is twice the
        // triangle's area.
        const KqrVec3f n = (b - a).cross(c - a);
        EXPECT_GT(n.dot(a + b + c), 0);  // counter-clockwise from outside
        area += n.length() / 2;
        for (const KqrVec3f& p : {a, b, c}) EXPECT_NEAR(p.length(), 1, 1e-6);
    }
    // Close to the sphere's 4 pi from below.
    EXPECT_GT(area, 0.95 * 4 * M_PI);
    // Flat triangles with corners on the sphere cut inside it, so their sum stays below 4 pi,
    // about 12.57.
    EXPECT_LT(area, 4 * M_PI);
}

TEST(YpSphereTest, TextureCoordinatesFollowTheSphereMappingWithTheSeamAtTheBack) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF S Sphere {}"));
    RecordingFaceSet* faces = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("S")));
    const std::vector<float> points = valuesOf(faces->coords, 3);
    const std::vector<float> tex = valuesOf(faces->texCoords, 2);
    bool sawSeamAtOne = false;
    // Four index entries belong to a triangle; the fourth is not a corner and is skipped.
    for (size_t t = 0; t < faces->coordIndex.size(); t += 4) {
        // Within one triangle s never jumps across the seam.
        float low = 1, high = 0;
        for (size_t k = t; k < t + 3; ++k) {
            const float* p = &points[3 * size_t(faces->coordIndex[k])];
            const float* st = &tex[2 * size_t(faces->texCoordIndex[k])];
            EXPECT_NEAR(st[1], 0.5 + std::asin(p[1]) / M_PI, 1e-5);
            // At a pole x and z are almost 0, so the longitude means nothing and s is not compared
            // there.
            const bool pole = std::fabs(p[1]) > 0.9999f;
            if (!pole) {
                // Worked points: (1, 0, 0) gives 0.75, (0, 0, 1) gives 0.5, and (0, 0, -1) gives
                // 1, which the next line wraps to 0.
                double s = 0.75 - std::atan2(p[2], p[0]) / (2 * M_PI);
                s -= std::floor(s);
                // Seam points may carry s = 1 where the formula wraps to 0; both name the same
                // place on the sphere.
                if (std::fabs(st[0] - 1) < 1e-6 && s < 1e-6) {
                    s = 1;
                    sawSeamAtOne = true;
                }
                EXPECT_NEAR(st[0], s, 1e-5);
            }
            low = std::min(low, st[0]);
            high = std::max(high, st[0]);
        }
        // A quarter turn is 0.25 in s; a triangle mixing seam values 0 and 1 would spread over far
        // more.
        EXPECT_LE(high - low, 0.26f);
    }
    EXPECT_TRUE(sawSeamAtOne);
    // (1, 0, 0) sits at (0.75, 0.5).
    for (size_t i = 0; i < points.size() / 3; ++i) {
        if (points[3 * i] != 1) continue;
        EXPECT_EQ(std::vector<float>(&tex[2 * i], &tex[2 * i + 2]),
                  (std::vector<float>{0.75f, 0.5f}));
    }
}

TEST(YpSphereTest, TheRadiusScalesThePointsButNotTheNormals) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF A Sphere {} DEF B Sphere { radius 2.5 }"));
    RecordingFaceSet* a = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("A")));
    RecordingFaceSet* b = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("B")));
    const std::vector<float> unit = valuesOf(a->coords, 3);
    const std::vector<float> scaled = valuesOf(b->coords, 3);
    ASSERT_EQ(unit.size(), scaled.size());
    for (size_t i = 0; i < unit.size(); ++i) EXPECT_FLOAT_EQ(scaled[i], 2.5f * unit[i]);
    // The normals of the larger sphere equal the points of the unit one, value for value.
    EXPECT_EQ(valuesOf(b->normals, 3), unit);
    EXPECT_EQ(b->coordIndex, a->coordIndex);
    EXPECT_FLOAT_EQ(static_cast<YpSphere*>(scene.node("B"))->getBoundingBox().max[1], 2.5f);
}

TEST(YpSphereTest, ARadiusNotAboveZeroIsReportedAndNeverDrawn) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF S Shape { geometry DEF G Sphere { radius 0 } }"));
    auto* sphere = static_cast<YpSphere*>(scene.node("G"));
    EXPECT_EQ(scene.build(sphere)->kind, YpGeometryRenderObject::kInvalid);
    EXPECT_TRUE(sphere->getBoundingBox().isEmpty());
    EXPECT_TRUE(logged(capture, "Sphere has invalid radius (0.000000)"));
    scene.draw(scene.node("S"));
    EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 0);
}
