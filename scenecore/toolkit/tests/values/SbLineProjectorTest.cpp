#include <scenecore/SbLineProjector.h>

#include <gtest/gtest.h>

#include "ValueTestSupport.h"

TEST(SbLineProjectorTest, ProjectsPointerOntoLine) {
    SbLineProjector p;
    p.setViewVolume(standardOrtho());
    EXPECT_TRUE(p.project(SbVec2f(0.5f, 0.75f)).equals(SbVec3f(0, 0.5f, 0), 1e-10f));
    EXPECT_TRUE(p.project(SbVec2f(0.9f, 0.75f)).equals(SbVec3f(0, 0.5f, 0), 1e-10f));
    EXPECT_TRUE(
        p.getVector(SbVec2f(0.5f, 0.5f), SbVec2f(0.5f, 0.75f)).equals(SbVec3f(0, 0.5f, 0), 1e-10f));
    // The one-point form measures from the last point and moves it.
    EXPECT_TRUE(p.getVector(SbVec2f(0.5f, 1.0f)).equals(SbVec3f(0, 0.5f, 0), 1e-10f));
    EXPECT_TRUE(p.getVector(SbVec2f(0.5f, 1.0f)).equals(SbVec3f(0, 0, 0), 1e-10f));

    // A line in a translated, scaled working space.
    SbMatrix space;
    space.setTransform(SbVec3f(0.5f, 0, 0), SbRotation::identity(), SbVec3f(2, 2, 2));
    p.setWorkingSpace(space);
    p.setLine(SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    EXPECT_TRUE(p.project(SbVec2f(1.0f, 0.3f)).equals(SbVec3f(0.25f, 0, 0), 1e-10f));
}

TEST(SbLineProjectorTest, StopsShortOfTheVanishingPoint) {
    // A line receding from the eye below the view axis; its vanishing point is
    // the screen centre.
    SbLineProjector p;
    p.setViewVolume(widePerspective());
    p.setLine(SbLine(SbVec3f(0, -1, -2), SbVec3f(0, -1, -3)));
    SbVec3f before = p.project(SbVec2f(0.5f, 0.3f));
    EXPECT_TRUE(before.equals(SbVec3f(0, -1, -2.5f), 1e-8f));
    for (float y : {0.5f, 0.6f, 0.9f, 1.0f}) {
        SCOPED_TRACE(y);
        SbVec3f q = p.project(SbVec2f(0.5f, y));
        ASSERT_TRUE(finite(q));
        EXPECT_LT(q[2], -20.0f) << "far ahead, not behind the eye";
        EXPECT_NEAR(q[1], -1.0f, 1e-5f);
    }
    // Past the vanishing point all pointers give the same clamped point.
    EXPECT_TRUE(p.project(SbVec2f(0.5f, 0.7f)).equals(p.project(SbVec2f(0.5f, 0.95f)), 1e-6f));
}

TEST(SbLineProjectorTest, LineAlongTheViewKeepsThePreviousPoint) {
    SbLineProjector p;
    p.setViewVolume(standardOrtho());
    p.setLine(SbLine(SbVec3f(0.2f, 0.1f, 0), SbVec3f(0.2f, 0.1f, -1)));
    p.setStartPosition(SbVec3f(1, 2, 3));
    EXPECT_EQ(p.project(SbVec2f(0.3f, 0.8f)), SbVec3f(1, 2, 3));
}
