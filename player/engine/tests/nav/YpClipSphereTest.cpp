// The exact sphere-box test: contact parameters along a box axis.

#include <playercore/YpClipSphere.h>

#include <gtest/gtest.h>

namespace {

// The matrix that takes the sphere's frame to the unit box of a box of that
// size centred there (axis aligned).
KqrMatrix boxAt(const KqrVec3f& centre, float size) {
    KqrMatrix m;
    m.setTranslate(-centre);
    KqrMatrix s;
    s.setScale(1 / size);
    return m * s;
}

TEST(YpClipSphereTest, ContactAlongAnAxis) {
    struct Case {
        const char* name;
        KqrVec3f centre;
        float size, radius;
        int hit;
        float nearValue, farValue;
    } cases[] = {
        // Centre inside: the sphere's lowest and highest points along x.
        {"centre inside", {0, 0, 0}, 4, 1, 1, -0.25f, 0.25f},
        {"sphere over both end faces", {0, 0, 0}, 4, 3, 1, -0.5f, 0.5f},
        {"beyond one slab", {5, 0, 0}, 1, 1, 0, 0, 0},
        // Beyond two side faces: only the edge where they meet touches,
        // over x = +-sqrt(1 - 2 * 0.7^2).
        {"along an edge", {0, 1.2f, 1.2f}, 1, 1, 1, -0.14142f, 0.14142f},
        {"past the edge", {0, 1.3f, 1.3f}, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YpClipSphere sphere;
        sphere.init(c.radius, boxAt(c.centre, c.size));
        EXPECT_EQ(sphere.clip(0, true, true), c.hit);
        if (c.hit) {
            EXPECT_NEAR(sphere.getNearValue(), c.nearValue, 1e-4f);
            EXPECT_NEAR(sphere.getFarValue(), c.farValue, 1e-4f);
        } else {
            // Nothing found: the next clip answers at once.
            EXPECT_EQ(sphere.clip(1, true, true), 0);
        }
    }
}

TEST(YpClipSphereTest, DegenerateSegmentsAndDirectionsAreNoContact) {
    YpClipSphere sphere;
    sphere.init(1, KqrMatrix());
    float t = 0;
    EXPECT_EQ(sphere.intersectWithLine(KqrVec3f(0.5f, 0, 0), KqrVec3f(0.5f, 0, 0), t, true, true),
              0);
    KqrVec3f out;
    sphere.projectOntoPlane(0, 1, KqrVec3f(0.2f, 0.3f, 0), KqrVec3f(0, 1, 0), out);
    EXPECT_EQ(out, KqrVec3f(0.2f, 0.3f, 0));
}

}  // namespace
