#include <scenecore/SbBox3f.h>
#include <scenecore/SbCylinder.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbSphere.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool finite(const SbVec3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

SbLine ray(const SbVec3f& from, const SbVec3f& dir) { return SbLine(from, from + dir); }

}  // namespace

TEST(SbLineTest, ClosestPoints) {
    SbLine x(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0));
    SbVec3f a, b;
    EXPECT_FALSE(x.getClosestPoints(SbLine(SbVec3f(0, 1, 0), SbVec3f(1, 1, 0)), a, b));
    ASSERT_TRUE(x.getClosestPoints(SbLine(SbVec3f(0, 1, 5), SbVec3f(0, 1, 6)), a, b));
    EXPECT_TRUE(a.equals(SbVec3f(0, 0, 0), 1e-12f));
    EXPECT_TRUE(b.equals(SbVec3f(0, 1, 0), 1e-12f));
    EXPECT_EQ(x.getClosestPoint(SbVec3f(3, 4, 5)), SbVec3f(3, 0, 0));

    SbLine degenerate(SbVec3f(1, 1, 1), SbVec3f(1, 1, 1));
    EXPECT_EQ(degenerate.getDirection(), SbVec3f(0, 0, 0));
    EXPECT_FALSE(x.getClosestPoints(degenerate, a, b));
}

TEST(SbLineTest, PickingPointsAndSegments) {
    SbLine z = ray(SbVec3f(0, 0, 0), SbVec3f(0, 0, -1));
    struct Case {
        float angle;
        SbVec3f p;
        SbBool hit;
    } points[] = {
        {0.1f, SbVec3f(0.05f, 0, -1), TRUE},    {0.1f, SbVec3f(0.05f, 0, 1), FALSE},
        {-0.01f, SbVec3f(0.05f, 0, -1), FALSE}, {-0.06f, SbVec3f(0.05f, 0, -1), TRUE},
        {0.1f, SbVec3f(0, 0, -3), TRUE},
    };
    for (const auto& c : points) EXPECT_EQ(z.intersect(c.angle, c.p), c.hit) << c.angle;

    SbVec3f q;
    EXPECT_TRUE(z.intersect(0.1f, SbVec3f(-1, 0.05f, -1), SbVec3f(1, 0.05f, -1), q));
    EXPECT_TRUE(q.equals(SbVec3f(0, 0.05f, -1), 1e-12f));
    // The nearest point is clamped to the segment's end.
    EXPECT_FALSE(z.intersect(0.1f, SbVec3f(0.5f, 0, -1), SbVec3f(2, 0, -1), q));
    EXPECT_EQ(q, SbVec3f(0.5f, 0, -1));
    EXPECT_TRUE(z.intersect(-0.6f, SbVec3f(0.5f, 0, -1), SbVec3f(2, 0, -1), q));
    EXPECT_FALSE(z.intersect(0.1f, SbVec3f(0, 1, -1), SbVec3f(0, 1, -2), q)) << "parallel";
}

TEST(SbLineTest, Triangles) {
    SbVec3f v0(0, 0, 0), v1(1, 0, 0), v2(0, 1, 0), pt, bary;
    SbBool front;
    ASSERT_TRUE(
        ray(SbVec3f(0.25f, 0.25f, 1), SbVec3f(0, 0, -1)).intersect(v0, v1, v2, pt, bary, front));
    EXPECT_EQ(pt, SbVec3f(0.25f, 0.25f, 0));
    EXPECT_TRUE(bary.equals(SbVec3f(0.5f, 0.25f, 0.25f), 1e-12f));
    EXPECT_FALSE(front);
    ASSERT_TRUE(
        ray(SbVec3f(0.25f, 0.25f, -1), SbVec3f(0, 0, 1)).intersect(v0, v1, v2, pt, bary, front));
    EXPECT_EQ(pt, SbVec3f(0.25f, 0.25f, 0));
    EXPECT_TRUE(front);

    EXPECT_FALSE(
        ray(SbVec3f(0.8f, 0.8f, 1), SbVec3f(0, 0, -1)).intersect(v0, v1, v2, pt, bary, front));
    EXPECT_FALSE(ray(SbVec3f(0, 0, 1), SbVec3f(1, 0, 0)).intersect(v0, v1, v2, pt, bary, front));
    EXPECT_FALSE(ray(SbVec3f(0, 0, 1), SbVec3f(0, 0, -1))
                     .intersect(v0, v1, SbVec3f(2, 0, 0), pt, bary, front));
    // A triangle facing x, projected onto (y, z).
    ASSERT_TRUE(
        ray(SbVec3f(5, 0.2f, 0.2f), SbVec3f(-1, 0, 0))
            .intersect(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1), pt, bary, front));
    EXPECT_TRUE(pt.equals(SbVec3f(0, 0.2f, 0.2f), 1e-12f));
}

TEST(SbLineTest, Boxes) {
    SbBox3f unit(0, 0, 0, 1, 1, 1);
    SbVec3f enter, exit;
    ASSERT_TRUE(ray(SbVec3f(0.5f, 0.5f, 5), SbVec3f(0, 0, -1)).intersect(unit, enter, exit));
    EXPECT_EQ(enter, SbVec3f(0.5f, 0.5f, 1));
    EXPECT_EQ(exit, SbVec3f(0.5f, 0.5f, 0));
    ASSERT_TRUE(ray(SbVec3f(-4, 0.3f, 0.6f), SbVec3f(1, 0, 0)).intersect(unit, enter, exit));
    EXPECT_TRUE(enter.equals(SbVec3f(0, 0.3f, 0.6f), 1e-12f));
    EXPECT_TRUE(exit.equals(SbVec3f(1, 0.3f, 0.6f), 1e-12f));

    EXPECT_FALSE(ray(SbVec3f(3, 3, 5), SbVec3f(0, 0, -1)).intersect(unit, enter, exit));
    EXPECT_FALSE(ray(SbVec3f(0.5f, 0.5f, 5), SbVec3f(0, 0, -1)).intersect(SbBox3f(), enter, exit));

    SbLine nearMiss = ray(SbVec3f(1.05f, 0.5f, 5), SbVec3f(0, 0, -1));
    EXPECT_FALSE(nearMiss.intersect(-0.01f, unit));
    EXPECT_TRUE(nearMiss.intersect(-0.1f, unit));
    EXPECT_TRUE(nearMiss.intersect(0.05f, unit));
    EXPECT_FALSE(nearMiss.intersect(0.001f, unit));
}

TEST(SbPlaneTest, ConstructionIntersectionAndTransform) {
    SbPlane p(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0));
    EXPECT_EQ(p.getNormal(), SbVec3f(0, 0, 1));
    EXPECT_EQ(p.getDistanceFromOrigin(), 0.0f);
    SbMatrix t;
    t.setTranslate(SbVec3f(0, 0, 2));
    p.transform(t);
    EXPECT_FLOAT_EQ(p.getDistanceFromOrigin(), 2.0f);
    EXPECT_TRUE(p.isInHalfSpace(SbVec3f(0, 0, 2)));
    EXPECT_FALSE(p.isInHalfSpace(SbVec3f(0, 0, 1.9f)));

    // Normals follow the inverse transpose: a non-uniform scale keeps them perpendicular.
    SbPlane diag(SbVec3f(1, 1, 0), SbVec3f(1, 0, 0));
    SbMatrix s;
    s.setScale(SbVec3f(2, 1, 1));
    diag.transform(s);
    SbVec3f onPlane;
    s.multVecMatrix(SbVec3f(0, 1, 0), onPlane);
    EXPECT_NEAR(diag.getNormal().dot(onPlane), diag.getDistanceFromOrigin(), 1e-6f);

    SbVec3f hit;
    SbPlane ground(SbVec3f(0, 1, 0), -1.0f);
    ASSERT_TRUE(ground.intersect(ray(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)), hit));
    EXPECT_EQ(hit, SbVec3f(0, -1, 0)) << "points behind the line's position count";
    EXPECT_FALSE(ground.intersect(ray(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)), hit));
    EXPECT_TRUE(SbPlane(SbVec3f(0, 2, 0), -1.0f) == ground);
}

TEST(SbPlaneTest, ThreePlanesMeet) {
    SbVec3f p(SbPlane(SbVec3f(1, 0, 0), 1), SbPlane(SbVec3f(0, 1, 0), 2),
              SbPlane(SbVec3f(0, 0, 1), 3));
    EXPECT_TRUE(p.equals(SbVec3f(1, 2, 3), 1e-12f));
    SbVec3f q(SbPlane(SbVec3f(1, 1, 0), SbVec3f(1, 0, 0)), SbPlane(SbVec3f(0, 1, 0), 2),
              SbPlane(SbVec3f(0, 0, 1), -1));
    EXPECT_TRUE(q.equals(SbVec3f(-1, 2, -1), 1e-10f));
    SbVec3f parallel(SbPlane(SbVec3f(1, 0, 0), 1), SbPlane(SbVec3f(1, 0, 0), 2),
                     SbPlane(SbVec3f(0, 0, 1), 3));
    EXPECT_EQ(parallel, SbVec3f(0, 0, 0));
}

TEST(SbSphereTest, Intersections) {
    SbSphere s(SbVec3f(0, 0, 0), 1);
    SbVec3f p, q;
    ASSERT_TRUE(s.intersect(ray(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)), p));
    EXPECT_EQ(p, SbVec3f(1, 0, 0));
    ASSERT_TRUE(s.intersect(ray(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)), p, q));
    EXPECT_EQ(p, SbVec3f(-1, 0, 0));
    EXPECT_EQ(q, SbVec3f(1, 0, 0));
    EXPECT_FALSE(s.intersect(ray(SbVec3f(3, 0, 0), SbVec3f(1, 0, 0)), p)) << "sphere behind";
    EXPECT_FALSE(s.intersect(ray(SbVec3f(0, 2, 0), SbVec3f(1, 0, 0)), p, q));
    // Grazing: one touching point, finite.
    ASSERT_TRUE(s.intersect(ray(SbVec3f(-5, 1, 0), SbVec3f(1, 0, 0)), p, q));
    EXPECT_TRUE(p.equals(SbVec3f(0, 1, 0), 1e-10f));

    SbSphere c;
    c.circumscribe(SbBox3f(0, 0, 0, 2, 2, 2));
    EXPECT_EQ(c.getCenter(), SbVec3f(1, 1, 1));
    EXPECT_FLOAT_EQ(c.getRadius(), std::sqrt(3.0f));
}

TEST(SbCylinderTest, Intersections) {
    SbCylinder c;
    struct Case {
        SbVec3f from, dir, enter, exit;
    } cases[] = {
        {SbVec3f(5, 0, 0), SbVec3f(-1, 0, 0), SbVec3f(1, 0, 0), SbVec3f(-1, 0, 0)},
        {SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(-1, 0, 0), SbVec3f(1, 0, 0)},
        {SbVec3f(0.5f, 0, 0), SbVec3f(1, 0, 0), SbVec3f(-1, 0, 0), SbVec3f(1, 0, 0)},
        {SbVec3f(0, 3, 5), SbVec3f(0, 0, -1), SbVec3f(0, 3, 1), SbVec3f(0, 3, -1)},
    };
    for (const auto& k : cases) {
        SbVec3f in, out;
        ASSERT_TRUE(c.intersect(ray(k.from, k.dir), in, out));
        EXPECT_TRUE(in.equals(k.enter, 1e-10f));
        EXPECT_TRUE(out.equals(k.exit, 1e-10f));
        SbVec3f first;
        ASSERT_TRUE(c.intersect(ray(k.from, k.dir), first));
        EXPECT_EQ(first, in);
    }

    SbVec3f in, out;
    EXPECT_FALSE(c.intersect(ray(SbVec3f(5, 0, 2), SbVec3f(-1, 0, 0)), in, out));
    EXPECT_FALSE(c.intersect(ray(SbVec3f(0.5f, 0, 0), SbVec3f(0, 1, 0)), in, out))
        << "parallel to axis";
    // Tangent line through the surface point itself.
    ASSERT_TRUE(c.intersect(ray(SbVec3f(1, 0, 0), SbVec3f(0, 0, 1)), in, out));
    EXPECT_TRUE(finite(in) && finite(out));
    EXPECT_TRUE(in.equals(SbVec3f(1, 0, 0), 1e-10f));

    // A tilted, offset, wider cylinder.
    SbCylinder tilted(SbLine(SbVec3f(1, 1, 0), SbVec3f(1, 1, 1)), 2);
    ASSERT_TRUE(tilted.intersect(ray(SbVec3f(10, 1, 3), SbVec3f(-1, 0, 0)), in, out));
    EXPECT_TRUE(in.equals(SbVec3f(3, 1, 3), 1e-8f));
    EXPECT_TRUE(out.equals(SbVec3f(-1, 1, 3), 1e-8f));
    EXPECT_FALSE(SbCylinder(SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)), 0)
                     .intersect(ray(SbVec3f(5, 0, 0), SbVec3f(-1, 0, 0)), in, out));
}
