// The examine trackball: sphere and sheet projection and the rotation
// between successive points.

#include <playercore/YpSphereProjector.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(YpSphereProjectorTest, RotationsBetweenSuccessivePoints) {
    YpSphereProjector projector;
    const KqrVec3f a = projector.project(0, 0);
    const KqrVec3f b = projector.project(0.1f, 0);
    const float chord = (b - a).length();
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        KqrVec3f axis;
        float angle;
    } cases[] = {
        {"at the start point: the identity", 0.2f, 0.1f, 0.2f, 0.1f, {0, 0, 0.1f}, 0},
        {"(0, 0) to (0.1, 0) on the sphere",
         0,
         0,
         0.1f,
         0,
         {0, 1, 0},
         -2 * std::asin(chord / 1.4f)},
        {"upward turns about -x", 0, 0, 0, 0.1f, {-1, 0, 0}, -2 * std::asin(chord / 1.4f)},
        {"farther apart than the diameter: the identity", -3, 0, 3, 0, {0, 0, 0.1f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        projector.start(c.x0, c.y0);
        const YpSphereProjector::Rotation r = projector.getRotation(c.x1, c.y1);
        EXPECT_NEAR(r.axis.x, c.axis.x, 1e-6);
        EXPECT_NEAR(r.axis.y, c.axis.y, 1e-6);
        EXPECT_NEAR(r.axis.z, c.axis.z, 1e-6);
        EXPECT_NEAR(r.angle, c.angle, 1e-6);
    }
    // The chord is nearly the pointer move: the angle of the rows is about
    // -2 asin(0.1 / 1.4).
    EXPECT_NEAR(-2 * std::asin(chord / 1.4f), -2 * std::asin(0.1f / 1.4f), 1e-3);
}

TEST(YpSphereProjectorTest, SphereNearTheCentreSheetBeyond) {
    YpSphereProjector projector;
    EXPECT_NEAR(projector.project(0, 0).z, 0.7f, 1e-5);
    EXPECT_NEAR(projector.project(0.3f, 0.2f).z, 0.6f, 1e-5);
    // Beyond 0.7 / sqrt(2) the sheet z = 0.245 / d; both meet there.
    EXPECT_NEAR(projector.project(1.0f, 0).z, 0.245f, 1e-6);
    EXPECT_NEAR(projector.project(0.494f, 0).z, projector.project(0.496f, 0).z, 2e-3);
    // Each rotation is taken from the point before.
    projector.start(0, 0);
    projector.getRotation(0.1f, 0);
    const YpSphereProjector::Rotation back = projector.getRotation(0, 0);
    EXPECT_NEAR(back.axis.y, -1, 1e-6);
}

}  // namespace
