/*
 * Checks how the section, plane and sheet projectors turn screen points into points on or around a
 * unit sphere, and pairs of such points into rotations. Each test places a projector on a camera,
 * compares projected points first, then feeds hand-picked points to getRotation. Point comparisons
 * use a squared distance, so 1e-10f allows an error of about 1e-5. The last test repeats the
 * projection with a perspective camera, a moved working space and a copy.
 */
#include <scenecore/SbSpherePlaneProjector.h>
#include <scenecore/SbSphereSectionProjector.h>
#include <scenecore/SbSphereSheetProjector.h>

#include <gtest/gtest.h>

#include <cmath>

#include "ValueTestSupport.h"

TEST(SbSphereProjectorTest, SectionProjectsOntoTheCap) {
    auto p = onCamera(SbSphereSectionProjector());
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, 1), 1e-10f));
    EXPECT_TRUE(p.project(at(2, 0)).equals(SbVec3f(2, 0, kTolZ), 1e-10f));
    // Inside the cap the height comes from the sphere: 1 - 0.09 - 0.16 = 0.75. The point (2, 0)
    // above misses the sphere and lands on the flat plane at kTolZ instead.
    EXPECT_TRUE(p.project(at(0.3f, 0.4f)).equals(SbVec3f(0.3f, 0.4f, std::sqrt(0.75f)), 1e-10f));
    EXPECT_TRUE(p.isPointInFront(SbVec3f(0.3f, 0, 0.1f)));
    EXPECT_FALSE(p.isPointInFront(SbVec3f(0.3f, 0, -0.1f)));

    // The rim is outside, and so is a point just inside it.
    EXPECT_FALSE(p.isWithinTolerance(SbVec3f(0.9f, 0, kTolZ)));
    // The limit lies between 0.897 and 0.8995, slightly inside the rim at 0.9, so a point
    // projected onto the rim does not flicker between cap and plane through rounding.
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
    // Solves |planePoint + t * dir| = 1 for t. The plane point is inside the unit sphere, so the
    // root with the plus sign is the one exit in the forward direction.
    SbVec3f dir = out - planePoint;
    dir.normalize();
    float b = planePoint.dot(dir);
    SbVec3f exit = planePoint + dir * (-b + std::sqrt(b * b - planePoint.dot(planePoint) + 1));
    SbRotation r = p.getRotation(SbVec3f(0, 0, 1), out);
    EXPECT_TRUE(apply(r, SbVec3f(0, 0, 1)).equals(exit, 1e-10f));

    // Both on the plane, a quarter turn apart around the plane point.
    SbVec3f a(1.5f, 0, kTolZ), c(0, 1.5f, kTolZ), far(0, 2, kTolZ);
    EXPECT_TRUE(sameTurn(p.getRotation(a, c), SbRotation(SbVec3f(0, 0, 1), kPi / 2)));
    // The distance from the plane point grows from 1.5 to 2, but only the quarter turn counts
    // until a radial factor is set.
    EXPECT_TRUE(sameTurn(p.getRotation(a, far), SbRotation(SbVec3f(0, 0, 1), kPi / 2)))
        << "no radial roll by default";
    p.setRadialFactor(1);
    // With factor 1 the outward move of 2 - 1.5 = 0.5 on a sphere of radius 1 adds a roll of 0.5
    // radians.
    EXPECT_TRUE(sameTurn(p.getRotation(a, far), SbRotation(SbVec3f(0, 0, 1), kPi / 2) *
                                                    SbRotation(SbVec3f(0, 1, 0), 0.5f)));
}

TEST(SbSphereProjectorTest, PlaneRollsTheSphereOffTheCap) {
    auto p = onCamera(SbSpherePlaneProjector());
    EXPECT_TRUE(p.project(at(0, 0)).equals(SbVec3f(0, 0, 1), 1e-10f));
    EXPECT_TRUE(p.project(at(1.5f, -0.5f)).equals(SbVec3f(1.5f, -0.5f, kTolZ), 1e-10f));
    // Off the cap the sphere rolls like a ball: 0.5 along x at radius 1 is 0.5 radians about y.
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
    // The pole-to-rim arc alone is asin(0.9), about 1.12 radians, so a larger angle shows that the
    // stretch on the plane was added.
    EXPECT_GT(angle, std::asin(0.9f));
}

TEST(SbSphereProjectorTest, SheetAndItsHalfTurn) {
    auto p = onCamera(SbSphereSheetProjector());
    EXPECT_TRUE(p.project(at(0.3f, 0.4f)).equals(SbVec3f(0.3f, 0.4f, std::sqrt(0.75f)), 1e-10f));
    // At distance 1 from the axis the sphere's own height would be 0; the sheet is still at 0.5
    // there.
    EXPECT_TRUE(p.project(at(0.6f, 0.8f)).equals(SbVec3f(0.6f, 0.8f, 0.5f), 1e-10f));
    EXPECT_TRUE(p.project(at(1, 0)).equals(SbVec3f(1, 0, 0.5f), 1e-10f));

    // The points are 2 apart, the sphere's diameter, which gives a half turn. At 2.5 apart, below,
    // no chord of the sphere fits and the result is the identity.
    EXPECT_TRUE(sameTurn(p.getRotation(SbVec3f(-1, 0, 0.5f), SbVec3f(1, 0, 0.5f)),
                         SbRotation(SbVec3f(0, 1, 0), kPi)));
    EXPECT_TRUE(p.getRotation(SbVec3f(-1, 0, 0.5f), SbVec3f(1.5f, 0, 0.5f)) ==
                SbRotation::identity());
    // In line with the centre there is no cross product; still a half turn.
    SbRotation half = p.getRotation(SbVec3f(-1, 0, 0), SbVec3f(1, 0, 0));
    EXPECT_TRUE(apply(half, SbVec3f(-1, 0, 0)).equals(SbVec3f(1, 0, 0), 1e-10f));

    SbRotation r;
    // Sets the starting point that projectAndGetRotation measures from; projecting the same spot
    // again must give no turn.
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
    // Results are in working space. The eye, at z = 4 in the world, is at z = 5 there, still on
    // the axis, so the nearest point stays (0, 0, 1).
    p.setWorkingSpace(m);
    EXPECT_TRUE(p.project(SbVec2f(0.5f, 0.5f)).equals(SbVec3f(0, 0, 1), 1e-10f));
    std::unique_ptr<SbProjector> copy(p.copy());
    EXPECT_TRUE(copy->project(SbVec2f(0.5f, 0.5f)).equals(SbVec3f(0, 0, 1), 1e-10f));
}
