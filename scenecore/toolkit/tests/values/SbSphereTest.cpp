/*
 * Checks line and sphere intersection, from inside, outside, behind and grazing, and the sphere
 * around a box.
 */
#include <scenecore/SbLine.h>
#include <scenecore/SbSphere.h>

#include <gtest/gtest.h>

#include "ValueTestSupport.h"

TEST(SbSphereTest, Intersections) {
    SbSphere s(SbVec3f(0, 0, 0), 1);
    SbVec3f p, q;
    ASSERT_TRUE(s.intersect(ray(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)), p));
    EXPECT_EQ(p, SbVec3f(1, 0, 0));
    // With two outputs the hit behind the ray's origin is reported too, and comes first.
    ASSERT_TRUE(s.intersect(ray(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)), p, q));
    EXPECT_EQ(p, SbVec3f(-1, 0, 0));
    EXPECT_EQ(q, SbVec3f(1, 0, 0));
    EXPECT_FALSE(s.intersect(ray(SbVec3f(3, 0, 0), SbVec3f(1, 0, 0)), p)) << "sphere behind";
    EXPECT_FALSE(s.intersect(ray(SbVec3f(0, 2, 0), SbVec3f(1, 0, 0)), p, q));
    // Grazing: one touching point, finite.
    ASSERT_TRUE(s.intersect(ray(SbVec3f(-5, 1, 0), SbVec3f(1, 0, 0)), p, q));
    EXPECT_TRUE(p.equals(SbVec3f(0, 1, 0), 1e-10f));

    SbSphere c;
    // The radius is half the box's diagonal: sqrt(1 + 1 + 1) around the centre (1, 1, 1).
    c.circumscribe(SbBox3f(0, 0, 0, 2, 2, 2));
    EXPECT_EQ(c.getCenter(), SbVec3f(1, 1, 1));
    EXPECT_FLOAT_EQ(c.getRadius(), std::sqrt(3.0f));
}
