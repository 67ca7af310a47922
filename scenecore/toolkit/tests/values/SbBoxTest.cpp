#include <scenecore/SbBox2f.h>
#include <scenecore/SbBox2s.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbXfBox3f.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kPi = 3.14159265f;

SbMatrix rotZ(float angle) {
    SbMatrix m;
    m.setRotate(SbRotation(SbVec3f(0, 0, 1), angle));
    return m;
}

void expectBox(const SbBox3f& b, const SbVec3f& min, const SbVec3f& max, float tol = 1e-8f) {
    EXPECT_TRUE(b.getMin().equals(min, tol))
        << b.getMin()[0] << " " << b.getMin()[1] << " " << b.getMin()[2];
    EXPECT_TRUE(b.getMax().equals(max, tol))
        << b.getMax()[0] << " " << b.getMax()[1] << " " << b.getMax()[2];
}

}  // namespace

TEST(SbBoxTest, EmptyAndDegenerateBoxes) {
    SbBox3f b;
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(b.getVolume(), 0.0f);
    b.extendBy(SbVec3f(1, 2, 3));
    EXPECT_FALSE(b.isEmpty());
    EXPECT_FALSE(b.hasVolume());
    EXPECT_EQ(b.getMin(), SbVec3f(1, 2, 3));
    EXPECT_EQ(b.getMax(), SbVec3f(1, 2, 3));

    // Only x decides emptiness; the corners are stored as given.
    SbBox3f odd(0, 5, 5, 1, 0, 0);
    EXPECT_FALSE(odd.isEmpty());
    EXPECT_FALSE(odd.hasVolume());

    SbBox2s s;
    EXPECT_EQ(s.getMin(), SbVec2s(32767, 32767));
    s.extendBy(SbVec2s(-3, 4));
    s.extendBy(SbVec2s(5, 8));
    short w, h;
    s.getSize(w, h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_FLOAT_EQ(s.getAspectRatio(), 2.0f);

    SbBox2f f;
    EXPECT_TRUE(f.isEmpty());
    f.extendBy(SbBox2f(0, 0, 2, 1));
    EXPECT_TRUE(f.hasArea());
    EXPECT_FLOAT_EQ(f.getAspectRatio(), 2.0f);
}

TEST(SbBoxTest, IntersectionIncludesTouching) {
    SbBox3f a(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(a.intersect(SbVec3f(1, 1, 1)));
    EXPECT_FALSE(a.intersect(SbVec3f(1, 1, 1.001f)));
    EXPECT_TRUE(a.intersect(SbBox3f(1, 0, 0, 2, 1, 1)));
    EXPECT_FALSE(a.intersect(SbBox3f(1.01f, 0, 0, 2, 1, 1)));
    EXPECT_TRUE(SbBox2s(0, 0, 4, 4).intersect(SbBox2s(4, 4, 6, 6)));
    EXPECT_FALSE(SbBox2f(0, 0, 1, 1).intersect(SbVec2f(0.5f, 2)));
}

TEST(SbBoxTest, ClosestPoints) {
    SbBox3f b(0, 0, 0, 2, 2, 2);
    struct Case {
        SbVec3f p, expect;
    } cases[] = {
        {SbVec3f(1, 1, 1), SbVec3f(1, 1, 2)}, {SbVec3f(5, 1, 1), SbVec3f(2, 1, 1)},
        {SbVec3f(3, 3, 1), SbVec3f(2, 2, 1)}, {SbVec3f(1, -4, 1), SbVec3f(1, 0, 1)},
        {SbVec3f(9, 9, 9), SbVec3f(2, 2, 2)}, {SbVec3f(1.5f, 1, 0.2f), SbVec3f(1.5f, 1, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(b.getClosestPoint(c.p), c.expect);
    EXPECT_EQ(SbBox3f().getClosestPoint(SbVec3f(4, 5, 6)), SbVec3f(4, 5, 6));

    SbBox2f f(0, 0, 2, 2);
    EXPECT_EQ(f.getClosestPoint(SbVec2f(1, 1)), SbVec2f(2, 1));
    EXPECT_EQ(f.getClosestPoint(SbVec2f(1, 5)), SbVec2f(1, 2));
    EXPECT_EQ(f.getClosestPoint(SbVec2f(-3, 1.5f)), SbVec2f(0, 1.5f));
    EXPECT_EQ(f.getClosestPoint(SbVec2f(3, 3)), SbVec2f(2, 2));
    EXPECT_EQ(SbBox2f(1, 0, 1, 2).getClosestPoint(SbVec2f(5, 1.5f)), SbVec2f(1, 1.5f));
}

TEST(SbBoxTest, SpanAndTransform) {
    SbBox3f b(0, 0, 0, 1, 1, 1);
    float lo, hi;
    b.getSpan(SbVec3f(2, 0, 0), lo, hi);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 1.0f);
    b.getSpan(SbVec3f(1, 1, 0), lo, hi);
    EXPECT_FLOAT_EQ(hi, std::sqrt(2.0f));

    SbBox3f r = b;
    r.transform(rotZ(kPi / 4));
    expectBox(r, SbVec3f(-0.70710677f, 0, 0), SbVec3f(0.70710677f, 1.4142135f, 1), 1e-10f);

    SbBox3f empty;
    empty.transform(rotZ(1));
    EXPECT_TRUE(empty.isEmpty());
}

TEST(SbBoxTest, OutsideClassifiesPlanePairs) {
    struct Case {
        SbBox3f box;
        SbBool outside;
        int bitsAfter;
    } cases[] = {
        {SbBox3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), FALSE, 0},
        {SbBox3f(2, 2, 2, 3, 3, 3), TRUE, -1},
        {SbBox3f(0.5f, 0, 0, 1.5f, 0.5f, 0.5f), FALSE, 1},
        {SbBox3f(-3, -3, -3, 3, 3, 3), FALSE, 7},
    };
    for (const auto& c : cases) {
        int bits = 7;
        EXPECT_EQ(c.box.outside(SbMatrix::identity(), bits), c.outside);
        if (c.bitsAfter >= 0) {
            EXPECT_EQ(bits, c.bitsAfter);
        }
    }
    // Everything behind the eye (negative weight) is outside.
    SbMatrix flip = SbMatrix::identity();
    flip[3][3] = -1;
    int bits = 7;
    EXPECT_TRUE(SbBox3f(0, 0, 0, 0.1f, 0.1f, 0.1f).outside(flip, bits));
}

TEST(SbXfBoxTest, SingularTransformFallsBackToWorldBox) {
    SbXfBox3f x(SbVec3f(0, 0, 0), SbVec3f(1, 1, 1));
    SbMatrix flat;
    flat.setScale(SbVec3f(2, 0, 1));
    x.setTransform(flat);
    EXPECT_EQ(x.getInverse()[0][0], 3.4028235e38f);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (i || j) {
                EXPECT_EQ(x.getInverse()[i][j], 0.0f);
            }

    EXPECT_TRUE(x.intersect(SbVec3f(1.5f, 0, 0.5f)));
    x.extendBy(SbVec3f(3, 1, 1));
    EXPECT_EQ(x.getTransform(), SbMatrix::identity());
    SbVec3f min, max;
    x.getBounds(min, max);
    EXPECT_EQ(min, SbVec3f(0, 0, 0));
    EXPECT_EQ(max, SbVec3f(3, 1, 1));
}

TEST(SbXfBoxTest, ExtendKeepsOwnSpaceOnEqualVolumes) {
    SbXfBox3f a(SbVec3f(0, 0, 0), SbVec3f(1, 1, 1));
    SbXfBox3f b(SbVec3f(0, 0, 0), SbVec3f(1, 1, 1));
    b.setTransform(rotZ(kPi / 4));
    a.extendBy(b);
    EXPECT_EQ(a.getTransform(), SbMatrix::identity());
    SbVec3f min, max;
    a.getBounds(min, max);
    EXPECT_TRUE(min.equals(SbVec3f(-0.70710677f, 0, 0), 1e-10f));
    EXPECT_TRUE(max.equals(SbVec3f(1, 1.4142135f, 1), 1e-10f));
    EXPECT_NEAR(a.getVolume(), 2.4142135f, 1e-5f);
}

TEST(SbXfBoxTest, ExtendPicksTheTighterSpace) {
    // A small box extends a big rotated one: the big box's own space is tighter.
    SbXfBox3f big(SbVec3f(0, 0, 0), SbVec3f(10, 10, 10));
    big.setTransform(rotZ(kPi / 4));
    // Around the big box's centre, which lies at (0, 7.07, 5) in the world.
    SbXfBox3f small(SbVec3f(-0.5f, 6.57f, 4.5f), SbVec3f(0.5f, 7.57f, 5.5f));
    small.extendBy(big);
    EXPECT_EQ(small.getTransform(), big.getTransform());
    EXPECT_NEAR(small.getVolume(), 1000.0f, 1e-2f);
}

TEST(SbXfBoxTest, MirroredSpaceDoesNotWinWithALargerBox) {
    // A mirroring transform has a negative signed volume; the choice of space
    // still goes to the smaller box.
    SbXfBox3f big(SbVec3f(0, 0, 0), SbVec3f(10, 10, 10));
    SbMatrix mirror;
    mirror.setScale(SbVec3f(-1, 1, 1));
    // Placed around (5, 5, 5), inside the big box.
    SbXfBox3f small(SbVec3f(-7.57f, -0.5f, 4.5f), SbVec3f(-6.57f, 0.5f, 5.5f));
    small.setTransform(mirror * rotZ(kPi / 4));
    EXPECT_LT(small.getVolume(), 0.0f);
    big.extendBy(small);
    EXPECT_EQ(big.getTransform(), SbMatrix::identity());
    EXPECT_NEAR(big.getVolume(), 1000.0f, 1e-2f);
}

TEST(SbXfBoxTest, ProjectCentreAndEmptyCases) {
    SbXfBox3f x(SbVec3f(0, 0, 0), SbVec3f(2, 2, 2));
    SbMatrix t;
    t.setTranslate(SbVec3f(5, 0, 0));
    x.transform(t);
    EXPECT_EQ(x.getCenter(), SbVec3f(6, 1, 1));
    expectBox(x.project(), SbVec3f(5, 0, 0), SbVec3f(7, 2, 2));
    EXPECT_TRUE(x.intersect(SbVec3f(6.5f, 1, 1)));
    EXPECT_FALSE(x.intersect(SbVec3f(1, 1, 1)));

    SbXfBox3f e;
    e.extendBy(SbXfBox3f());
    EXPECT_TRUE(e.isEmpty());
    e.extendBy(x);
    EXPECT_EQ(e.getTransform(), x.getTransform());
    EXPECT_TRUE(e == x);
    x.extendBy(SbBox3f());
    EXPECT_TRUE(e == x);
}
