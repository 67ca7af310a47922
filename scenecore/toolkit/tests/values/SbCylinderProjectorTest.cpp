/*
 * Checks how three projectors turn a pointer position into a point on or near a cylinder, and two
 * such points into a rotation about its axis. Unless a test says otherwise, the cylinder has
 * radius 1 and stands along y, with the camera looking along -z. The section projector stops at
 * the edge of a band, the plane projector carries on flat from that edge, and the sheet projector
 * bends away in a curve that never ends. Shared helpers set up the camera and the pointer
 * positions.
 */
#include <scenecore/SbCylinderPlaneProjector.h>
#include <scenecore/SbCylinderSectionProjector.h>
#include <scenecore/SbCylinderSheetProjector.h>

#include <gtest/gtest.h>

#include <cmath>

#include "ValueTestSupport.h"

TEST(SbCylinderProjectorTest, SectionProjectsOntoTheBandFacingTheEye) {
    auto p = onCamera(SbCylinderSectionProjector());
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, 1), 1e-10f));
    EXPECT_TRUE(p.project(at(0.5f, 1.5f)).equals(SbVec3f(0.5f, 1.5f, std::sqrt(0.75f)), 1e-10f));
    // The band ends at 0.9 of the radius. A pointer at x = 1.9 is held at x = 0.9, while its
    // height along the axis is kept.
    EXPECT_TRUE(p.project(at(1.9f, 0)).equals(SbVec3f(0.9f, 0, kTolZ), 1e-10f));
    EXPECT_TRUE(p.project(at(-1.9f, 0.3f)).equals(SbVec3f(-0.9f, 0.3f, kTolZ), 1e-10f));

    EXPECT_TRUE(p.isWithinTolerance(SbVec3f(0.5f, 0, std::sqrt(0.75f))));
    EXPECT_FALSE(p.isWithinTolerance(SbVec3f(0.95f, 0, 0.3f)));
    EXPECT_TRUE(p.isPointInFront(SbVec3f(0, 0, 1)));
    EXPECT_FALSE(p.isPointInFront(SbVec3f(0, 0, -1)));

    // With front off, the far half of the cylinder is used, so the same pointers give negative z.
    p.setFront(FALSE);
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, -1), 1e-10f));
    EXPECT_TRUE(p.project(at(1.9f, 0)).equals(SbVec3f(0.9f, 0, -kTolZ), 1e-10f));
}

TEST(SbCylinderProjectorTest, SectionRotationsIncludingHalfTurns) {
    auto p = onCamera(SbCylinderSectionProjector());
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(0, 0, 1), SbVec3f(1, 0, 0)),
                         SbRotation(SbVec3f(0, 1, 0), kPi / 2)));
    // The points differ only along the axis, which does not count towards the turn.
    EXPECT_TRUE(
        sameTurn(p.getRotation(SbVec3f(0, 5, 1), SbVec3f(0, -2, 1)), SbRotation::identity()));
    // Opposite points: a half turn about the axis, not the identity.
    SbRotation half = p.getRotation(SbVec3f(0, 0, 1), SbVec3f(0, 3, -1));
    EXPECT_TRUE(apply(half, SbVec3f(0, 0, 1)).equals(SbVec3f(0, 0, -1), 1e-10f));
    // The axis itself must stay where it is. This shows that the half turn goes about y and not
    // about another line across the z direction.
    EXPECT_TRUE(apply(half, SbVec3f(0, 1, 0)).equals(SbVec3f(0, 1, 0), 1e-10f));
    // A point on the axis has no direction: no turn.
    EXPECT_TRUE(p.getRotation(SbVec3f(0, 1, 0), SbVec3f(1, 0, 0)) == SbRotation::identity());

    SbRotation r;
    // This call sets the previous point from which projectAndGetRotation measures. The next
    // pointer lies at sin(0.3), so the turn is 0.3 radians.
    p.project(at(0, 0));
    SbVec3f q = p.projectAndGetRotation(at(std::sin(0.3f), 0), r);
    EXPECT_TRUE(q.equals(SbVec3f(std::sin(0.3f), 0, std::cos(0.3f)), 1e-10f));
    EXPECT_TRUE(sameTurn(r, SbRotation(SbVec3f(0, 1, 0), 0.3f)));
}

TEST(SbCylinderProjectorTest, PlaneContinuesTheBandLinearly) {
    auto p = onCamera(SbCylinderPlaneProjector());
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, 1), 1e-10f));
    EXPECT_TRUE(p.project(at(1.5f, 0.2f)).equals(SbVec3f(1.5f, 0.2f, kTolZ), 1e-10f));

    // Same side, off the band: 0.5 apart gives 0.5 radians.
    SbVec3f a(1.2f, 0, kTolZ), b(1.7f, 0, kTolZ);
    EXPECT_TRUE(sameTurn(p.getRotation(a, b), SbRotation(SbVec3f(0, 1, 0), 0.5f)));
    EXPECT_TRUE(sameTurn(p.getRotation(b, a), SbRotation(SbVec3f(0, 1, 0), -0.5f)));
    // On the left side moving outwards means towards -x, so the same distance turns the other way.
    SbVec3f c(-1.2f, 0, kTolZ), d(-1.7f, 0, kTolZ);
    EXPECT_TRUE(sameTurn(p.getRotation(c, d), SbRotation(SbVec3f(0, 1, 0), -0.5f)));

    // From the band's centre out past its edge: the arc to the edge, then the
    // linear part beyond it.
    float edge = std::asin(0.9f);
    // asin(0.9) is about 1.120, and 1.7 - 0.9 adds 0.8, which makes 1.920 radians. The full
    // crossing below is twice that, about 3.840, so it passes a half turn.
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(0, 0, 1), b),
                         SbRotation(SbVec3f(0, 1, 0), edge + (1.7f - 0.9f))));
    // Across the band from one side to the other.
    EXPECT_TRUE(
        sameTurn(p.getRotation(d, b), SbRotation(SbVec3f(0, 1, 0), 2 * edge + 2 * (1.7f - 0.9f))));
}

TEST(SbCylinderProjectorTest, SheetMeetsTheCylinderSmoothly) {
    auto p = onCamera(SbCylinderSheetProjector());
    // Up to x = 1/√2 the sheet follows the cylinder, here √(1 - 0.25). Beyond that its height is 1
    // / (2x): 0.5 at x = 1 and 0.3125 at x = 1.6. Both formulas give 0.707 where they meet.
    EXPECT_TRUE(p.project(at(0.5f, 0)).equals(SbVec3f(0.5f, 0, std::sqrt(0.75f)), 1e-10f));
    EXPECT_TRUE(p.project(at(1, 0.4f)).equals(SbVec3f(1, 0.4f, 0.5f), 1e-10f));
    EXPECT_TRUE(p.project(at(1.6f, 0)).equals(SbVec3f(1.6f, 0, 1 / 3.2f), 1e-10f));
    // Either side of r/√2 the height barely changes.
    float r2 = 0.70710677f;
    EXPECT_NEAR(p.project(at(r2 - 1e-4f, 0))[2], p.project(at(r2 + 1e-4f, 0))[2], 1e-3f);

    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(0, 0, 1), SbVec3f(1, 0, 0)),
                         SbRotation(SbVec3f(0, 1, 0), kPi / 2)));
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(1, 0, 0), SbVec3f(0, 0, 1)),
                         SbRotation(SbVec3f(0, 1, 0), -kPi / 2)));
    // Three radii out on either side still counts as a quarter turn each, the same as at the
    // radius itself, so the whole is π.
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(-3, 0, 0), SbVec3f(3, 0, 0)),
                         SbRotation(SbVec3f(0, 1, 0), kPi)));
}

TEST(SbCylinderProjectorTest, GrazingViewsStayFinite) {
    // Looking straight down the axis: the band has no direction.
    SbCylinder alongView(SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 0, 1)), 1);
    auto s = onCamera(SbCylinderSectionProjector(alongView));
    auto pl = onCamera(SbCylinderPlaneProjector(alongView));
    auto sh = onCamera(SbCylinderSheetProjector(alongView));
    for (SbVec2f pt : {at(0, 0), at(0.5f, 0.2f), at(1.9f, 1.9f)}) {
        SCOPED_TRACE(testing::Message() << "pointer " << pt[0] << " " << pt[1]);
        // No particular position is expected for this view; the results only have to be free of
        // infinities and NaN.
        EXPECT_TRUE(finite(s.project(pt)));
        EXPECT_TRUE(finite(pl.project(pt)));
        EXPECT_TRUE(finite(sh.project(pt)));
    }
    // A pointer exactly on the silhouette.
    auto edge = onCamera(SbCylinderSheetProjector());
    EXPECT_TRUE(edge.project(at(1, 0)).equals(SbVec3f(1, 0, 0.5f), 1e-10f));
}
