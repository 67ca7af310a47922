/*
 * Checks KqrMatrix by what it does to points and directions that are multiplied as row vectors.
 * Under that convention a translation sits in row 3 and the left factor of a product acts first.
 * The expected points are worked out by hand, with tolerance where rotation or division rounds.
 */
#include <portmath/KqrMatrix.h>
#include <portmath/KqrRotation.h>

#include <gtest/gtest.h>

#include "ExpectNear.h"

namespace {

KqrVec3f point(const KqrMatrix& m, const KqrVec3f& p) {
    KqrVec3f out;
    m.multVecMatrix(p, out);
    return out;
}

}  // namespace

TEST(KqrMatrixTest, RowVectorConvention) {
    KqrMatrix t;
    t.setTranslate({1, 2, 3});
    EXPECT_EQ(t[3][0], 1.0f);
    expectNear(point(t, {1, 1, 1}), {2, 3, 4});
    KqrVec3f dir;
    // A direction skips the translation row, so the same matrix leaves it unchanged.
    t.multDirMatrix({1, 1, 1}, dir);
    expectNear(dir, {1, 1, 1});

    KqrMatrix s;
    s.setScale({2, 3, 4});
    // s × t scales first, then translates.
    expectNear(point(s * t, {1, 1, 1}), {3, 5, 7});
    KqrMatrix m = s;
    m.multRight(t);
    EXPECT_EQ(m, s * t);
    m = s;
    // The order matters: t × s takes (1, 1, 1) to (2, 3, 4) and then to (4, 9, 16), not to (3, 5,
    // 7).
    m.multLeft(t);
    EXPECT_EQ(m, t * s);
    EXPECT_EQ(t.transpose()[0][3], 1.0f);
}

TEST(KqrMatrixTest, PerspectiveDivision) {
    // The last column makes w = -z. For (2, 4, -2) w is 2, and dividing by it gives (1, 2, -1).
    KqrMatrix p(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 0);
    expectNear(point(p, {2, 4, -2}), {1, 2, -1});
}

TEST(KqrMatrixTest, InverseAndSingular) {
    KqrMatrix m;
    m.setTransform({1, 2, 3}, KqrRotation(KqrVec3f(1, 1, 0), 0.8f), {2, 0.5f, 3},
                   KqrRotation(KqrVec3f(0, 0, 1), 0.3f), {0.5f, 0, -1});
    EXPECT_TRUE((m * m.inverse()).equals(KqrMatrix(), 1e-5f));
    KqrMatrix zero;
    // A zero scale cannot be undone; inverse() answers the identity for it.
    zero.setScale(0.0f);
    EXPECT_EQ(zero.inverse(), KqrMatrix());
}

TEST(KqrMatrixTest, TransformOfVrmlNode) {
    // Scale about the centre, rotate about it, then translate.
    KqrMatrix m;
    m.setTransform({10, 0, 0}, KqrRotation(KqrVec3f(0, 0, 1), 1.5707963f), {2, 1, 1}, KqrRotation(),
                   {1, 0, 0});
    // (2, 0, 0): centred (1, 0, 0), scaled (2, 0, 0), turned (0, 2, 0), back (1, 2, 0), moved.
    expectNear(point(m, {2, 0, 0}), {11, 2, 0});
    // With a scale orientation of 90° about z the x scale acts along y.
    m.setTransform({0, 0, 0}, KqrRotation(), {2, 1, 1}, KqrRotation(KqrVec3f(0, 0, 1), 1.5707963f),
                   {0, 0, 0});
    expectNear(point(m, {1, 1, 0}), {1, 2, 0});
}
