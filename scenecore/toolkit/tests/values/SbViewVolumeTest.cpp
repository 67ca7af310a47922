/*
 * Checks orthographic and perspective view volumes: mapping world points to the screen and back to
 * pick lines, narrowing and transforming the volume, containment, screen sizes and alignment.
 * Screen points run from 0 to 1 across the near rectangle, and depth from 0 at the near plane to 1
 * at the far plane. The camera starts at the origin looking down -z, so near and far distances
 * appear as negative z. Most expected values follow by hand from a 2 x 2 orthographic volume or a
 * 90 degree perspective one.
 */
#include <scenecore/SbBox3f.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbViewVolume.h>

#include <gtest/gtest.h>

#include <cmath>

#include "ValueTestSupport.h"

namespace {

// Returns the mapped point by value, so that a check fits in one expression.
SbVec3f screen(const SbViewVolume& v, const SbVec3f& p) {
    SbVec3f s;
    v.projectToScreen(p, s);
    return s;
}

// The point of the near plane under a normalized screen point.
SbVec3f cornerAt(const SbViewVolume& v, float fx, float fy) {
    SbVec3f p0, p1;
    v.projectPointToLine(SbVec2f(fx, fy), p0, p1);
    return p0;
}

}  // namespace

TEST(SbViewVolumeTest, OrthoProjectsToUnitCube) {
    SbViewVolume v = standardOrtho();
    EXPECT_EQ(v.getProjectionType(), SbViewVolume::ORTHOGRAPHIC);
    EXPECT_FLOAT_EQ(v.getWidth(), 2);
    EXPECT_FLOAT_EQ(v.getHeight(), 2);
    EXPECT_FLOAT_EQ(v.getDepth(), 9);
    EXPECT_TRUE(screen(v, SbVec3f(0, 0, -1)).equals(SbVec3f(0.5f, 0.5f, 0), 1e-12f));
    EXPECT_TRUE(screen(v, SbVec3f(1, 1, -10)).equals(SbVec3f(1, 1, 1), 1e-12f));
    EXPECT_EQ(v.zVector(), SbVec3f(0, 0, 1));

    SbVec3f p0, p1;
    // 0.75 of a width of 2 from the left edge at -1 is x = 0.5, and 0.25 likewise gives y = -0.5.
    // The two results lie on the near and far planes.
    v.projectPointToLine(SbVec2f(0.75f, 0.25f), p0, p1);
    EXPECT_TRUE(p0.equals(SbVec3f(0.5f, -0.5f, -1), 1e-10f));
    EXPECT_TRUE(p1.equals(SbVec3f(0.5f, -0.5f, -10), 1e-10f));
}

TEST(SbViewVolumeTest, PerspectivePickLines) {
    SbViewVolume v;
    v.perspective(kPi / 2, 1, 1, 101);
    EXPECT_EQ(v.getProjectionType(), SbViewVolume::PERSPECTIVE);
    // Half of 90 degrees has a tangent of 1, so the near rectangle at distance 1 reaches 1 to each
    // side.
    EXPECT_TRUE(cornerAt(v, 0, 0).equals(SbVec3f(-1, -1, -1), 1e-10f));
    EXPECT_TRUE(cornerAt(v, 1, 1).equals(SbVec3f(1, 1, -1), 1e-10f));
    SbLine line;
    v.projectPointToLine(SbVec2f(0.5f, 0.5f), line);
    SbVec3f p0, p1;
    v.projectPointToLine(SbVec2f(0.5f, 0.5f), p0, p1);
    EXPECT_TRUE(p0.equals(SbVec3f(0, 0, -1), 1e-10f));
    EXPECT_TRUE(p1.equals(SbVec3f(0, 0, -101), 1e-6f));
    EXPECT_TRUE(line.getDirection().equals(SbVec3f(0, 0, -1), 1e-12f));

    // The half width equals the distance at this angle, so the right edge at distance 10 is x =
    // 10.
    EXPECT_TRUE(v.getPlanePoint(10, SbVec2f(1, 0.5f)).equals(SbVec3f(10, 0, -10), 1e-8f));
    EXPECT_EQ(v.getSightPoint(4), SbVec3f(0, 0, -4));
    // The plane's normal faces back toward the eye, against the viewing direction.
    EXPECT_EQ(v.getPlane(4).getNormal(), SbVec3f(0, 0, 1));
}

TEST(SbViewVolumeTest, MatricesAgreeWithScreenMapping) {
    SbViewVolume v;
    v.perspective(1.0f, 1.5f, 2, 50);
    v.rotateCamera(SbRotation(SbVec3f(0, 1, 0), 0.5f));
    v.translateCamera(SbVec3f(3, 1, -2));
    SbVec3f world(2, 1.5f, -10);
    SbVec3f s = screen(v, world);
    SbLine pick;
    v.projectPointToLine(SbVec2f(s[0], s[1]), pick);
    // A round trip: the pick line through the point's screen position must pass through the point
    // itself. The line starts on the near plane, here at distance 2.
    EXPECT_TRUE(pick.getClosestPoint(world).equals(world, 1e-8f));
    EXPECT_TRUE(pick.getPosition().equals(v.getPlanePoint(2, SbVec2f(s[0], s[1])), 1e-8f));

    SbMatrix cam = v.getCameraSpaceMatrix();
    SbVec3f eyeSpace;
    // A point 7 along the line of sight must land on the negative z axis of camera space, whatever
    // the camera's turn and position.
    cam.multVecMatrix(v.getProjectionPoint() + v.getProjectionDirection() * 7, eyeSpace);
    EXPECT_TRUE(eyeSpace.equals(SbVec3f(0, 0, -7), 1e-8f));
}

TEST(SbViewVolumeTest, NarrowingAndScaling) {
    SbViewVolume v = standardOrtho();
    SbViewVolume n = v.narrow(0.25f, 0.25f, 0.75f, 0.75f);
    EXPECT_FLOAT_EQ(n.getWidth(), 1);
    EXPECT_FLOAT_EQ(n.getHeight(), 1);
    // The left edge moves to -1 + 0.25 * 2 = -0.5.
    EXPECT_TRUE(cornerAt(n, 0, 0).equals(SbVec3f(-0.5f, -0.5f, -1), 1e-10f));

    // The near value comes first and 1 means the near plane, 0 the far one, the reverse of screen
    // depth. So (1, 0) keeps the whole range.
    SbViewVolume same = v.zNarrow(1, 0);
    EXPECT_FLOAT_EQ(same.getNearDist(), 1);
    EXPECT_FLOAT_EQ(same.getDepth(), 9);

    SbViewVolume z = v.zNarrow(0.5f, 0);
    // Half of the depth of 9 is cut off at the front: 1 + 4.5 = 5.5.
    EXPECT_FLOAT_EQ(z.getNearDist(), 5.5f);
    EXPECT_FLOAT_EQ(z.getDepth(), 4.5f);
    EXPECT_TRUE(cornerAt(z, 0, 0).equals(SbVec3f(-1, -1, -5.5f), 1e-10f));

    // The box's z uses the same direction as zNarrow: 1 is the near plane and 0.5 the middle,
    // which leaves the front half.
    SbViewVolume b = v.narrow(SbBox3f(0, 0, 0.5f, 1, 1, 1));
    EXPECT_FLOAT_EQ(b.getNearDist(), 1);
    EXPECT_FLOAT_EQ(b.getDepth(), 4.5f);

    // Perspective corners slide along their rays to the new near plane.
    SbViewVolume p;
    p.perspective(kPi / 2, 1, 1, 11);
    SbViewVolume pz = p.zNarrow(0.5f, 0);
    EXPECT_FLOAT_EQ(pz.getNearDist(), 6);
    // The depth is 10, so the near plane moves to 1 + 5 = 6 and its corners spread to 6 as well.
    EXPECT_TRUE(cornerAt(pz, 0, 0).equals(SbVec3f(-6, -6, -6), 1e-8f));

    SbViewVolume s = standardOrtho();
    s.scale(0.5f);
    // Scaling works about the centre of the rectangle, so both corners move inward equally.
    EXPECT_TRUE(cornerAt(s, 0, 0).equals(SbVec3f(-0.5f, -0.5f, -1), 1e-10f));
    EXPECT_TRUE(cornerAt(s, 1, 1).equals(SbVec3f(0.5f, 0.5f, -1), 1e-10f));
    SbViewVolume w = standardOrtho();
    w.scaleWidth(0.5f);
    EXPECT_FLOAT_EQ(w.getWidth(), 1);
    EXPECT_FLOAT_EQ(w.getHeight(), 2);
    w.scaleHeight(0.25f);
    EXPECT_FLOAT_EQ(w.getHeight(), 0.5f);
}

TEST(SbViewVolumeTest, TransformKeepsRectangleOrientationUnderMirror) {
    SbViewVolume v = standardOrtho();
    SbMatrix mirror;
    mirror.setScale(SbVec3f(-1, 1, 1));
    v.transform(mirror);
    // The width vector still points right in the mirrored space: the screen's
    // x grows with the mirrored world's x.
    EXPECT_TRUE(cornerAt(v, 0, 0).equals(SbVec3f(-1, -1, -1), 1e-10f));
    EXPECT_TRUE(cornerAt(v, 1, 0).equals(SbVec3f(1, -1, -1), 1e-10f));
    EXPECT_FLOAT_EQ(v.getWidth(), 2);

    SbViewVolume t = standardOrtho();
    SbMatrix m;
    m.setTransform(SbVec3f(0, 0, 5), SbRotation(SbVec3f(0, 1, 0), kPi / 2), SbVec3f(2, 2, 2));
    t.transform(m);
    // The scale of 2 doubles distances: near 1 becomes 2 and depth 9 becomes 18. The quarter turn
    // about y takes the -z direction to -x, and the translation moves the eye.
    EXPECT_FLOAT_EQ(t.getNearDist(), 2);
    EXPECT_FLOAT_EQ(t.getDepth(), 18);
    EXPECT_TRUE(t.getProjectionDirection().equals(SbVec3f(-1, 0, 0), 1e-12f));
    EXPECT_TRUE(t.getProjectionPoint().equals(SbVec3f(0, 0, 5), 1e-10f));
}

TEST(SbViewVolumeTest, ContainmentTests) {
    SbViewVolume p;
    p.perspective(kPi / 2, 1, 1, 10);
    EXPECT_TRUE(p.intersect(SbVec3f(0, 0, -5)));
    EXPECT_FALSE(p.intersect(SbVec3f(0, 0, -0.5f)));
    EXPECT_FALSE(p.intersect(SbVec3f(0, 0, -11)));
    // At depth 5 the volume reaches only 5 to the side.
    EXPECT_FALSE(p.intersect(SbVec3f(6, 0, -5)));

    EXPECT_TRUE(p.intersect(SbBox3f(-1, -1, -6, 1, 1, -4)));
    EXPECT_FALSE(p.intersect(SbBox3f(20, 0, -6, 21, 1, -4)));
    EXPECT_FALSE(p.intersect(SbBox3f()));
    // Straddling the far plane and a side plane near a frustum edge: outside, yet accepted,
    // because no single plane has it entirely outside.
    SbBox3f corner(10.5f, -1, -12, 11, 1, -9);
    // To be inside the side plane, x = 10.5 needs a depth of at least 10.5, but the volume ends at
    // 10. The box still passes, since its corners at depth 12 are within the side plane and those
    // at depth 9 are within the far plane.
    EXPECT_FALSE(p.intersect(SbVec3f(10.75f, 0, -10.5f)));
    EXPECT_TRUE(p.intersect(corner));

    SbViewVolume o = standardOrtho();
    EXPECT_TRUE(o.intersect(SbVec3f(0.9f, -0.9f, -9)));
    EXPECT_FALSE(o.intersect(SbVec3f(1.1f, 0, -5)));
    SbVec3f closest;
    EXPECT_TRUE(o.intersect(SbVec3f(-5, 0.5f, -3), SbVec3f(5, 0.5f, -3), closest));
    EXPECT_TRUE(closest.equals(SbVec3f(0, 0.5f, -3), 1e-10f));
    // The point of this segment nearest the line of sight is its end at x = 2, outside the half
    // width of 1.
    EXPECT_FALSE(o.intersect(SbVec3f(2, 0.5f, -3), SbVec3f(5, 0.5f, -3), closest));
    EXPECT_FALSE(o.intersect(SbVec3f(0, 0.5f, -3), SbVec3f(0, 0.5f, -4), closest)) << "parallel";
}

TEST(SbViewVolumeTest, ProjectBoxAndWorldToScreenScale) {
    SbViewVolume o = standardOrtho();
    SbVec2f size = o.projectBox(SbBox3f(0, 0, -2, 1, 0.5f, -1));
    // The box covers 1 x 0.5 of a 2 x 2 view.
    EXPECT_TRUE(size.equals(SbVec2f(0.5f, 0.25f), 1e-12f));
    EXPECT_NEAR(o.getWorldToScreenScale(SbVec3f(0, 0, -5), 0.25f), 0.5f, 1e-6f);

    SbViewVolume p;
    p.perspective(kPi / 2, 1, 1, 100);
    // At depth 10 the view is 20 wide, so a tenth of the screen is 2 world units.
    EXPECT_NEAR(p.getWorldToScreenScale(SbVec3f(0, 0, -10), 0.1f), 2.0f, 1e-4f);
    // Off screen the point is clamped to the edge first; the result stays finite.
    float off = p.getWorldToScreenScale(SbVec3f(100, 0, -10), 0.1f);
    EXPECT_TRUE(std::isfinite(off));
    EXPECT_GT(off, 0.0f);
}

TEST(SbViewVolumeTest, AlignRotation) {
    SbViewVolume o = standardOrtho();
    EXPECT_TRUE(o.getAlignRotation(FALSE).equals(SbRotation::identity(), 1e-12f));
    EXPECT_TRUE(o.getAlignRotation(TRUE).equals(SbRotation::identity(), 1e-12f));

    SbViewVolume upsideDown = standardOrtho();
    upsideDown.rotateCamera(SbRotation(SbVec3f(0, 0, 1), kPi));
    SbMatrix got, halfTurn;
    upsideDown.getAlignRotation(FALSE).getValue(got);
    SbRotation(SbVec3f(0, 0, 1), kPi).getValue(halfTurn);
    // Compared as matrices, because two quaternions of opposite sign describe the same half turn.
    EXPECT_TRUE(got.equals(halfTurn, 1e-5f));

    // Right angles only: a camera rolled by 80 degrees snaps to 90.
    SbViewVolume rolled = standardOrtho();
    rolled.rotateCamera(SbRotation(SbVec3f(0, 0, 1), 80 * kPi / 180));
    SbVec3f x;
    rolled.getAlignRotation(TRUE).multVec(SbVec3f(1, 0, 0), x);
    EXPECT_TRUE(x.equals(SbVec3f(0, 1, 0), 1e-10f));
}
