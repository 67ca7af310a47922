/*
 * Checks lines against points, other lines, segments, triangles and boxes. Picking works with a
 * tolerance that widens with distance from the line's start, so the distances in these cases
 * matter as much as the offsets. Several calls also fill in result points, and the tests cover
 * what those hold.
 */
#include <scenecore/SbBox3f.h>
#include <scenecore/SbLine.h>

#include <gtest/gtest.h>

#include "ValueTestSupport.h"

TEST(SbLineTest, ClosestPoints) {
    SbLine x(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0));
    SbVec3f a, b;
    // Parallel lines have no unique pair of closest points, so the call reports failure.
    EXPECT_FALSE(x.getClosestPoints(SbLine(SbVec3f(0, 1, 0), SbVec3f(1, 1, 0)), a, b));
    ASSERT_TRUE(x.getClosestPoints(SbLine(SbVec3f(0, 1, 5), SbVec3f(0, 1, 6)), a, b));
    EXPECT_TRUE(a.equals(SbVec3f(0, 0, 0), 1e-12f));
    EXPECT_TRUE(b.equals(SbVec3f(0, 1, 0), 1e-12f));
    EXPECT_EQ(x.getClosestPoint(SbVec3f(3, 4, 5)), SbVec3f(3, 0, 0));

    // Two equal points give a zero direction, and such a line is then refused by the closest-point
    // search.
    SbLine degenerate(SbVec3f(1, 1, 1), SbVec3f(1, 1, 1));
    EXPECT_EQ(degenerate.getDirection(), SbVec3f(0, 0, 0));
    EXPECT_FALSE(x.getClosestPoints(degenerate, a, b));
}

TEST(SbLineTest, PickingPointsAndSegments) {
    SbLine z = ray(SbVec3f(0, 0, 0), SbVec3f(0, 0, -1));
    struct Case {
        const char* name;
        // At distance 1 an angle of 0.1 reaches about 0.1 to the side, so the offset of 0.05 is
        // inside. Negative values count by their size: -0.06 covers the offset and -0.01 does not.
        float angle;
        SbVec3f p;
        SbBool hit;
    } points[] = {
        {"inside the cone", 0.1f, SbVec3f(0.05f, 0, -1), TRUE},
        {"behind the start", 0.1f, SbVec3f(0.05f, 0, 1), FALSE},
        {"outside a narrow cone", -0.01f, SbVec3f(0.05f, 0, -1), FALSE},
        {"negative angle taken as its size", -0.06f, SbVec3f(0.05f, 0, -1), TRUE},
        {"on the line", 0.1f, SbVec3f(0, 0, -3), TRUE},
    };
    for (const auto& c : points) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(z.intersect(c.angle, c.p), c.hit);
    }

    SbVec3f q;
    EXPECT_TRUE(z.intersect(0.1f, SbVec3f(-1, 0.05f, -1), SbVec3f(1, 0.05f, -1), q));
    EXPECT_TRUE(q.equals(SbVec3f(0, 0.05f, -1), 1e-12f));
    // The nearest point is clamped to the segment's end.
    EXPECT_FALSE(z.intersect(0.1f, SbVec3f(0.5f, 0, -1), SbVec3f(2, 0, -1), q));
    // The nearest point is filled in although the pick failed.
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
    // The weights belong to v0, v1 and v2 in that order: 0.5 * v0 + 0.25 * v1 + 0.25 * v2 gives
    // (0.25, 0.25, 0).
    EXPECT_TRUE(bary.equals(SbVec3f(0.5f, 0.25f, 0.25f), 1e-12f));
    // The corners run counterclockwise seen from +z. A line travelling along -z reports FALSE and
    // one along +z reports TRUE.
    EXPECT_FALSE(front);
    ASSERT_TRUE(
        ray(SbVec3f(0.25f, 0.25f, -1), SbVec3f(0, 0, 1)).intersect(v0, v1, v2, pt, bary, front));
    EXPECT_EQ(pt, SbVec3f(0.25f, 0.25f, 0));
    EXPECT_TRUE(front);

    // Three ways to miss: beyond the slanted edge, since 0.8 + 0.8 exceeds 1; parallel to the
    // plane; and a triangle whose corners lie on one line.
    EXPECT_FALSE(
        ray(SbVec3f(0.8f, 0.8f, 1), SbVec3f(0, 0, -1)).intersect(v0, v1, v2, pt, bary, front));
    EXPECT_FALSE(ray(SbVec3f(0, 0, 1), SbVec3f(1, 0, 0)).intersect(v0, v1, v2, pt, bary, front));
    EXPECT_FALSE(ray(SbVec3f(0, 0, 1), SbVec3f(0, 0, -1))
                     .intersect(v0, v1, SbVec3f(2, 0, 0), pt, bary, front));
    // A triangle facing x, projected onto (y, z).
    ASSERT_TRUE(
        ray(SbVec3f(5, 0.2f, 0.2f), SbVec3f(-1, 0, 0))
            .intersect(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1), pt, bary, front));
    // Seen in x and y this triangle has no area, so the inside test has to drop x instead.
    EXPECT_TRUE(pt.equals(SbVec3f(0, 0.2f, 0.2f), 1e-12f));
}

TEST(SbLineTest, Boxes) {
    SbBox3f unit(0, 0, 0, 1, 1, 1);
    SbVec3f enter, exit;
    ASSERT_TRUE(ray(SbVec3f(0.5f, 0.5f, 5), SbVec3f(0, 0, -1)).intersect(unit, enter, exit));
    // Entry is the crossing met first along the line's direction, here the upper face at z = 1.
    EXPECT_EQ(enter, SbVec3f(0.5f, 0.5f, 1));
    EXPECT_EQ(exit, SbVec3f(0.5f, 0.5f, 0));
    ASSERT_TRUE(ray(SbVec3f(-4, 0.3f, 0.6f), SbVec3f(1, 0, 0)).intersect(unit, enter, exit));
    EXPECT_TRUE(enter.equals(SbVec3f(0, 0.3f, 0.6f), 1e-12f));
    EXPECT_TRUE(exit.equals(SbVec3f(1, 0.3f, 0.6f), 1e-12f));

    EXPECT_FALSE(ray(SbVec3f(3, 3, 5), SbVec3f(0, 0, -1)).intersect(unit, enter, exit));
    EXPECT_FALSE(ray(SbVec3f(0.5f, 0.5f, 5), SbVec3f(0, 0, -1)).intersect(SbBox3f(), enter, exit));

    // The line passes 0.05 beside the box, 4 to 5 away from its start. An angle of 0.05 reaches
    // about 0.2 there and hits, while 0.001 reaches only 0.005. Of the negative values, -0.1
    // covers the gap and -0.01 does not.
    SbLine nearMiss = ray(SbVec3f(1.05f, 0.5f, 5), SbVec3f(0, 0, -1));
    EXPECT_FALSE(nearMiss.intersect(-0.01f, unit));
    EXPECT_TRUE(nearMiss.intersect(-0.1f, unit));
    EXPECT_TRUE(nearMiss.intersect(0.05f, unit));
    EXPECT_FALSE(nearMiss.intersect(0.001f, unit));
}
