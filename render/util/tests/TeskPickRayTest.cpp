/*
 * Exercises ray picks against fake triangle lists and a face set. A pick reads its distance
 * argument as the limit and, on success, overwrites it with the hit distance, while the ray keeps
 * the hit for later queries. That makes the order of calls matter: a reused distance variable
 * carries the last result into the next pick as its limit.
 */
#include "FaceSetFixture.h"
#include "FakeRender.h"

#include <gtest/gtest.h>

namespace {

// The triangle (0,0,z) (1,0,z) (0,1,z).
std::array<float, 9> unitTriangle(float z) { return {0, 0, z, 1, 0, z, 0, 1, z}; }

// Holds the creation reference of both objects and drops it on scope exit, which also covers a
// test left early by a failed ASSERT. The target outlives the ray's release even when the ray
// still refers to it from a hit.
struct Scene {
    FakeTriangles* target = new FakeTriangles;
    TeskPickRay* ray = new TeskPickRay;
    ~Scene() {
        ray->release();
        target->release();
    }
};

}  // namespace

TEST(TeskPickRayTest, RefusesEmptyQueries) {
    Scene s;
    s.target->triangles.push_back(unitTriangle(0));
    float origin[3] = {0.2f, 0.2f, 5}, down[3] = {0, 0, -1};
    float distance = 10;
    ASSERT_TRUE(s.ray->pick(s.target, origin, down, &distance));
    ASSERT_TRUE(s.ray->hasHit());
    // Distance 0 and a null target answer false and keep the earlier hit.
    float zero = 0;
    EXPECT_FALSE(s.ray->pick(s.target, origin, down, &zero));
    float ten = 10;
    EXPECT_FALSE(s.ray->pick(nullptr, origin, down, &ten));
    float none[3] = {0, 0, 0};
    EXPECT_FALSE(s.ray->pick(s.target, origin, none, &ten));
    EXPECT_TRUE(s.ray->hasHit());
    // Neither the null target nor the zero direction wrote to the limit.
    EXPECT_EQ(ten, 10.0f);
}

TEST(TeskPickRayTest, ReportsTrueDistanceForLongDirection) {
    Scene s;
    s.target->triangles.push_back(unitTriangle(0));
    // The direction has length 2, so the plane is reached at parameter 2.5; the reported distance
    // must still be 5, in units of space.
    float origin[3] = {0.2f, 0.2f, 5}, down[3] = {0, 0, -2};
    float distance = 10;
    ASSERT_TRUE(s.ray->pick(s.target, origin, down, &distance));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    const float* w = s.ray->getWeights();
    // Weights follow the corner order: at (0.2, 0.2) the first corner gets 1 - 0.2 - 0.2 = 0.6.
    EXPECT_NEAR(w[0], 0.6f, 1e-6f);
    EXPECT_NEAR(w[1], 0.2f, 1e-6f);
    EXPECT_NEAR(w[2], 0.2f, 1e-6f);
}

TEST(TeskPickRayTest, EdgeGrazeAcceptedLimitRejected) {
    Scene s;
    s.target->triangles.push_back(unitTriangle(0));
    float down[3] = {0, 0, -1};
    // On the hypotenuse: u + w is exactly 1.
    float edge[3] = {0.5f, 0.5f, 1};
    float distance = 10;
    EXPECT_TRUE(s.ray->pick(s.target, edge, down, &distance));
    EXPECT_FLOAT_EQ(distance, 1.0f);
    // Just outside it.
    float outside[3] = {0.5f, 0.5001f, 1};
    // The hit above left 1 in distance; without this reset the limit alone could cause the miss.
    distance = 10;
    EXPECT_FALSE(s.ray->pick(s.target, outside, down, &distance));
    // A hit exactly at the limit is not accepted.
    float inside[3] = {0.25f, 0.25f, 1};
    distance = 1;
    EXPECT_FALSE(s.ray->pick(s.target, inside, down, &distance));
    EXPECT_EQ(distance, 1.0f);
    distance = 1.0001f;
    EXPECT_TRUE(s.ray->pick(s.target, inside, down, &distance));
}

TEST(TeskPickRayTest, NearestWinsAndTiesKeepTheFirst) {
    Scene s;
    // From z = 5 the distances are 6, 3, 3 and 4. Index 1 replaces index 0 for being nearer, index
    // 2 only ties and so does not replace it, and index 3 is farther.
    s.target->triangles = {unitTriangle(-1), unitTriangle(2), unitTriangle(2), unitTriangle(1)};
    float origin[3] = {0.1f, 0.1f, 5}, down[3] = {0, 0, -1};
    float distance = 100;
    ASSERT_TRUE(s.ray->pick(s.target, origin, down, &distance));
    EXPECT_FLOAT_EQ(distance, 3.0f);
    EXPECT_EQ(s.ray->getHitRecord()->triangle, 1);
    EXPECT_EQ(s.ray->getHitObject(), s.target);
    float tex[2], normal[3];
    EXPECT_TRUE(s.ray->getHitAttributes(tex, normal));
    // One request to the target in all, not one for each triangle considered.
    EXPECT_EQ(s.target->attributeCalls, 1);
    // The ray holds the target until cleared.
    EXPECT_EQ(s.target->getRefCount(), 2);
    s.ray->clear();
    EXPECT_EQ(s.target->getRefCount(), 1);
    EXPECT_FALSE(s.ray->getHitAttributes(tex, normal));
}

TEST(TeskHitRecordTest, ReleaseLeavesNonPositiveCountsAlone) {
    float w[3] = {1, 0, 0};
    // The count starts at 1, so ref makes it 2 and the first release brings it back to 1.
    auto* rec = new TeskHitRecord(3, w);
    rec->ref();
    rec->release();
    EXPECT_EQ(rec->getRefCount(), 1);
    rec->release();  // destroyed here; ASan would report a second free
}

// Two identical triangles of one face set: whatever the pick's distance
// limit, the first triangle tested stays the hit.
TEST(TeskPickRayTest, EquallyDistantFaceSetTrianglesKeepTheFirst) {
    struct Case {
        const char* name;
        float limit;
    };
    const Case cases[] = {{"limit 7", 7}, {"limit 10", 10}, {"limit 50", 50}, {"limit 1e4", 1e4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaceSetFixture f;
        // Six separate points, the last three repeating the first three, with -1 closing each
        // face. The coincident faces therefore share no vertex indices, and triangle 0 must win
        // the tie under each limit.
        f.set({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2, -1, 3, 4, 5, -1});
        TeskPickRay* ray = new TeskPickRay;
        float origin[3] = {0.2f, 0.2f, 5}, down[3] = {0, 0, -1};
        // Copied afresh for each case because the pick overwrites it with 5.
        float distance = c.limit;
        ASSERT_TRUE(ray->pick(f.faces, origin, down, &distance));
        EXPECT_FLOAT_EQ(distance, 5.0f);
        EXPECT_EQ(ray->getHitRecord()->triangle, 0);
        ray->release();
    }
}
