/*
 * Checks KqrVec2f arithmetic exactly, and normalize() on a 3-4-5 triangle and on the zero vector.
 */
#include <portmath/KqrVec2f.h>

#include <gtest/gtest.h>

TEST(KqrVec2fTest, ArithmeticAndNormalize) {
    KqrVec2f a(1, 2);
    EXPECT_EQ(a + KqrVec2f(1, 1), KqrVec2f(2, 3));
    EXPECT_EQ(a - KqrVec2f(1, 1), KqrVec2f(0, 1));
    EXPECT_EQ(a * 3.0f, KqrVec2f(3, 6));
    float v[2] = {3, 4};
    a.setValue(v);
    EXPECT_FLOAT_EQ(a.normalize(), 5.0f);
    EXPECT_FLOAT_EQ(a.length(), 1.0f);
    KqrVec2f zero;
    EXPECT_EQ(zero.normalize(), 0.0f);
}
