/*
 * Checks the projectors that turn pointer movement into rotations of a cylinder or a sphere. Each
 * test puts a projector in front of one fixed camera, projects screen points onto its surface, and
 * then asks for the rotation between two surface points. The variants differ outside the front
 * band or cap: section types limit it, plane types continue on a flat plane, and sheet types pass
 * smoothly into a falling surface. The shapes have radius 1, so a distance on the surface equals
 * an angle in radians. projectAndGetRotation measures from the previously projected point, so a
 * project call comes first.
 */
#include <scenecore/SbCylinderPlaneProjector.h>
#include <scenecore/SbCylinderSectionProjector.h>
#include <scenecore/SbCylinderSheetProjector.h>
#include <scenecore/SbSpherePlaneProjector.h>
#include <scenecore/SbSphereSectionProjector.h>
#include <scenecore/SbSphereSheetProjector.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kPi = 3.14159265f;
// Height of the unit circle at the edge of the band or cap: at 0.9 from the centre, z = sqrt(1 -
// 0.81), about 0.436.
const float kTolZ = std::sqrt(1.0f - 0.81f);

// An orthographic camera at z = 5 looking down -Z; the screen spans x and y
// from -2 to 2, so the normalized x of a world x is (x + 2) / 4.
SbViewVolume camera() {
    SbViewVolume v;
    v.ortho(-2, 2, -2, 2, 1, 10);
    v.translateCamera(SbVec3f(0, 0, 5));
    return v;
}

// Converts world x and y to the normalized screen point that shows them, so the tests can name
// pointer positions in world units: at(1, 0) is (0.75, 0.5).
SbVec2f at(float x, float y) { return SbVec2f((x + 2) / 4, (y + 2) / 4); }

SbVec3f turn(const SbRotation& r, const SbVec3f& v) {
    SbVec3f out;
    r.multVec(v, out);
    return out;
}

// Compares matrices rather than quaternions, because q and -q are the same rotation, and so are
// angles that differ by a full turn.
bool sameTurn(const SbRotation& a, const SbRotation& b) {
    SbMatrix ma, mb;
    a.getValue(ma);
    b.getValue(mb);
    return ma.equals(mb, 1e-5f);
}

bool finite(const SbVec3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Takes and returns the projector by value, keeping its concrete type, so that a temporary can be
// set up in one expression.
template <class P>
P onCamera(P p) {
    p.setViewVolume(camera());
    return p;
}

}  // namespace

TEST(SbCylinderProjectorTest, SectionProjectsOntoTheBandFacingTheEye) {
    auto p = onCamera(SbCylinderSectionProjector());
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, 1), 1e-10f));
    EXPECT_TRUE(p.project(at(0.5f, 1.5f)).equals(SbVec3f(0.5f, 1.5f, std::sqrt(0.75f)), 1e-10f));
    // Past the edge, x is held at 0.9 while the position along the axis is kept.
    EXPECT_TRUE(p.project(at(1.9f, 0)).equals(SbVec3f(0.9f, 0, kTolZ), 1e-10f));
    EXPECT_TRUE(p.project(at(-1.9f, 0.3f)).equals(SbVec3f(-0.9f, 0.3f, kTolZ), 1e-10f));

    EXPECT_TRUE(p.isWithinTolerance(SbVec3f(0.5f, 0, std::sqrt(0.75f))));
    // This point lies almost on the cylinder, but 0.95 is beyond the 0.9 edge.
    EXPECT_FALSE(p.isWithinTolerance(SbVec3f(0.95f, 0, 0.3f)));
    EXPECT_TRUE(p.isPointInFront(SbVec3f(0, 0, 1)));
    EXPECT_FALSE(p.isPointInFront(SbVec3f(0, 0, -1)));

    p.setFront(FALSE);
    // With front switched off the far side of the cylinder is used, so z changes sign.
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, -1), 1e-10f));
    EXPECT_TRUE(p.project(at(1.9f, 0)).equals(SbVec3f(0.9f, 0, -kTolZ), 1e-10f));
}

TEST(SbCylinderProjectorTest, SectionRotationsIncludingHalfTurns) {
    auto p = onCamera(SbCylinderSectionProjector());
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(0, 0, 1), SbVec3f(1, 0, 0)),
                         SbRotation(SbVec3f(0, 1, 0), kPi / 2)));
    // Movement along the axis alone causes no turn; only the direction around the axis counts.
    EXPECT_TRUE(
        sameTurn(p.getRotation(SbVec3f(0, 5, 1), SbVec3f(0, -2, 1)), SbRotation::identity()));
    // Opposite points: a half turn about the axis, not the identity.
    SbRotation half = p.getRotation(SbVec3f(0, 0, 1), SbVec3f(0, 3, -1));
    EXPECT_TRUE(turn(half, SbVec3f(0, 0, 1)).equals(SbVec3f(0, 0, -1), 1e-10f));
    // Many half turns take +Z to -Z. Keeping +Y fixed proves that this one is about the cylinder's
    // axis.
    EXPECT_TRUE(turn(half, SbVec3f(0, 1, 0)).equals(SbVec3f(0, 1, 0), 1e-10f));
    // A point on the axis has no direction: no turn.
    EXPECT_TRUE(p.getRotation(SbVec3f(0, 1, 0), SbVec3f(1, 0, 0)) == SbRotation::identity());

    SbRotation r;
    // Sets the starting point for the next call. On the unit cylinder x = sin(0.3) lies 0.3
    // radians from the front, hence the expected angle.
    p.project(at(0, 0));
    SbVec3f q = p.projectAndGetRotation(at(std::sin(0.3f), 0), r);
    EXPECT_TRUE(q.equals(SbVec3f(std::sin(0.3f), 0, std::cos(0.3f)), 1e-10f));
    EXPECT_TRUE(sameTurn(r, SbRotation(SbVec3f(0, 1, 0), 0.3f)));
}

TEST(SbCylinderProjectorTest, PlaneContinuesTheBandLinearly) {
    auto p = onCamera(SbCylinderPlaneProjector());
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, 1), 1e-10f));
    // Unlike the section type, x = 1.5 isn't pulled back to 0.9; the point stays on the plane at
    // the height of the band's edge.
    EXPECT_TRUE(p.project(at(1.5f, 0.2f)).equals(SbVec3f(1.5f, 0.2f, kTolZ), 1e-10f));

    // Same side, off the band: 0.5 apart gives 0.5 radians.
    SbVec3f a(1.2f, 0, kTolZ), b(1.7f, 0, kTolZ);
    EXPECT_TRUE(sameTurn(p.getRotation(a, b), SbRotation(SbVec3f(0, 1, 0), 0.5f)));
    EXPECT_TRUE(sameTurn(p.getRotation(b, a), SbRotation(SbVec3f(0, 1, 0), -0.5f)));
    SbVec3f c(-1.2f, 0, kTolZ), d(-1.7f, 0, kTolZ);
    // Moving outward on the left side turns the opposite way from moving outward on the right.
    EXPECT_TRUE(sameTurn(p.getRotation(c, d), SbRotation(SbVec3f(0, 1, 0), -0.5f)));

    // From the band's centre out past its edge: the arc to the edge, then the
    // linear part beyond it.
    float edge = std::asin(0.9f);
    // The arc to the edge is asin(0.9), about 1.12, and the flat part adds 0.8, so the turn is
    // about 1.92 radians.
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(0, 0, 1), b),
                         SbRotation(SbVec3f(0, 1, 0), edge + (1.7f - 0.9f))));
    // Across the band from one side to the other.
    EXPECT_TRUE(
        sameTurn(p.getRotation(d, b), SbRotation(SbVec3f(0, 1, 0), 2 * edge + 2 * (1.7f - 0.9f))));
}

TEST(SbCylinderProjectorTest, SheetMeetsTheCylinderSmoothly) {
    auto p = onCamera(SbCylinderSheetProjector());
    EXPECT_TRUE(p.project(at(0.5f, 0)).equals(SbVec3f(0.5f, 0, std::sqrt(0.75f)), 1e-10f));
    EXPECT_TRUE(p.project(at(1, 0.4f)).equals(SbVec3f(1, 0.4f, 0.5f), 1e-10f));
    // Far from the axis the height is 1 / (2x): 0.5 at x = 1 and 0.3125 at x = 1.6.
    EXPECT_TRUE(p.project(at(1.6f, 0)).equals(SbVec3f(1.6f, 0, 1 / 3.2f), 1e-10f));
    // Either side of r/√2 the height barely changes.
    float r2 = 0.70710677f;
    // The circle and the falling sheet both have height 0.7071 here, so the pointer can cross
    // without a jump.
    EXPECT_NEAR(p.project(at(r2 - 1e-4f, 0))[2], p.project(at(r2 + 1e-4f, 0))[2], 1e-3f);

    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(0, 0, 1), SbVec3f(1, 0, 0)),
                         SbRotation(SbVec3f(0, 1, 0), kPi / 2)));
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(1, 0, 0), SbVec3f(0, 0, 1)),
                         SbRotation(SbVec3f(0, 1, 0), -kPi / 2)));
    // Points far outside the cylinder on opposite sides still give exactly a half turn.
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(-3, 0, 0), SbVec3f(3, 0, 0)),
                         SbRotation(SbVec3f(0, 1, 0), kPi)));
}

TEST(SbCylinderProjectorTest, GrazingViewsStayFinite) {
    // Looking straight down the axis: the band has no direction.
    SbCylinder alongView(SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 0, 1)), 1);
    auto s = onCamera(SbCylinderSectionProjector(alongView));
    auto pl = onCamera(SbCylinderPlaneProjector(alongView));
    auto sh = onCamera(SbCylinderSheetProjector(alongView));
    // Only finiteness is required, since no particular point is the right answer in this view.
    for (SbVec2f pt : {at(0, 0), at(0.5f, 0.2f), at(1.9f, 1.9f)}) {
        EXPECT_TRUE(finite(s.project(pt)));
        EXPECT_TRUE(finite(pl.project(pt)));
        EXPECT_TRUE(finite(sh.project(pt)));
    }
    // A pointer exactly on the silhouette.
    auto edge = onCamera(SbCylinderSheetProjector());
    // The pick line just touches the cylinder here, where rounding could decide between a hit and
    // a miss; the sheet's height of 0.5 is expected.
    EXPECT_TRUE(edge.project(at(1, 0)).equals(SbVec3f(1, 0, 0.5f), 1e-10f));
}

TEST(SbSphereProjectorTest, SectionProjectsOntoTheCap) {
    auto p = onCamera(SbSphereSectionProjector());
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, 1), 1e-10f));
    // Here the sphere's section type differs from the cylinder's: the point isn't pulled back to
    // the rim but stays on the plane through it.
    EXPECT_TRUE(p.project(at(2, 0)).equals(SbVec3f(2, 0, kTolZ), 1e-10f));
    EXPECT_TRUE(p.project(at(0.3f, 0.4f)).equals(SbVec3f(0.3f, 0.4f, std::sqrt(0.75f)), 1e-10f));
    EXPECT_TRUE(p.isPointInFront(SbVec3f(0.3f, 0, 0.1f)));
    EXPECT_FALSE(p.isPointInFront(SbVec3f(0.3f, 0, -0.1f)));

    // The rim is outside, and so is a point just inside it.
    EXPECT_FALSE(p.isWithinTolerance(SbVec3f(0.9f, 0, kTolZ)));
    EXPECT_FALSE(p.isWithinTolerance(SbVec3f(0.8995f, 0, kTolZ)));
    EXPECT_TRUE(p.isWithinTolerance(SbVec3f(0.897f, 0, kTolZ)));

    p.setFront(FALSE);
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, -1), 1e-10f));
}

TEST(SbSphereProjectorTest, SectionRotations) {
    auto p = onCamera(SbSphereSectionProjector());
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(0, 0, 1), SbVec3f(0.6f, 0, 0.8f)),
                         SbRotation(SbVec3f(0, 1, 0), std::acos(0.8f))));

    // The second point lies off the cap; it is moved to where the way out from
    // the plane point toward it leaves the sphere.
    SbVec3f planePoint(0, 0, kTolZ), out(1, 0, 0);
    SbVec3f dir = out - planePoint;
    dir.normalize();
    // With a unit direction, the distance t to the sphere solves t² + 2bt + |planePoint|² - 1 = 0.
    // The plane point is inside the sphere, so the larger root is the way out. Here b is about
    // -0.174 and t about 1.091, which leads to (1, 0, 0).
    float b = planePoint.dot(dir);
    SbVec3f exit = planePoint + dir * (-b + std::sqrt(b * b - planePoint.dot(planePoint) + 1));
    SbRotation r = p.getRotation(SbVec3f(0, 0, 1), out);
    EXPECT_TRUE(turn(r, SbVec3f(0, 0, 1)).equals(exit, 1e-10f));

    // Both on the plane, a quarter turn apart around the plane point.
    SbVec3f a(1.5f, 0, kTolZ), c(0, 1.5f, kTolZ), far(0, 2, kTolZ);
    EXPECT_TRUE(sameTurn(p.getRotation(a, c), SbRotation(SbVec3f(0, 0, 1), kPi / 2)));
    // The second point is also 0.5 farther out, and that part is ignored while the radial factor
    // has its default.
    EXPECT_TRUE(sameTurn(p.getRotation(a, far), SbRotation(SbVec3f(0, 0, 1), kPi / 2)))
        << "no radial roll by default";
    p.setRadialFactor(1);
    // With a factor of 1, the 0.5 of outward movement becomes a roll of 0.5 radians, applied after
    // the quarter turn.
    EXPECT_TRUE(sameTurn(p.getRotation(a, far), SbRotation(SbVec3f(0, 0, 1), kPi / 2) *
                                                    SbRotation(SbVec3f(0, 1, 0), 0.5f)));
}

TEST(SbSphereProjectorTest, PlaneRollsTheSphereOffTheCap) {
    auto p = onCamera(SbSpherePlaneProjector());
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, 1), 1e-10f));
    EXPECT_TRUE(p.project(at(1.5f, -0.5f)).equals(SbVec3f(1.5f, -0.5f, kTolZ), 1e-10f));
    // Off the cap the sphere rolls along the plane, so 0.5 of distance gives 0.5 radians.
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(1.2f, 0, kTolZ), SbVec3f(1.7f, 0, kTolZ)),
                         SbRotation(SbVec3f(0, 1, 0), 0.5f)));
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(0, 0, 1), SbVec3f(0.6f, 0, 0.8f)),
                         SbRotation(SbVec3f(0, 1, 0), std::acos(0.8f))));
    // In and out of the cap: the two parts compose.
    SbRotation r = p.getRotation(SbVec3f(0, 0, 1), SbVec3f(1.7f, 0, kTolZ));
    SbVec3f axis;
    float angle;
    r.getValue(axis, angle);
    EXPECT_TRUE(axis.equals(SbVec3f(0, 1, 0), 1e-10f));
    // Reaching the rim already takes asin(0.9), so the part beyond it must make the angle larger.
    EXPECT_GT(angle, std::asin(0.9f));
}

TEST(SbSphereProjectorTest, SheetAndItsHalfTurn) {
    auto p = onCamera(SbSphereSheetProjector());
    EXPECT_TRUE(p.project(at(0.3f, 0.4f)).equals(SbVec3f(0.3f, 0.4f, std::sqrt(0.75f)), 1e-10f));
    // The height depends only on the distance from the centre. This point is at distance 1, as is
    // (1, 0) below, and both get 0.5.
    EXPECT_TRUE(p.project(at(0.6f, 0.8f)).equals(SbVec3f(0.6f, 0.8f, 0.5f), 1e-10f));
    EXPECT_TRUE(p.project(at(1, 0)).equals(SbVec3f(1, 0, 0.5f), 1e-10f));

    // The points are 2 apart, the sphere's diameter, which counts as a half turn although their
    // directions from the centre are only about 127 degrees apart.
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(-1, 0, 0.5f), SbVec3f(1, 0, 0.5f)),
                         SbRotation(SbVec3f(0, 1, 0), kPi)));
    // At 2.5 apart they exceed the diameter, and the result is no turn.
    EXPECT_TRUE(p.getRotation(SbVec3f(-1, 0, 0.5f), SbVec3f(1.5f, 0, 0.5f)) ==
                SbRotation::identity());
    // In line with the centre there is no cross product; still a half turn.
    SbRotation half = p.getRotation(SbVec3f(-1, 0, 0), SbVec3f(1, 0, 0));
    // Any axis perpendicular to the two points would do, so only the place where the point lands
    // is checked.
    EXPECT_TRUE(turn(half, SbVec3f(-1, 0, 0)).equals(SbVec3f(1, 0, 0), 1e-10f));

    SbRotation r;
    p.project(at(0, 0));
    p.projectAndGetRotation(at(0, 0), r);
    EXPECT_TRUE(r == SbRotation::identity());
}

TEST(SbSphereProjectorTest, PerspectiveOrientsTowardTheEye) {
    SbViewVolume v;
    v.perspective(kPi / 2, 1, 1, 100);
    v.translateCamera(SbVec3f(0, 0, 4));
    SbSphereSectionProjector p;
    p.setViewVolume(v);
    EXPECT_TRUE(p.project(SbVec2f(0.5f, 0.5f)).equals(SbVec3f(0, 0, 1), 1e-10f));
    // Moving the sphere's working space re-runs the set-up.
    SbMatrix m;
    m.setTranslate(SbVec3f(0, 0, -1));
    p.setWorkingSpace(m);
    // In working space the eye is now 5 away instead of 4, but the nearest point of the sphere is
    // unchanged, since results are given in that space.
    EXPECT_TRUE(p.project(SbVec2f(0.5f, 0.5f)).equals(SbVec3f(0, 0, 1), 1e-10f));
    std::unique_ptr<SbProjector> copy(p.copy());
    // The copy must carry the view volume and the working space, as neither is set on it.
    EXPECT_TRUE(copy->project(SbVec2f(0.5f, 0.5f)).equals(SbVec3f(0, 0, 1), 1e-10f));
}
