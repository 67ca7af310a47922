/*
 * Checks how screen points are projected onto a plane, including views where the pick line misses
 * it or meets it behind the eye. The view volume is set first, then project turns a normalized
 * screen point into a point on the plane, and getVector gives the difference of two such points.
 * In the awkward views the answer must stay finite and, where tested, on the plane. Turning the
 * plane toward the eye happens inside project, so getPlane is read only after a projection.
 */
#include <scenecore/SbPlaneProjector.h>

#include <gtest/gtest.h>

#include "ValueTestSupport.h"

TEST(SbPlaneProjectorTest, ProjectsOntoThePlane) {
    SbPlaneProjector p;
    p.setViewVolume(standardOrtho());
    // The orthographic view maps 0..1 to -1..1, so 0.75 gives 0.5 and 0.25 gives -0.5.
    EXPECT_TRUE(p.project(SbVec2f(0.75f, 0.25f)).equals(SbVec3f(0.5f, -0.5f, 0), 1e-10f));
    EXPECT_TRUE(p.getVector(SbVec2f(0.5f, 0.5f), SbVec2f(0.75f, 0.75f))
                    .equals(SbVec3f(0.5f, 0.5f, 0), 1e-10f));
    p.setStartPosition(SbVec2f(0.5f, 0.5f));
    // The one-argument form measures from the stored start position, here the origin.
    EXPECT_TRUE(p.getVector(SbVec2f(0.25f, 0.5f)).equals(SbVec3f(-0.5f, 0, 0), 1e-10f));

    // A tilted plane: the pick line meets it off the z = 0 plane.
    p.setPlane(SbPlane(SbVec3f(0, 1, 1), 0.0f));
    // On this plane y + z = 0, so a pick line at y = 0.5 meets it at z = -0.5.
    EXPECT_TRUE(p.project(SbVec2f(0.5f, 0.75f)).equals(SbVec3f(0, 0.5f, -0.5f), 1e-10f));
}

TEST(SbPlaneProjectorTest, EdgeOnPlaneGivesItsAnchor) {
    SbPlaneProjector p(SbPlane(SbVec3f(1, 0, 0), 0.3f));
    p.setViewVolume(standardOrtho());
    for (float x : {0.1f, 0.5f, 0.9f}) {
        SCOPED_TRACE(x);
        // The pick lines run parallel to the plane x = 0.3 and don't meet it, so the point of the
        // plane nearest the origin is the answer.
        EXPECT_TRUE(p.project(SbVec2f(x, 0.7f)).equals(SbVec3f(0.3f, 0, 0), 1e-12f));
    }

    // Nearly edge-on: far away, but finite.
    SbPlaneProjector g(SbPlane(SbVec3f(1, 0, 1e-6f), 0.0f));
    g.setViewVolume(standardOrtho());
    EXPECT_TRUE(finite(g.project(SbVec2f(0.9f, 0.5f))));
}

TEST(SbPlaneProjectorTest, GroundPlaneHoldsPointerBelowTheHorizon) {
    SbPlaneProjector p(SbPlane(SbVec3f(0, 1, 0), -1.0f));
    p.setViewVolume(widePerspective());
    // Halfway below the centre the ray drops 0.5 per unit of depth, so it reaches y = -1 at z =
    // -2.
    EXPECT_TRUE(p.project(SbVec2f(0.5f, 0.25f)).equals(SbVec3f(0, -1, -2), 1e-8f));
    EXPECT_TRUE(p.project(SbVec2f(0.75f, 0.25f)).equals(SbVec3f(1, -1, -2), 1e-8f));

    SbVec3f justBelow = p.project(SbVec2f(0.5f, 0.8f));
    ASSERT_TRUE(finite(justBelow));
    EXPECT_NEAR(justBelow[1], -1.0f, 1e-4f);
    EXPECT_LT(justBelow[2], -10.0f) << "in front of the eye, near the horizon";
    // Both pointers lie above the horizon at 0.5 and are held at the same spot, so the result
    // doesn't jump behind the eye.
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
        SCOPED_TRACE(y);
        SbVec3f q = p.project(SbVec2f(0.5f, y));
        ASSERT_TRUE(finite(q));
        // The ray straight ahead would reach this plane only behind the eye, at z = 2.25. The dot
        // product with the unit normal shows that the replacement point is still on the plane.
        EXPECT_NEAR(q.dot(SbVec3f(0, 0.6f, 0.8f)), 1.8f, 1e-3f);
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
    // Switching off brings back the plane as it was given. Switching on again counts as a change
    // and uses the turned camera, which looks along -X, so the normal becomes +X.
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
    // The anchor is (0, 0, -5) and the eye (3, 0, -1), so the direction is (3, 0, 4) / 5.
    EXPECT_TRUE(q.getPlane().getNormal().equals(SbVec3f(0.6f, 0, 0.8f), 1e-10f));
}
