/*
 * Checks KqrRotation as axis and angle, as quaternion and as matrix, mostly by turning vectors and
 * comparing the results. The forms must agree on the same turn, products apply their left operand
 * first, and equals() compares turns rather than stored numbers. Angles are in radians, and a
 * positive one turns x towards y about z.
 */
#include <portmath/KqrMatrix.h>
#include <portmath/KqrRotation.h>

#include <gtest/gtest.h>

#include "ExpectNear.h"

#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707963f;

KqrVec3f turned(const KqrRotation& r, const KqrVec3f& v) {
    KqrVec3f out;
    r.multVec(v, out);
    return out;
}

}  // namespace

TEST(KqrRotationTest, StoresAxisAndAngleAsWritten) {
    KqrRotation r;
    r.x = 0;
    r.y = 0;
    // Neither a short axis nor a zero angle may be normalised away: the fields have to read back
    // exactly as they were set.
    r.z = 0.1f;
    r.angle = 0;
    float v[4];
    r.getValue(v);
    EXPECT_EQ(v[2], 0.1f);
    EXPECT_EQ(v[3], 0.0f);
    // An unnormalised axis turns like its unit form.
    KqrRotation long_axis(0, 0, 10, kHalfPi);
    expectNear(turned(long_axis, {1, 0, 0}), {0, 1, 0});
}

TEST(KqrRotationTest, QuaternionReadOutGivesViewDirection) {
    // A quaternion holds half the angle: for 90° about y that is sin 45° = 0.7071 in y and cos 45°
    // = 0.7071 in w, which comes last.
    KqrRotation r(KqrVec3f(0, 1, 0), kHalfPi);
    float q[4];
    r.getQuaternion(q);
    EXPECT_NEAR(q[0], 0, 1e-6f);
    EXPECT_NEAR(q[1], std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(q[2], 0, 1e-6f);
    EXPECT_NEAR(q[3], std::sqrt(0.5f), 1e-6f);
    // (0, 0, -1) turned by the rotation, written through the quaternion.
    float x = q[0], y = q[1], z = q[2], w = q[3];
    // With y = w = 0.7071 and x = z = 0 this is (-2 * 0.5, 0, -1 + 2 * 0.5) = (-1, 0, 0).
    KqrVec3f dir(-2 * (x * z + y * w), -2 * (y * z - x * w), -1 + 2 * (x * x + y * y));
    expectNear(dir, turned(r, {0, 0, -1}));
    expectNear(dir, {-1, 0, 0});
}

TEST(KqrRotationTest, ProductTurnsByLeftOperandFirst) {
    KqrRotation a(KqrVec3f(0, 0, 1), kHalfPi);  // x -> y
    KqrRotation b(KqrVec3f(1, 0, 0), kHalfPi);  // y -> z
    expectNear(turned(a * b, {1, 0, 0}), {0, 0, 1});
    // In the other order b leaves the x axis where it is, and a then takes it to y.
    expectNear(turned(b * a, {1, 0, 0}), {0, 1, 0});
    KqrRotation c = a;
    c *= b;
    EXPECT_TRUE(c.equals(a * b, 1e-6f));
    expectNear(turned(a * a.inverse(), {0.3f, 0.4f, 0.5f}), {0.3f, 0.4f, 0.5f});
}

TEST(KqrRotationTest, ShortestRotationBetweenDirections) {
    struct Case {
        KqrVec3f from, to;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0.6f, 0, -0.8f}},
        {{1, 0, 0}, {1, 0, 0}},
        {{0, 1, 0}, {0, -1, 0}},  // opposite
    };
    for (const Case& c : cases) {
        KqrRotation r;
        // Opposite directions have no single shortest axis, so the test compares only where the
        // vector ends up, not the axis chosen.
        r.setValue(c.from, c.to);
        expectNear(turned(r, c.from), c.to);
    }
    // The second vector has length 2: only directions count, and the angle is still 90°.
    KqrRotation r({1, 0, 0}, {0, 2, 0});
    EXPECT_NEAR(r.angle, kHalfPi, 1e-6f);
}

TEST(KqrRotationTest, MatrixRoundTripAndSlerp) {
    KqrRotation r(KqrVec3f(1, 2, 3), 0.7f);
    KqrMatrix m;
    r.getValue(m);
    KqrVec3f p(0.2f, -1, 3), viaMatrix;
    m.multDirMatrix(p, viaMatrix);
    expectNear(viaMatrix, turned(r, p));
    KqrRotation back;
    back.setValue(m);
    EXPECT_TRUE(back.equals(r, 1e-5f));
    // A scaled matrix keeps its rotation.
    KqrMatrix scaled;
    // The scale stretches the rows of the matrix to length 3, which must not leak into the angle
    // read back.
    scaled.setScale(3.0f);
    back.setValue(scaled * m);
    EXPECT_TRUE(back.equals(r, 1e-5f));

    KqrRotation a, b(KqrVec3f(0, 1, 0), 2.0f);
    EXPECT_TRUE(KqrRotation::slerp(a, b, 0).equals(a, 1e-6f));
    EXPECT_TRUE(KqrRotation::slerp(a, b, 1).equals(b, 1e-6f));
    // Halfway between no turn and 2 radians about y is 1 radian about y.
    EXPECT_TRUE(KqrRotation::slerp(a, b, 0.5f).equals(KqrRotation(KqrVec3f(0, 1, 0), 1.0f), 1e-6f));
    // q and -q are the same turn.
    EXPECT_TRUE(KqrRotation(0, 1, 0, 1.0f).equals(KqrRotation(0, -1, 0, -1.0f), 1e-6f));
    // The angles differ by a full turn, which flips the sign of the quaternion but leaves the
    // rotation the same.
    EXPECT_TRUE(
        KqrRotation(0, 1, 0, 1.0f).equals(KqrRotation(0, 1, 0, 1.0f - 2 * 3.14159265f), 1e-6f));
}
