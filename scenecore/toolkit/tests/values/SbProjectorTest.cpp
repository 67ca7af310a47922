#include <scenecore/SbLineProjector.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SbRotation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const float kPi = 3.14159265f;

SbViewVolume standardOrtho() {
    SbViewVolume v;
    v.ortho(-1, 1, -1, 1, 1, 10);
    return v;
}

SbViewVolume widePerspective() {
    SbViewVolume v;
    v.perspective(kPi / 2, 1, 1, 100);
    return v;
}

bool finite(const SbVec3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

}  // namespace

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
        SbVec3f q = p.project(SbVec2f(0.5f, y));
        ASSERT_TRUE(finite(q)) << y;
        EXPECT_LT(q[2], -20.0f) << "far ahead, not behind the eye: " << y;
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

TEST(SbPlaneProjectorTest, ProjectsOntoThePlane) {
    SbPlaneProjector p;
    p.setViewVolume(standardOrtho());
    EXPECT_TRUE(p.project(SbVec2f(0.75f, 0.25f)).equals(SbVec3f(0.5f, -0.5f, 0), 1e-10f));
    EXPECT_TRUE(p.getVector(SbVec2f(0.5f, 0.5f), SbVec2f(0.75f, 0.75f))
                    .equals(SbVec3f(0.5f, 0.5f, 0), 1e-10f));
    p.setStartPosition(SbVec2f(0.5f, 0.5f));
    EXPECT_TRUE(p.getVector(SbVec2f(0.25f, 0.5f)).equals(SbVec3f(-0.5f, 0, 0), 1e-10f));

    // A tilted plane: the pick line meets it off the z = 0 plane.
    p.setPlane(SbPlane(SbVec3f(0, 1, 1), 0.0f));
    EXPECT_TRUE(p.project(SbVec2f(0.5f, 0.75f)).equals(SbVec3f(0, 0.5f, -0.5f), 1e-10f));
}

TEST(SbPlaneProjectorTest, EdgeOnPlaneGivesItsAnchor) {
    SbPlaneProjector p(SbPlane(SbVec3f(1, 0, 0), 0.3f));
    p.setViewVolume(standardOrtho());
    for (float x : {0.1f, 0.5f, 0.9f})
        EXPECT_TRUE(p.project(SbVec2f(x, 0.7f)).equals(SbVec3f(0.3f, 0, 0), 1e-12f));

    // Nearly edge-on: far away, but finite.
    SbPlaneProjector g(SbPlane(SbVec3f(1, 0, 1e-6f), 0.0f));
    g.setViewVolume(standardOrtho());
    EXPECT_TRUE(finite(g.project(SbVec2f(0.9f, 0.5f))));
}

TEST(SbPlaneProjectorTest, GroundPlaneHoldsPointerBelowTheHorizon) {
    SbPlaneProjector p(SbPlane(SbVec3f(0, 1, 0), -1.0f));
    p.setViewVolume(widePerspective());
    EXPECT_TRUE(p.project(SbVec2f(0.5f, 0.25f)).equals(SbVec3f(0, -1, -2), 1e-8f));
    EXPECT_TRUE(p.project(SbVec2f(0.75f, 0.25f)).equals(SbVec3f(1, -1, -2), 1e-8f));

    SbVec3f justBelow = p.project(SbVec2f(0.5f, 0.8f));
    ASSERT_TRUE(finite(justBelow));
    EXPECT_NEAR(justBelow[1], -1.0f, 1e-4f);
    EXPECT_LT(justBelow[2], -10.0f) << "in front of the eye, near the horizon";
    EXPECT_TRUE(justBelow.equals(p.project(SbVec2f(0.5f, 0.99f)), 1e-6f));
    EXPECT_TRUE(finite(p.project(SbVec2f(0.5f, 0.5f))));

    // A plane through the eye seen edge-on in perspective still answers finitely.
    SbPlaneProjector through(SbPlane(SbVec3f(0, 1, 0), 0.0f));
    through.setViewVolume(widePerspective());
    EXPECT_TRUE(finite(through.project(SbVec2f(0.3f, 0.6f))));
}

TEST(SbPlaneProjectorTest, AnchorBehindTheEyeIsBroughtToTheFront) {
    // The plane's anchor (0, -1, 3) is behind the eye; results stay on the plane.
    SbPlaneProjector p(SbPlane(SbVec3f(0, 0.6f, 0.8f), 1.8f));
    p.setViewVolume(widePerspective());
    for (float y : {0.1f, 0.3f, 0.5f, 0.9f}) {
        SbVec3f q = p.project(SbVec2f(0.5f, y));
        ASSERT_TRUE(finite(q)) << y;
        EXPECT_NEAR(q.dot(SbVec3f(0, 0.6f, 0.8f)), 1.8f, 1e-3f) << y;
    }
    // An anchor exactly on the eye plane.
    SbPlaneProjector e(SbPlane(SbVec3f(0, 1, 0.5f), SbVec3f(0, -1, 0)));
    e.setViewVolume(widePerspective());
    EXPECT_TRUE(finite(e.project(SbVec2f(0.5f, 0.2f))));
}

TEST(SbPlaneProjectorTest, OrientToEyeOnlyOnChange) {
    SbPlaneProjector p(SbPlane(SbVec3f(0, 1, 0), 0.0f), TRUE);
    SbViewVolume v = standardOrtho();
    p.setViewVolume(v);
    p.project(SbVec2f(0.5f, 0.5f));
    EXPECT_TRUE(p.getPlane().getNormal().equals(SbVec3f(0, 0, 1), 1e-12f));

    // A new view does not re-orient, nor does setting the same value.
    v.rotateCamera(SbRotation(SbVec3f(0, 1, 0), kPi / 2));
    p.setViewVolume(v);
    p.setOrientToEye(TRUE);
    p.project(SbVec2f(0.5f, 0.5f));
    EXPECT_TRUE(p.getPlane().getNormal().equals(SbVec3f(0, 0, 1), 1e-12f));

    p.setOrientToEye(FALSE);
    p.project(SbVec2f(0.5f, 0.5f));
    EXPECT_TRUE(p.getPlane().getNormal().equals(SbVec3f(0, 1, 0), 1e-12f));
    p.setOrientToEye(TRUE);
    p.project(SbVec2f(0.5f, 0.5f));
    EXPECT_TRUE(p.getPlane().getNormal().equals(SbVec3f(1, 0, 0), 1e-10f));

    // In perspective the plane faces the eye through its anchor.
    SbPlaneProjector q(SbPlane(SbVec3f(0, 0, 1), -5.0f), TRUE);
    SbViewVolume pv = widePerspective();
    pv.translateCamera(SbVec3f(3, 0, -1));
    q.setViewVolume(pv);
    q.project(SbVec2f(0.5f, 0.5f));
    EXPECT_TRUE(q.getPlane().getNormal().equals(SbVec3f(0.6f, 0, 0.8f), 1e-10f));
}

TEST(SbProjectorTest, CopiesAreIndependentAndDeletableThroughTheBase) {
    SbPlaneProjector p(SbPlane(SbVec3f(0, 0, 1), 1.0f));
    p.setViewVolume(standardOrtho());
    std::unique_ptr<SbProjector> c(p.copy());
    EXPECT_EQ(c->project(SbVec2f(0.2f, 0.4f)), p.project(SbVec2f(0.2f, 0.4f)));
    p.setPlane(SbPlane(SbVec3f(0, 0, 1), 2.0f));
    EXPECT_FLOAT_EQ(c->project(SbVec2f(0.2f, 0.4f))[2], 1.0f);

    std::unique_ptr<SbProjector> l(SbLineProjector().copy());
    l->setViewVolume(standardOrtho());
    EXPECT_TRUE(l->project(SbVec2f(0.5f, 0.75f)).equals(SbVec3f(0, 0.5f, 0), 1e-10f));
}
