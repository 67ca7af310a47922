#include "FaceSetFixture.h"
#include "FakeRender.h"

#include <gtest/gtest.h>

namespace {

struct CollideCase {
    std::vector<float> triangle;
    float nearest, farthest;
};

struct Collider {
    FakeView* view = new FakeView;
    FaceSetFixture f;
    Collider() {
        float lo[3] = {-0.5f, -0.5f, -0.5f}, hi[3] = {0.5f, 0.5f, 0.5f};
        view->box.extendBy(lo);
        view->box.extendBy(hi);
    }
    ~Collider() { view->release(); }
};

}  // namespace

TEST(TeskFaceSetCollideTest, DepthRangesAlongZ) {
    const CollideCase cases[] = {
        // Inside the box: its own lowest and highest depth.
        {{-0.2f, -0.2f, -0.1f, 0.2f, -0.2f, 0.1f, 0, 0.2f, 0.3f}, -0.1f, 0.3f},
        // Cutting through: clamped to the box faces.
        {{-5, -5, -5, 5, -5, 5, 0, 5, 0}, -0.5f, 0.5f},
        // Parallel to the depth plane: the same depth both ways.
        {{-3, -3, 0.2f, 3, -3, 0.2f, 0, 3, 0.2f}, 0.2f, 0.2f},
    };
    for (const CollideCase& c : cases) {
        Collider k;
        k.f.set(c.triangle, {0, 1, 2, -1});
        float nearest, farthest, normal[3];
        ASSERT_TRUE(k.f.faces->collide(k.view, 2, &nearest, &farthest, normal));
        EXPECT_NEAR(nearest, c.nearest, 1e-5f);
        EXPECT_NEAR(farthest, c.farthest, 1e-5f);
    }
}

TEST(TeskFaceSetCollideTest, EarlyRejectionsAndEmptySets) {
    Collider k;
    // The triangle's box overlaps, but its plane passes beside every corner.
    k.f.set({0.9f, -3, -3, 0.9f, 3, -3, 0.9f, 0, 3}, {0, 1, 2, -1});
    float nearest, farthest;
    EXPECT_FALSE(k.f.faces->collide(k.view, 2, &nearest, &farthest, nullptr));
    // Overlapping box, missing the cube through an edge plane.
    k.f.set({0.45f, 0.9f, 0, 0.9f, 0.45f, 0, 0.9f, 0.9f, 0}, {0, 1, 2, -1});
    EXPECT_FALSE(k.f.faces->collide(k.view, 2, &nearest, &farthest, nullptr));
    // No triangles.
    k.f.set({}, {});
    EXPECT_FALSE(k.f.faces->collide(k.view, 2, &nearest, &farthest, nullptr));
    EXPECT_EQ(nearest, 1.0f);
    EXPECT_EQ(farthest, -1.0f);
}

TEST(TeskFaceSetCollideTest, NormalComesFromTheDecidingTriangle) {
    Collider k;
    // Two triangles across the box: one tilted low, one flat high.
    k.f.set({-2, -2, -0.4f, 2, -2, -0.4f, 0, 2, -0.3f, -2, -2, 0.3f, 2, -2, 0.3f, 0, 2, 0.3f},
            {0, 1, 2, -1, 3, 4, 5, -1});
    float nearest, farthest, normal[3];
    ASSERT_TRUE(k.f.faces->collide(k.view, 2, &nearest, &farthest, normal));
    EXPECT_NEAR(nearest, -0.4f + 0.025f * 1.5f, 1e-5f);  // at y = -0.5
    EXPECT_GT(std::fabs(normal[1]), 0);                  // the tilted one
    ASSERT_TRUE(k.f.faces->collide(k.view, 2, nullptr, &farthest, normal));
    EXPECT_NEAR(farthest, 0.3f, 1e-5f);
    EXPECT_EQ(normal[0], 0);
    EXPECT_EQ(normal[1], 0);
    EXPECT_GT(normal[2], 0);
}
