/*
 * Checks the two vertex orders, the distance along t from a point to an edge and the meeting point
 * of two edges, on small hand-worked points passed straight to the geometry functions.
 */
#include "TessGeometry.h"

#include "TessTestVertex.h"

#include <gtest/gtest.h>

TEST(TessGeometryTest, VertexOrderIsReflexive) {
    TessVertex a = at(1, 2), b = at(1, 2), c = at(1, 3), d = at(0, 9);
    EXPECT_TRUE(vertLeq(&a, &b));
    EXPECT_TRUE(vertLeq(&b, &a));
    EXPECT_TRUE(vertLeq(&a, &c));
    EXPECT_FALSE(vertLeq(&c, &a));
    EXPECT_TRUE(vertLeq(&d, &a));
    // Here the smaller t wins: a with t = 2 comes before d with t = 9, although vertLeq puts d
    // first for its smaller s.
    EXPECT_TRUE(transLeq(&a, &d));
}

TEST(TessGeometryTest, DistanceAndSide) {
    TessVertex u = at(0, 0), v = at(1, 2), w = at(4, 0);
    // The edge from u to w lies on t = 0, so v at t = 2 is 2 above it.
    EXPECT_DOUBLE_EQ(edgeDistance(&u, &v, &w), 2.0);
    EXPECT_GT(edgeSide(&u, &v, &w), 0);
    TessVertex below = at(1, -1);
    EXPECT_DOUBLE_EQ(edgeDistance(&u, &below, &w), -1.0);
    EXPECT_LT(edgeSide(&u, &below, &w), 0);
    // A vertical segment has no extent in s.
    TessVertex p = at(0, 0), q = at(0, 1), r = at(0, 2);
    EXPECT_EQ(edgeDistance(&p, &q, &r), 0.0);
    EXPECT_EQ(edgeSide(&p, &q, &r), 0.0);
}

TEST(TessGeometryTest, Intersections) {
    struct Case {
        TessVertex o1, d1, o2, d2;
        double s, t;
    } cases[] = {
        {at(0, 0), at(2, 2), at(0, 2), at(2, 0), 1, 1},  // crossing
        {at(0, 0), at(1, 1), at(1, 1), at(2, 0), 1, 1},  // touching at an end
        // Parallel, no overlap in s: the middle of the gap.
        {at(0, 0), at(1, 0), at(3, 1), at(4, 1), 2, 0.5},
    };
    for (const Case& c : cases) {
        TessVertex v{};
        edgeIntersect(&c.o1, &c.d1, &c.o2, &c.d2, &v);
        EXPECT_NEAR(v.s, c.s, 1e-12);
        EXPECT_NEAR(v.t, c.t, 1e-12);
    }
}
