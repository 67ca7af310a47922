/*
 * Checks boxes that carry their own transform: extending by points and other boxes, projecting to
 * world axes, and the empty and singular cases. When two boxes are joined, the result may be held
 * in the space of either, and the tests compare transforms and volumes to see which was chosen.
 */
#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbXfBox3f.h>

#include <gtest/gtest.h>

#include "ValueTestSupport.h"

TEST(SbXfBox3fTest, SingularTransformFallsBackToWorldBox) {
    SbXfBox3f x(SbVec3f(0, 0, 0), SbVec3f(1, 1, 1));
    SbMatrix flat;
    flat.setScale(SbVec3f(2, 0, 1));
    x.setTransform(flat);
    // A scale of zero has no inverse, so this value in the first element, with zeros elsewhere,
    // marks the matrix as singular.
    EXPECT_EQ(x.getInverse()[0][0], 3.4028235e38f);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (i || j) {
                EXPECT_EQ(x.getInverse()[i][j], 0.0f);
            }

    EXPECT_TRUE(x.intersect(SbVec3f(1.5f, 0, 0.5f)));
    x.extendBy(SbVec3f(3, 1, 1));
    // The flattened box spans (0, 0, 0) to (2, 0, 1) in the world. That world box is extended, and
    // the transform is given up.
    EXPECT_EQ(x.getTransform(), SbMatrix::identity());
    SbVec3f min, max;
    x.getBounds(min, max);
    EXPECT_EQ(min, SbVec3f(0, 0, 0));
    EXPECT_EQ(max, SbVec3f(3, 1, 1));
}

TEST(SbXfBox3fTest, ExtendKeepsOwnSpaceOnEqualVolumes) {
    SbXfBox3f a(SbVec3f(0, 0, 0), SbVec3f(1, 1, 1));
    SbXfBox3f b(SbVec3f(0, 0, 0), SbVec3f(1, 1, 1));
    b.setTransform(rotZ(kPi / 4));
    a.extendBy(b);
    EXPECT_EQ(a.getTransform(), SbMatrix::identity());
    SbVec3f min, max;
    a.getBounds(min, max);
    EXPECT_TRUE(min.equals(SbVec3f(-0.70710677f, 0, 0), 1e-10f));
    EXPECT_TRUE(max.equals(SbVec3f(1, 1.4142135f, 1), 1e-10f));
    // The turned unit square spans -0.707 to 1.414 in its height and width directions, so the
    // union is 1.707 * 1.414 * 1. Either space gives this volume, and the tie keeps the box's own.
    EXPECT_NEAR(a.getVolume(), 2.4142135f, 1e-5f);
}

TEST(SbXfBox3fTest, ExtendPicksTheTighterSpace) {
    // A small box extends a big rotated one: the big box's own space is tighter.
    SbXfBox3f big(SbVec3f(0, 0, 0), SbVec3f(10, 10, 10));
    big.setTransform(rotZ(kPi / 4));
    // Around the big box's centre, which lies at (0, 7.07, 5) in the world.
    SbXfBox3f small(SbVec3f(-0.5f, 6.57f, 4.5f), SbVec3f(0.5f, 7.57f, 5.5f));
    small.extendBy(big);
    // In world axes the turned box would need 14.14 * 14.14 * 10, about 2000; its own space needs
    // 1000.
    EXPECT_EQ(small.getTransform(), big.getTransform());
    EXPECT_NEAR(small.getVolume(), 1000.0f, 1e-2f);
}

TEST(SbXfBox3fTest, MirroredSpaceDoesNotWinWithALargerBox) {
    // A mirroring transform has a negative signed volume; the choice of space
    // still goes to the smaller box.
    SbXfBox3f big(SbVec3f(0, 0, 0), SbVec3f(10, 10, 10));
    SbMatrix mirror;
    mirror.setScale(SbVec3f(-1, 1, 1));
    // Placed around (5, 5, 5), inside the big box.
    SbXfBox3f small(SbVec3f(-7.57f, -0.5f, 4.5f), SbVec3f(-6.57f, 0.5f, 5.5f));
    // The mirror acts first: the local centre (-7.07, 0, 5) goes to (7.07, 0, 5), then the turn
    // takes it to (5, 5, 5). In this space the union would have a signed volume near -2000, so
    // sizes must be compared by magnitude.
    small.setTransform(mirror * rotZ(kPi / 4));
    EXPECT_LT(small.getVolume(), 0.0f);
    big.extendBy(small);
    EXPECT_EQ(big.getTransform(), SbMatrix::identity());
    EXPECT_NEAR(big.getVolume(), 1000.0f, 1e-2f);
}

TEST(SbXfBox3fTest, ProjectCentreAndEmptyCases) {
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
    // An empty box takes over the other's transform along with its bounds, and extending by an
    // empty box changes nothing.
    EXPECT_EQ(e.getTransform(), x.getTransform());
    EXPECT_TRUE(e == x);
    x.extendBy(SbBox3f());
    EXPECT_TRUE(e == x);
}
