/*
 * Checks the bounds of a Billboard and the rotation that turns it to the viewer. Both are asked
 * for inside a cascade: the first test compares the render box with the collision box, the second
 * runs a table of eye positions and axes through computeRotation.
 */
#include "NodeTestSupport.h"

#include <playercore/YpBillboard.h>
#include <playercore/YpNodeClass.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(YpBillboardTest, TheRenderBoxHoldsTheChildrenInEveryOrientation) {
    NodeScene scene;
    ASSERT_TRUE(scene.load(
        "DEF B Billboard { children Transform { translation 1.5 1.5 1.5 children Shape { "
        "geometry Box { size 1 1 1 } } } }"));
    auto* b = ypNodeAs<YpBillboard>(scene.node("B"));
    ASSERT_NE(b, nullptr);
    YpBox3f box;
    scene.cascade([&] { box = b->getBoundingBox(); });
    for (int k = 0; k < 3; ++k) {
        // The child's farthest corner is 1.5 + 0.5 = 2 on each axis, so its distance from the
        // origin is sqrt(4 + 4 + 4) = sqrt(12), and the box must reach that far both ways.
        EXPECT_NEAR(box.min[k], -std::sqrt(12.0f), 1e-5f);
        EXPECT_NEAR(box.max[k], std::sqrt(12.0f), 1e-5f);
    }
    EXPECT_FALSE(b->getBoundingBox2().isEmpty());
    EXPECT_NEAR(b->getBoundingBox2().max[0], 2, 1e-6f) << "the collision box is the plain one";
}

TEST(YpBillboardTest, TurnsTowardsTheViewer) {
    const float pi = 3.14159265f;
    // The front is +z: a quarter turn about y brings it to an eye on +x. In the free case the eye
    // gives no direction, so only up counts, and -pi/2 about z takes +y to +x.
    struct Case {
        const char* name;
        const char* axis;
        KqrVec3f eye, up;
        KqrVec3f axisWanted;
        float angleWanted;
    } cases[] = {
        {"about y towards +x", "0 1 0", {5, 0, 0}, {0, 1, 0}, {0, 1, 0}, pi / 2},
        {"about y towards -z", "0 1 0", {0, 3, -5}, {0, 1, 0}, {0, 1, 0}, -pi},
        {"eye on the axis keeps the last turn", "0 1 0", {0, 5, 0}, {0, 0, 1}, {0, 0, 1}, 0},
        {"axis +z never turns", "0 0 1", {5, 1, 0}, {0, 1, 0}, {0, 0, 1}, 0},
        {"free, eye at the origin: up only", "0 0 0", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, -pi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case means no earlier turn is carried over, so the last turn kept
        // is the initial zero rotation.
        NodeScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF B Billboard { axisOfRotation ") + c.axis + " }"));
        auto* b = ypNodeAs<YpBillboard>(scene.node("B"));
        KqrRotation r;
        scene.cascade([&] { r = b->computeRotation(c.eye, c.up, KqrMatrix()); });
        EXPECT_TRUE(r.equals(KqrRotation(c.axisWanted, c.angleWanted), 1e-5f))
            << r.x << " " << r.y << " " << r.z << " " << r.angle;
    }
}

}  // namespace
