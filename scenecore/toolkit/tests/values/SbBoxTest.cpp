/*
 * Checks the float and short bounding boxes in two and three dimensions: growing, intersecting,
 * finding closest points, projecting onto a direction, transforming and classifying against clip
 * planes. Most cases use small boxes at the origin, so that results can be worked out by hand.
 * Empty boxes recur throughout, since they must stay empty or leave the other operand as it was.
 */
#include <scenecore/SbBox2f.h>
#include <scenecore/SbBox2s.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>

#include <gtest/gtest.h>

#include <cmath>

#include "ValueTestSupport.h"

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
    // Here x runs from 0 to 1, while y and z run from 5 down to 0. The box counts as not empty but
    // has no volume.
    EXPECT_FALSE(odd.isEmpty());
    EXPECT_FALSE(odd.hasVolume());

    SbBox2s s;
    // An empty box keeps its minimum at the largest short, so the first point added always
    // replaces it.
    EXPECT_EQ(s.getMin(), SbVec2s(32767, 32767));
    s.extendBy(SbVec2s(-3, 4));
    s.extendBy(SbVec2s(5, 8));
    short w, h;
    s.getSize(w, h);
    // From (-3, 4) to (5, 8) is 5 + 3 = 8 wide and 8 - 4 = 4 high, an aspect ratio of 2.
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_FLOAT_EQ(s.getAspectRatio(), 2.0f);

    SbBox2f f;
    EXPECT_TRUE(f.isEmpty());
    f.extendBy(SbBox2f(0, 0, 2, 1));
    EXPECT_TRUE(f.hasArea());
    EXPECT_FLOAT_EQ(f.getAspectRatio(), 2.0f);
}

TEST(SbBoxTest, ExtendingByAnEmptyBoxChangesNothing) {
    SbBox3f b3(0, 0, 0, 1, 1, 1);
    b3.extendBy(SbBox3f());
    EXPECT_EQ(b3.getMin(), SbVec3f(0, 0, 0));
    EXPECT_EQ(b3.getMax(), SbVec3f(1, 1, 1));
    SbBox3f empty3;
    empty3.extendBy(SbBox3f());
    EXPECT_TRUE(empty3.isEmpty());
    SbBox2f b2(0, 0, 1, 1);
    b2.extendBy(SbBox2f());
    EXPECT_EQ(b2.getMax(), SbVec2f(1, 1));
    EXPECT_EQ(b2.getMin(), SbVec2f(0, 0));
    SbBox2s s2(0, 0, 1, 1);
    s2.extendBy(SbBox2s());
    EXPECT_EQ(s2.getMin(), SbVec2s(0, 0));
    EXPECT_EQ(s2.getMax(), SbVec2s(1, 1));
}

TEST(SbBoxTest, IntersectionIncludesTouching) {
    SbBox3f a(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(a.intersect(SbVec3f(1, 1, 1)));
    EXPECT_FALSE(a.intersect(SbVec3f(1, 1, 1.001f)));
    EXPECT_TRUE(a.intersect(SbBox3f(1, 0, 0, 2, 1, 1)));
    EXPECT_FALSE(a.intersect(SbBox3f(1.01f, 0, 0, 2, 1, 1)));
    // A single shared corner is enough for two boxes to intersect.
    EXPECT_TRUE(SbBox2s(0, 0, 4, 4).intersect(SbBox2s(4, 4, 6, 6)));
    EXPECT_FALSE(SbBox2f(0, 0, 1, 1).intersect(SbVec2f(0.5f, 2)));
}

// Points outside are clamped on each axis; points inside move to the nearest face. (1.5, 1, 0.2)
// is 0.2 from z = 0 but 0.5 from x = 2, so only z changes. At the centre all faces are equally
// near, and the tie goes to +z, or to +x in two dimensions.
TEST(SbBoxTest, ClosestPoints) {
    SbBox3f b(0, 0, 0, 2, 2, 2);
    struct Case {
        const char* name;
        SbVec3f p, expect;
    } cases[] = {
        {"centre goes to +z face", SbVec3f(1, 1, 1), SbVec3f(1, 1, 2)},
        {"beyond +x", SbVec3f(5, 1, 1), SbVec3f(2, 1, 1)},
        {"beyond an edge", SbVec3f(3, 3, 1), SbVec3f(2, 2, 1)},
        {"below -y", SbVec3f(1, -4, 1), SbVec3f(1, 0, 1)},
        {"beyond a corner", SbVec3f(9, 9, 9), SbVec3f(2, 2, 2)},
        {"inside near -z", SbVec3f(1.5f, 1, 0.2f), SbVec3f(1.5f, 1, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(b.getClosestPoint(c.p), c.expect);
    }
    // An empty box has no closest point, so the query point comes back unchanged.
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
    // The direction's length does not matter: (2, 0, 0) still spans 0 to 1. Along (1, 1, 0) the
    // far corner lies at (1 + 1) / √2 = √2.
    b.getSpan(SbVec3f(2, 0, 0), lo, hi);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 1.0f);
    b.getSpan(SbVec3f(1, 1, 0), lo, hi);
    EXPECT_FLOAT_EQ(hi, std::sqrt(2.0f));

    SbBox3f r = b;
    r.transform(rotZ(kPi / 4));
    // The result is the upright box around the turned corners: (0, 1) goes to x = -0.707, (1, 0)
    // to x = 0.707 and (1, 1) to y = 1.414.
    expectBox(r, SbVec3f(-0.70710677f, 0, 0), SbVec3f(0.70710677f, 1.4142135f, 1), 1e-10f);

    SbBox3f empty;
    empty.transform(rotZ(1));
    EXPECT_TRUE(empty.isEmpty());
}

TEST(SbBoxTest, OutsideClassifiesPlanePairs) {
    struct Case {
        const char* name;
        SbBox3f box;
        SbBool outside;
        // Pairs of planes that still cut the box, one bit each; -1 means the value is not checked.
        int bitsAfter;
    } cases[] = {
        {"inside every pair", SbBox3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), FALSE, 0},
        {"outside", SbBox3f(2, 2, 2, 3, 3, 3), TRUE, -1},
        {"across the x pair", SbBox3f(0.5f, 0, 0, 1.5f, 0.5f, 0.5f), FALSE, 1},
        {"across all pairs", SbBox3f(-3, -3, -3, 3, 3, 3), FALSE, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three pairs start out as still to be tested. A pair's bit is cleared when the box
        // lies wholly between its planes, so the box across x alone leaves 1.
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
