/*
 * Checks KqrVec3f operators, products and normalize(). The inputs of the arithmetic are small
 * numbers that floats hold exactly, so those results are compared without tolerance.
 */
#include <portmath/KqrVec3f.h>

#include <gtest/gtest.h>

TEST(KqrVec3fTest, ArithmeticAndCross) {
    KqrVec3f a(1, 2, 3), b(4, 5, 6);
    EXPECT_EQ(a + b, KqrVec3f(5, 7, 9));
    EXPECT_EQ(b - a, KqrVec3f(3, 3, 3));
    EXPECT_EQ(-a, KqrVec3f(-1, -2, -3));
    EXPECT_EQ(a * 2.0f, KqrVec3f(2, 4, 6));
    EXPECT_EQ(2.0f * a, KqrVec3f(2, 4, 6));
    EXPECT_FLOAT_EQ(a.dot(b), 32.0f);
    // Right-handed: x × y = z.
    EXPECT_EQ(KqrVec3f(1, 0, 0).cross(KqrVec3f(0, 1, 0)), KqrVec3f(0, 0, 1));
    KqrVec3f c = a;
    c += b;
    c -= a;
    // Adding b and taking a away leaves b, (4, 5, 6); half of it is (2, 2.5, 3).
    c *= 0.5f;
    EXPECT_EQ(c, KqrVec3f(2, 2.5f, 3));
    c.negate();
    EXPECT_EQ(c[0], -2.0f);
    EXPECT_EQ(c[2], -3.0f);
    EXPECT_NE(a, b);
}

TEST(KqrVec3fTest, NormalizeAnswersFormerLengthAndKeepsZero) {
    KqrVec3f v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.normalize(), 5.0f);
    // The tolerance is a squared distance, so 1e-12 allows an error of 1e-6.
    EXPECT_TRUE(v.equals(KqrVec3f(0.6f, 0, 0.8f), 1e-12f));
    KqrVec3f zero;
    EXPECT_EQ(zero.normalize(), 0.0f);
    EXPECT_EQ(zero, KqrVec3f(0, 0, 0));
}
