/*
 * Checks rotations built from vector pairs, axis and angle, and matrices, and their composition
 * and interpolation. The cases concentrate on spots where a formula loses its footing, such as
 * opposite vectors, half turns and the identity.
 */
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>

#include <gtest/gtest.h>

#include <cmath>

#include "ValueTestSupport.h"

TEST(SbRotationTest, HalfTurnsBetweenOppositeVectors) {
    SbRotation a(SbVec3f(0, 0, 1), SbVec3f(0, 0, -1));
    // Opposite vectors have a zero cross product, so an axis has to be picked: Y for vectors along
    // Z, and Z for vectors along X.
    EXPECT_TRUE(sameRotation(a, SbRotation(0, 1, 0, 0)));
    SbRotation b(SbVec3f(1, 0, 0), SbVec3f(-1, 0, 0));
    EXPECT_TRUE(sameRotation(b, SbRotation(0, 0, 1, 0)));
    EXPECT_TRUE(SbRotation(SbVec3f(2, 0, 0), SbVec3f(3, 0, 0)) == SbRotation::identity());
    // A rotation keeps the length, so the result has the direction of the second vector but the
    // first one's length, √14 instead of √10.
    EXPECT_TRUE(apply(SbRotation(SbVec3f(1, 2, 3), SbVec3f(-3, 1, 0)), SbVec3f(1, 2, 3))
                    .equals(SbVec3f(-3, 1, 0) * (std::sqrt(14.0f) / std::sqrt(10.0f)), 1e-8f));
}

TEST(SbRotationTest, AxisAngleAndMatrixRoundTrips) {
    SbVec3f axis;
    float angle = 5;
    SbRotation::identity().getValue(axis, angle);
    // The identity has no axis of its own and reports +Z; the 5 put in beforehand shows that the
    // angle is really written.
    EXPECT_EQ(axis, SbVec3f(0, 0, 1));
    EXPECT_EQ(angle, 0.0f);

    struct Case {
        SbVec3f axis;
        float angle;
    } cases[] = {{SbVec3f(0, 0, 1), 0},           {SbVec3f(0, 0, 1), kPi},
                 {SbVec3f(1, 0, 0), kPi},         {SbVec3f(0, 1, 0), kPi},
                 {SbVec3f(1, 1, 1), kPi},         {SbVec3f(1, 2, -1), 0.3f},
                 {SbVec3f(-1, 0.5f, 0.2f), 2.5f}, {SbVec3f(0, 0, 1), kPi / 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis[0] << " " << c.axis[1] << " "
                                        << c.axis[2] << ", angle " << c.angle);
        SbRotation r(c.axis, c.angle);
        SbMatrix m;
        r.getValue(m);
        // For a half turn the matrix trace is -1 and the quaternion's w is 0, so the conversion
        // can't divide by w. Half turns about each axis and the diagonal cover this.
        SbRotation back(m);
        EXPECT_TRUE(sameRotation(back, r, 1e-10f));
    }

    SbRotation r(SbVec3f(0, 2, 0), 1.0f);
    r.getValue(axis, angle);
    EXPECT_TRUE(axis.equals(SbVec3f(0, 1, 0), 1e-12f));
    EXPECT_NEAR(angle, 1.0f, 1e-5f);
    r.scaleAngle(0.5f);
    r.getValue(axis, angle);
    EXPECT_NEAR(angle, 0.5f, 1e-5f);
}

TEST(SbRotationTest, CompositionOrderAndVectors) {
    SbRotation z(SbVec3f(0, 0, 1), kPi / 2), x(SbVec3f(1, 0, 0), kPi / 2);
    EXPECT_TRUE(apply(z, SbVec3f(1, 0, 0)).equals(SbVec3f(0, 1, 0), 1e-12f));
    // The left factor acts first: z takes +X to +Y, then x takes +Y to +Z.
    EXPECT_TRUE(apply(z * x, SbVec3f(1, 0, 0)).equals(SbVec3f(0, 0, 1), 1e-12f));
    SbRotation zx = z;
    zx *= x;
    EXPECT_TRUE(zx.equals(z * x, 1e-12f));
    EXPECT_TRUE((z * z.inverse()).equals(SbRotation::identity(), 1e-12f));
}

TEST(SbRotationTest, SlerpEnds) {
    SbRotation r0(SbVec3f(0, 0, 1), 0.2f), r1(SbVec3f(1, 0, 0), 2.0f);
    EXPECT_TRUE(SbRotation::slerp(r0, r1, 0).equals(r0, 1e-12f));
    EXPECT_TRUE(SbRotation::slerp(r0, r1, 1).equals(r1, 1e-12f));
    // With a negative dot product the far end is -r1.
    SbRotation far(SbVec3f(0, 1, 0), 5.5f);
    // At 5.5 radians w is cos(2.75), about -0.92, so the dot product with the identity is
    // negative. Both signs mean the same rotation, which is why the raw components are compared.
    SbRotation end = SbRotation::slerp(SbRotation::identity(), far, 1);
    const float* e = end.getValue();
    const float* f = far.getValue();
    EXPECT_NEAR(e[3], -f[3], 1e-6f);
    EXPECT_NEAR(e[1], -f[1], 1e-6f);
    SbRotation mid =
        SbRotation::slerp(SbRotation::identity(), SbRotation(SbVec3f(0, 0, 1), 1), 0.5f);
    EXPECT_TRUE(sameRotation(mid, SbRotation(SbVec3f(0, 0, 1), 0.5f), 1e-10f));
}
