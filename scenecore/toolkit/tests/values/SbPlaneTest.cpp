/*
 * Checks planes built from points, normals and distances: their transformation, half-space test,
 * intersection with lines, and the meeting point of three planes.
 */
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>

#include <gtest/gtest.h>

#include "ValueTestSupport.h"

TEST(SbPlaneTest, ConstructionIntersectionAndTransform) {
    SbPlane p(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0));
    EXPECT_EQ(p.getNormal(), SbVec3f(0, 0, 1));
    EXPECT_EQ(p.getDistanceFromOrigin(), 0.0f);
    SbMatrix t;
    t.setTranslate(SbVec3f(0, 0, 2));
    p.transform(t);
    EXPECT_FLOAT_EQ(p.getDistanceFromOrigin(), 2.0f);
    // A point on the plane itself counts as inside the half space.
    EXPECT_TRUE(p.isInHalfSpace(SbVec3f(0, 0, 2)));
    EXPECT_FALSE(p.isInHalfSpace(SbVec3f(0, 0, 1.9f)));

    // Normals follow the inverse transpose: a non-uniform scale keeps them perpendicular.
    SbPlane diag(SbVec3f(1, 1, 0), SbVec3f(1, 0, 0));
    SbMatrix s;
    s.setScale(SbVec3f(2, 1, 1));
    // The plane x + y = 1 becomes x/2 + y = 1, with a normal along (0.5, 1, 0). Scaling the normal
    // like a point would give (2, 1, 0), which is no longer perpendicular.
    diag.transform(s);
    SbVec3f onPlane;
    s.multVecMatrix(SbVec3f(0, 1, 0), onPlane);
    EXPECT_NEAR(diag.getNormal().dot(onPlane), diag.getDistanceFromOrigin(), 1e-6f);

    SbVec3f hit;
    SbPlane ground(SbVec3f(0, 1, 0), -1.0f);
    ASSERT_TRUE(ground.intersect(ray(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)), hit));
    EXPECT_EQ(hit, SbVec3f(0, -1, 0)) << "points behind the line's position count";
    // A line parallel to the plane reports failure.
    EXPECT_FALSE(ground.intersect(ray(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)), hit));
    // The normal is normalized while the distance is taken as given, so both describe y = -1.
    EXPECT_TRUE(SbPlane(SbVec3f(0, 2, 0), -1.0f) == ground);
}

TEST(SbPlaneTest, ThreePlanesMeet) {
    SbVec3f p(SbPlane(SbVec3f(1, 0, 0), 1), SbPlane(SbVec3f(0, 1, 0), 2),
              SbPlane(SbVec3f(0, 0, 1), 3));
    EXPECT_TRUE(p.equals(SbVec3f(1, 2, 3), 1e-12f));
    SbVec3f q(SbPlane(SbVec3f(1, 1, 0), SbVec3f(1, 0, 0)), SbPlane(SbVec3f(0, 1, 0), 2),
              SbPlane(SbVec3f(0, 0, 1), -1));
    // The first plane is x + y = 1 and the second y = 2, so x = -1.
    EXPECT_TRUE(q.equals(SbVec3f(-1, 2, -1), 1e-10f));
    SbVec3f parallel(SbPlane(SbVec3f(1, 0, 0), 1), SbPlane(SbVec3f(1, 0, 0), 2),
                     SbPlane(SbVec3f(0, 0, 1), 3));
    // Two parallel planes have no common point with the third, and the vector is then zero.
    EXPECT_EQ(parallel, SbVec3f(0, 0, 0));
}
