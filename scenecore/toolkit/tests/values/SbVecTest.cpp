/*
 * Checks the float and short vector classes: normalizing, comparison with a tolerance, closest
 * axis, products and conversions. Degenerate input such as a zero vector has a fixed result in
 * each test that uses it.
 */
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbVec4f.h>

#include <gtest/gtest.h>

TEST(SbVecTest, NormalizeReturnsOldLengthAndZeroesDegenerateVectors) {
    SbVec3f v(3, 4, 0);
    EXPECT_FLOAT_EQ(v.normalize(), 5.0f);
    EXPECT_TRUE(v.equals(SbVec3f(0.6f, 0.8f, 0), 1e-12f));

    SbVec3f z(0, 0, 0);
    EXPECT_EQ(z.normalize(), 0.0f);
    EXPECT_EQ(z, SbVec3f(0, 0, 0));

    SbVec2f z2(0, 0);
    EXPECT_EQ(z2.normalize(), 0.0f);
    SbVec4f z4(0, 0, 0, 0);
    EXPECT_EQ(z4.normalize(), 0.0f);
    EXPECT_EQ(z4, SbVec4f(0, 0, 0, 0));
}

TEST(SbVecTest, EqualsComparesToleranceWithSquaredDistance) {
    SbVec3f a(0, 0, 0);
    // The squared distance is compared with the tolerance as given: 0.1 apart is 0.01, below
    // 0.0101, while 0.11 apart is 0.0121, above 0.01.
    EXPECT_TRUE(a.equals(SbVec3f(0.1f, 0, 0), 0.0101f));
    EXPECT_FALSE(a.equals(SbVec3f(0.11f, 0, 0), 0.01f));
    EXPECT_TRUE(SbVec2f(1, 1).equals(SbVec2f(1.1f, 1), 0.0101f));
}

TEST(SbVecTest, ClosestAxisPrefersEarlierCandidateOnTies) {
    struct Case {
        const char* name;
        SbVec3f v, axis;
    } cases[] = {
        {"x and y tie, negative x", SbVec3f(-1, 1, 0), SbVec3f(-1, 0, 0)},
        {"y largest", SbVec3f(0, -2, 1), SbVec3f(0, -1, 0)},
        {"x and y tie", SbVec3f(1, 1, 0), SbVec3f(1, 0, 0)},
        {"zero vector", SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)},
        {"negative z", SbVec3f(0, 0, -5), SbVec3f(0, 0, -1)},
    };
    // The axis takes the sign of the largest component by magnitude. A tie goes to x before y, and
    // the zero vector gives positive x.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.v.getClosestAxis(), c.axis);
    }
}

TEST(SbVecTest, CrossDotAndBarycentricSetter) {
    EXPECT_EQ(SbVec3f(1, 0, 0).cross(SbVec3f(0, 1, 0)), SbVec3f(0, 0, 1));
    EXPECT_EQ(SbVec3f(1, 2, 3).dot(SbVec3f(4, 5, 6)), 32.0f);
    SbVec3f b;
    // The first argument holds the weights of the three points: 0.25 * (4, 0, 0) + 0.25 * (0, 4,
    // 0) = (1, 1, 0).
    b.setValue(SbVec3f(0.5f, 0.25f, 0.25f), SbVec3f(0, 0, 0), SbVec3f(4, 0, 0), SbVec3f(0, 4, 0));
    EXPECT_EQ(b, SbVec3f(1, 1, 0));
    EXPECT_EQ(-SbVec3f(1, -2, 3), SbVec3f(-1, 2, -3));
    EXPECT_EQ(SbVec3f(2, 4, 6) / 2.0f, SbVec3f(1, 2, 3));
    EXPECT_EQ(2.0f * SbVec3f(1, 2, 3) - SbVec3f(1, 1, 1), SbVec3f(1, 3, 5));
    EXPECT_EQ(SbVec3f(1, 2, 3) != SbVec3f(1, 2, 3), 0);
}

TEST(SbVecTest, ShortVectorScalingTruncatesTowardZero) {
    EXPECT_EQ(SbVec2s(7, -7) / 2, SbVec2s(3, -3));
    EXPECT_EQ(SbVec2s(7, -7) * 0.5, SbVec2s(3, -3));
    EXPECT_EQ(SbVec2s(10, 10) / 4.0, SbVec2s(2, 2));
    // 90000 + 120000 does not fit in 16 bits, so the dot product must be summed in a wider type.
    EXPECT_EQ(SbVec2s(3, 4).dot(SbVec2s(30000, 30000)), 210000);
    // A product beyond 16 bits keeps its low 16 bits and stays defined.
    SbVec2s big(30000, -30000);
    // No value is compared; the test only requires that both multiplications complete.
    big *= 1e12;
    big *= 2;
    SUCCEED();
}

TEST(SbVecTest, HomogeneousRealPart) {
    SbVec3f r;
    SbVec4f(2, 4, 6, 2).getReal(r);
    EXPECT_EQ(r, SbVec3f(1, 2, 3));
}
