/*
 * Intersects lines with endless cylinders and checks the entry and exit points, the misses and the
 * limiting cases. The default cylinder has radius 1 around the y axis.
 */
#include <scenecore/SbCylinder.h>
#include <scenecore/SbLine.h>

#include <gtest/gtest.h>

#include "ValueTestSupport.h"

TEST(SbCylinderTest, Intersections) {
    SbCylinder c;
    struct Case {
        const char* name;
        SbVec3f from, dir, enter, exit;
    } cases[] = {
        {"from outside", SbVec3f(5, 0, 0), SbVec3f(-1, 0, 0), SbVec3f(1, 0, 0), SbVec3f(-1, 0, 0)},
        {"from the axis", SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(-1, 0, 0), SbVec3f(1, 0, 0)},
        {"from inside", SbVec3f(0.5f, 0, 0), SbVec3f(1, 0, 0), SbVec3f(-1, 0, 0), SbVec3f(1, 0, 0)},
        {"up the axis", SbVec3f(0, 3, 5), SbVec3f(0, 0, -1), SbVec3f(0, 3, 1), SbVec3f(0, 3, -1)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SbVec3f in, out;
        ASSERT_TRUE(c.intersect(ray(k.from, k.dir), in, out));
        EXPECT_TRUE(in.equals(k.enter, 1e-10f));
        EXPECT_TRUE(out.equals(k.exit, 1e-10f));
        SbVec3f first;
        ASSERT_TRUE(c.intersect(ray(k.from, k.dir), first));
        // The form with one result must return exactly the entry point of the other.
        EXPECT_EQ(first, in);
    }

    SbVec3f in, out;
    EXPECT_FALSE(c.intersect(ray(SbVec3f(5, 0, 2), SbVec3f(-1, 0, 0)), in, out));
    EXPECT_FALSE(c.intersect(ray(SbVec3f(0.5f, 0, 0), SbVec3f(0, 1, 0)), in, out))
        << "parallel to axis";
    // Tangent line through the surface point itself.
    ASSERT_TRUE(c.intersect(ray(SbVec3f(1, 0, 0), SbVec3f(0, 0, 1)), in, out));
    // On a tangent the two crossings fall together, where rounding could otherwise lead to a NaN.
    EXPECT_TRUE(finite(in) && finite(out));
    EXPECT_TRUE(in.equals(SbVec3f(1, 0, 0), 1e-10f));

    // A tilted, offset, wider cylinder.
    SbCylinder tilted(SbLine(SbVec3f(1, 1, 0), SbVec3f(1, 1, 1)), 2);
    ASSERT_TRUE(tilted.intersect(ray(SbVec3f(10, 1, 3), SbVec3f(-1, 0, 0)), in, out));
    // The axis runs along z through (1, 1), so at y = 1 the line meets the surface at x = 1 ± 2.
    EXPECT_TRUE(in.equals(SbVec3f(3, 1, 3), 1e-8f));
    EXPECT_TRUE(out.equals(SbVec3f(-1, 1, 3), 1e-8f));
    EXPECT_FALSE(SbCylinder(SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)), 0)
                     .intersect(ray(SbVec3f(5, 0, 0), SbVec3f(-1, 0, 0)), in, out));
}
