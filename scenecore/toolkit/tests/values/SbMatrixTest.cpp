/*
 * Checks matrix products, determinants, inverses, transform building and splitting, and vector
 * multiplication against values worked out by hand. Points are row vectors, so the left factor of
 * a product acts first and a translation sits in the bottom row; the expected values rest on that
 * order. Results that survive rounding are compared exactly, the others within a tolerance. Where
 * a matrix can be split in more than one way, the test rebuilds it from the parts and compares the
 * result.
 */
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ValueTestSupport.h"

TEST(SbMatrixTest, IdentityProductsAreExact) {
    SbMatrix m(1.1f, 2, 3, 0, 4, 5.5f, 6, 0, 7, 8, 9.25f, 0, 1, 2, 3, 1);
    SbMatrix a = m;
    a.multRight(SbMatrix::identity());
    // Comparing bytes is stricter than ==, which would let a zero change its sign unnoticed.
    EXPECT_EQ(std::memcmp(&a, &m, sizeof m), 0);
    a.multLeft(SbMatrix::identity());
    EXPECT_EQ(std::memcmp(&a, &m, sizeof m), 0);
    SbMatrix id = SbMatrix::identity();
    id.multRight(m);
    EXPECT_EQ(id, m);
    id = SbMatrix::identity();
    id *= m;
    EXPECT_EQ(id, m);
}

TEST(SbMatrixTest, ProductsComposeLeftToRight) {
    SbMatrix scale;
    scale.setScale(2.0f);
    SbMatrix m = scale * translate(1, 0, 0);
    // The scale acts first: (1, 1, 1) becomes (2, 2, 2), then the shift gives (3, 2, 2). With
    // multLeft below the shift comes first: (2, 1, 1), then (4, 2, 2).
    EXPECT_EQ(apply(m, SbVec3f(1, 1, 1)), SbVec3f(3, 2, 2));
    SbMatrix n = scale;
    n.multLeft(translate(1, 0, 0));
    EXPECT_EQ(apply(n, SbVec3f(1, 1, 1)), SbVec3f(4, 2, 2));
}

TEST(SbMatrixTest, Determinants) {
    SbMatrix perm(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
    // The rows are the identity's rows moved round in a cycle of four, which takes three swaps, so
    // the sign is negative.
    EXPECT_EQ(perm.det4(), -1.0f);
    SbMatrix affine(2, 1, 0, 0, 0, 3, 1, 0, 1, 0, 4, 0, 5, 6, 7, 2);
    // The last column is (0, 0, 0, 2), so the full determinant is 2 times the upper 3x3 one: 2 *
    // (12 - 0) - 1 * (0 - 1) = 25, hence 50.
    EXPECT_FLOAT_EQ(affine.det4(), 2.0f * affine.det3());
    EXPECT_FLOAT_EQ(affine.det3(), 25.0f);
}

TEST(SbMatrixTest, InverseOfAffineProjectiveAndSingularMatrices) {
    EXPECT_EQ(translate(1, 2, 3).inverse(), translate(-1, -2, -3));

    SbMatrix m;
    m.setTransform(SbVec3f(1, 2, 3), SbRotation(SbVec3f(1, 1, 0), 0.7f), SbVec3f(2, 3, 0.5f));
    EXPECT_TRUE((m * m.inverse()).equals(SbMatrix::identity(), 1e-5f));

    // A projective matrix goes through the LU path.
    SbMatrix p(1, 0, 0, 0.5f, 0, 2, 0, 0, 0, 0, 1, -1, 3, 0, 1, 0);
    // The bottom right element is 0 but the determinant is -1, so an inverse exists even though
    // that element can't serve as a divisor.
    EXPECT_TRUE((p * p.inverse()).equals(SbMatrix::identity(), 1e-5f));

    // Singular matrices finish with finite values, without dividing by zero.
    SbMatrix zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    SbMatrix z = zero.inverse();
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) EXPECT_TRUE(std::isfinite(z[i][j]));
    SbMatrix flat;
    // Unlike the zero matrix, this one is affine with a single flattened axis, so singularity is
    // tried on both kinds of input.
    flat.setScale(SbVec3f(1, 0, 1));
    SbMatrix f = flat.inverse();
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) EXPECT_TRUE(std::isfinite(f[i][j]));
}

TEST(SbMatrixTest, SetAndGetTransformRoundTrip) {
    SbMatrix m;
    SbRotation quarterZ(SbVec3f(0, 0, 1), kPi / 2);
    m.setTransform(SbVec3f(1, 0, 0), quarterZ, SbVec3f(2, 2, 2));
    // Scale, rotation, translation in that order: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0),
    // then (1, 2, 0).
    EXPECT_TRUE(apply(m, SbVec3f(1, 0, 0)).equals(SbVec3f(1, 2, 0), 1e-10f));

    SbVec3f t, s;
    SbRotation r, so;
    m.getTransform(t, r, s, so);
    EXPECT_TRUE(t.equals(SbVec3f(1, 0, 0), 1e-10f));
    EXPECT_TRUE(s.equals(SbVec3f(2, 2, 2), 1e-10f));
    EXPECT_TRUE(sameRotation(r, quarterZ, 1e-10f));
}

TEST(SbMatrixTest, TransformWithCentreAndScaleOrientation) {
    SbVec3f t(1, -2, 0.5f), s(1, 2, 3), c(0.5f, 0.25f, -1);
    SbRotation r(SbVec3f(0.3f, 1, 0.2f), 0.9f), so(SbVec3f(1, 0, 0), 0.4f);
    SbMatrix m;
    m.setTransform(t, r, s, so, c);

    // p·T(-c)·SO⁻¹·S·SO·R·T(c)·T(t), built by hand.
    SbMatrix soM, soInv, sM, rM;
    soM.setRotate(so);
    soInv.setRotate(so.inverse());
    sM.setScale(s);
    rM.setRotate(r);
    SbMatrix expected = translate(-c[0], -c[1], -c[2]) * soInv * sM * soM * rM *
                        translate(c[0], c[1], c[2]) * translate(t[0], t[1], t[2]);
    EXPECT_TRUE(m.equals(expected, 1e-5f));

    SbVec3f t2, s2;
    SbRotation r2, so2;
    // The centre isn't stored in the matrix, so the same c has to be passed when splitting and
    // when rebuilding.
    m.getTransform(t2, r2, s2, so2, c);
    SbMatrix again;
    again.setTransform(t2, r2, s2, so2, c);
    EXPECT_TRUE(again.equals(m, 1e-4f));
    EXPECT_TRUE(t2.equals(t, 1e-8f));
}

TEST(SbMatrixTest, FactorRejectsZeroScale) {
    SbMatrix m;
    m.setTransform(SbVec3f(4, 5, 6), SbRotation::identity(), SbVec3f(1, 0, 1));
    SbMatrix r, u, proj;
    SbVec3f s(7, 7, 7), t;
    // The translation is still written on failure. The scale isn't: s passes through this call and
    // getTransform below, and must still hold its sevens afterwards.
    EXPECT_FALSE(m.factor(r, s, u, t, proj));
    EXPECT_EQ(t, SbVec3f(4, 5, 6));

    // getTransform keeps the caller's scale and gives identity rotations.
    SbRotation rot(SbVec3f(1, 0, 0), 1), so(SbVec3f(0, 1, 0), 1);
    m.getTransform(t, rot, s, so);
    EXPECT_EQ(s, SbVec3f(7, 7, 7));
    EXPECT_EQ(rot, SbRotation::identity());
    EXPECT_EQ(so, SbRotation::identity());
}

TEST(SbMatrixTest, DirectionsLinesAndColumnVectors) {
    SbMatrix m;
    m.setTransform(SbVec3f(5, 0, 0), SbRotation(SbVec3f(0, 0, 1), kPi / 2), SbVec3f(3, 3, 3));
    SbVec3f d;
    // A direction takes the scale and the quarter turn but not the shift of 5.
    m.multDirMatrix(SbVec3f(1, 0, 0), d);
    EXPECT_TRUE(d.equals(SbVec3f(0, 3, 0), 1e-10f));

    SbLine line(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)), out;
    m.multLineMatrix(line, out);
    EXPECT_TRUE(out.getPosition().equals(SbVec3f(5, 0, 0), 1e-10f));
    // The direction comes back with unit length although the matrix scales by 3.
    EXPECT_TRUE(out.getDirection().equals(SbVec3f(0, 1, 0), 1e-10f));

    SbVec3f cv;
    // Multiplying the transpose by a column vector equals multiplying the row vector by the matrix
    // itself.
    m.transpose().multMatrixVec(SbVec3f(1, 0, 0), cv);
    EXPECT_TRUE(cv.equals(apply(m, SbVec3f(1, 0, 0)), 1e-10f));
}

TEST(SbMatrixTest, PrintsRowsWithTabs) {
    char buf[512] = {};
    FILE* f = fmemopen(buf, sizeof buf, "w");
    ASSERT_NE(f, nullptr);
    translate(1, 2, 3).print(f);
    // Closing flushes the stream, so the buffer must not be read before this.
    fclose(f);
    EXPECT_STREQ(buf,
                 "         1\t         0\t         0\t         0\n"
                 "         0\t         1\t         0\t         0\n"
                 "         0\t         0\t         1\t         0\n"
                 "         1\t         2\t         3\t         1\n");
}
