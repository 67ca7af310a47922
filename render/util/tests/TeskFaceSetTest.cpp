/*
 * Checks how prepare() turns index lists into triangles with matching colours, normals and texture
 * coordinates. The cases load points and indices through FaceSetFixture, set flags or attribute
 * arrays, and read back lists, counts and binding bits. In an index list -1 ends a face and -2
 * starts another contour of the same one. A case that changes its input prepares again before it
 * looks at the results.
 */
#include "FaceSetFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 4×4 square (0-3) and a 2×2 hole inside it wound the other way (4-7).
const std::vector<float> kSquareAndHole = {0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 0,
                                           1, 1, 0, 1, 3, 0, 3, 3, 0, 3, 1, 0};

}  // namespace

TEST(TeskFaceSetTest, ConvexQuadSplitsAroundTheFirstCorner) {
    FaceSetFixture f;
    f.set({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 3, -1});
    ASSERT_TRUE(f.faces->prepare(0));
    ASSERT_EQ(f.faces->getTriangleCount(), 2);
    EXPECT_EQ(f.triangle(0), (std::array<int32_t, 3>{0, 1, 3}));
    EXPECT_EQ(f.triangle(1), (std::array<int32_t, 3>{3, 1, 2}));

    // Not convex: the tessellator covers the same quad.
    f.faces->setFlags(0, TESK_FACE_CONVEX);
    ASSERT_TRUE(f.faces->prepare(0));
    EXPECT_EQ(f.faces->getTriangleCount(), 2);
    // The tessellator may cut along either diagonal, so the count and area are checked instead of
    // corner indices.
    EXPECT_NEAR(f.area(), 1.0, 1e-6);
}

TEST(TeskFaceSetTest, TrianglesPassThroughAndLastFaceCloses) {
    FaceSetFixture f;
    f.set({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, -1, 0, 2, 3});
    TeskColorArray* colors = new TeskColorArray;
    float rgb[6] = {1, 0, 0, 0, 1, 0};
    colors->setData(rgb, 2);
    f.faces->setColors(colors);
    // Face 0 takes colour 1 and face 1 colour 0, so the list cannot be mistaken for plain face
    // order.
    int32_t perFace[2] = {1, 0};
    f.faces->setColorIndex(perFace, 2);
    f.faces->setFlags(0, TESK_FACE_COLOR_PER_VERTEX);
    ASSERT_TRUE(f.faces->prepare(0));
    ASSERT_EQ(f.faces->getTriangleCount(), 2);
    // Only triangles with their own per-face list: the player's lists serve.
    EXPECT_EQ(f.faces->getCoordTriangles(), f.index.data());
    EXPECT_EQ(f.faces->getColorTriangles(), perFace);
    // The list keeps its separators, so triangle 1 is read from entries 4 to 6, which end the list
    // without a final -1.
    EXPECT_EQ(f.triangle(1), (std::array<int32_t, 3>{0, 2, 3}));
    EXPECT_TRUE(f.faces->getBindings() & TESK_BIND_COLORS);
    EXPECT_EQ(f.faces->getRenderStateBits() & 0x004u, 0x004u);
    colors->release();
}

TEST(TeskFaceSetTest, DegenerateFacesStillCountForPerFaceColours) {
    FaceSetFixture f;
    // A two-point face and an empty one precede the real triangle, which is therefore face 2 and
    // must take colour 2.
    f.set({0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 1, -1, -1, 0, 1, 2, -1});
    TeskColorArray* colors = new TeskColorArray;
    float rgb[9] = {};
    colors->setData(rgb, 3);
    f.faces->setColors(colors);
    f.faces->setFlags(0, TESK_FACE_COLOR_PER_VERTEX);
    ASSERT_TRUE(f.faces->prepare(0));
    ASSERT_EQ(f.faces->getTriangleCount(), 1);
    EXPECT_EQ(f.faces->getColorTriangles()[0], 2);  // third face
    colors->release();
}

TEST(TeskFaceSetTest, HolesByMinusTwoAndByOnePolygonFlag) {
    FaceSetFixture f;
    f.set(kSquareAndHole, {0, 1, 2, 3, -2, 4, 5, 6, 7, -1});
    ASSERT_TRUE(f.faces->prepare(0));
    // Eight corners and one hole give 8 + 2 * 1 - 2 = 8 triangles, covering 16 - 4 = 12.
    EXPECT_EQ(f.faces->getTriangleCount(), 8);
    EXPECT_NEAR(f.area(), 12.0, 1e-5);

    // Here -1 separates the contours, and the flag joins them into one polygon instead of two
    // faces.
    f.set(kSquareAndHole, {0, 1, 2, 3, -1, 4, 5, 6, 7});
    f.faces->setFlags(TESK_FACE_ONE_POLYGON, TESK_FACE_ONE_POLYGON);
    ASSERT_TRUE(f.faces->prepare(0));
    EXPECT_EQ(f.faces->getTriangleCount(), 8);
    EXPECT_NEAR(f.area(), 12.0, 1e-5);
}

TEST(TeskFaceSetTest, EveryHoleOfAPolygonIsKept) {
    // An 8×2 strip with three unit holes: three -2 separators in a row.
    std::vector<float> p = {0, 0, 0, 8, 0, 0, 8, 2, 0, 0, 2, 0};
    std::vector<int32_t> index = {0, 1, 2, 3, -2};
    for (int h = 0; h < 3; ++h) {
        float x = 1 + 2.5f * h;
        int32_t base = static_cast<int32_t>(p.size() / 3);
        p.insert(p.end(), {x, 0.5f, 0, x, 1.5f, 0, x + 1, 1.5f, 0, x + 1, 0.5f, 0});
        index.insert(index.end(), {base, base + 1, base + 2, base + 3, h < 2 ? -2 : -1});
    }
    FaceSetFixture f;
    f.set(p, index);
    ASSERT_TRUE(f.faces->prepare(0));
    // Losing one hole would leave 14 instead of 13.
    EXPECT_NEAR(f.area(), 16.0 - 3.0, 1e-5);
}

TEST(TeskFaceSetTest, SelfIntersectingFaceTessellatesFromAnyStart) {
    // A bow-tie: the intersection vertex takes the data of one of its
    // sources, which must work when that is list position 0.
    const std::vector<float> bowTie = {0, 0, 0, 2, 2, 0, 2, 0, 0, 0, 2, 0};
    for (int32_t r = 0; r < 4; ++r) {
        FaceSetFixture f;
        f.set(bowTie, {r, (r + 1) % 4, (r + 2) % 4, (r + 3) % 4, -1});
        f.faces->setFlags(0, TESK_FACE_CONVEX);
        ASSERT_TRUE(f.faces->prepare(0));
        // The outline crosses itself at (1, 1), which is no listed point, so the two triangles are
        // counted but their area is not checked.
        EXPECT_EQ(f.faces->getTriangleCount(), 2) << "rotation " << r;
    }
}

TEST(TeskFaceSetTest, OutOfRangeIndicesNeverReachTheArrays) {
    FaceSetFixture f;
    f.set({0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 1, 3, -1});
    EXPECT_FALSE(f.faces->prepare(0));
    EXPECT_EQ(f.faces->getTriangleCount(), 0);

    // Fixed indices, then the array shrinks behind the face set's back.
    f.index[2] = 2;
    f.faces->setCoordIndex(f.index.data(), 4);
    ASSERT_TRUE(f.faces->prepare(0));
    // Index 2 now lies past the two remaining points, and prepare() has to notice although no
    // setter of the face set was called.
    f.coords->setData(f.points.data(), 2);
    EXPECT_FALSE(f.faces->prepare(0));
    f.coords->setData(f.points.data(), 3);
    ASSERT_TRUE(f.faces->prepare(0));

    // Attributes whose indices do not fit are left out.
    TeskColorArray* colors = new TeskColorArray;
    float rgb[6] = {};
    colors->setData(rgb, 2);
    f.faces->setColors(colors);
    // Index 2 does not exist among two colours. The coordinates are still good, so prepare()
    // succeeds and just leaves the colours out.
    int32_t badColor[4] = {0, 1, 2, -1};
    f.faces->setColorIndex(badColor, 4);
    ASSERT_TRUE(f.faces->prepare(0));
    EXPECT_FALSE(f.faces->getBindings() & TESK_BIND_COLORS);

    TeskNormalArray* normals = new TeskNormalArray;
    float n[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    normals->setData(n, 3);
    f.faces->setNormals(normals);
    int32_t shortList[2] = {0, 1};
    f.faces->setNormalIndex(shortList, 2);
    ASSERT_TRUE(f.faces->prepare(TESK_NEED_NORMALS));
    EXPECT_FALSE(f.faces->getBindings() & TESK_BIND_NORMALS);
    // Without their own list the normals follow the coordinate indices, 0 to 2, and three normals
    // cover them.
    f.faces->setNormalIndex(nullptr, 0);
    ASSERT_TRUE(f.faces->prepare(TESK_NEED_NORMALS));
    EXPECT_TRUE(f.faces->getBindings() & TESK_BIND_NORMALS);
    colors->release();
    normals->release();
}

TEST(TeskFaceSetTest, GeneratedNormalsFollowTheCreaseAngle) {
    // Two unit squares meeting at 90 degrees along the x axis.
    FaceSetFixture f;
    f.set({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, -1, 1, 0, -1},
          {0, 1, 2, 3, -1, 0, 1, 5, 4, -1});
    // The face normals, +z and +y, are pi/2 or about 1.571 apart. That exceeds 0.5, so the edge
    // stays sharp; under the later 3.2 it is smoothed.
    f.faces->setCreaseAngle(0.5f);
    ASSERT_TRUE(f.faces->prepare(TESK_NEED_NORMALS));
    ASSERT_TRUE(f.faces->getBindings() & TESK_BIND_NORMAL_PER_VERTEX);
    const float* n = f.faces->getNormalData();
    // Corner 0 (first face) and corner 4 (second face) share a point.
    EXPECT_NEAR(n[2], 1.0f, 1e-6f);
    // Normals are counted by face corner without separators, so entry 4 is the second face's first
    // corner, and + 1 picks its y part.
    EXPECT_NEAR(n[3 * 4 + 1], 1.0f, 1e-6f);

    f.faces->setCreaseAngle(3.2f);
    f.faces->setFlags(TESK_FACE_CCW, TESK_FACE_CCW);  // marks it for rebuilding
    ASSERT_TRUE(f.faces->prepare(TESK_NEED_NORMALS));
    // Fetched again because a rebuild may move the data.
    n = f.faces->getNormalData();
    // The sum of (0, 0, 1) and (0, 1, 0) has length sqrt(2), so its y and z parts become 1 /
    // sqrt(2).
    float h = std::sqrt(0.5f);
    EXPECT_NEAR(n[0], 0, 1e-6f);
    EXPECT_NEAR(n[1], h, 1e-6f);
    EXPECT_NEAR(n[2], h, 1e-6f);
    EXPECT_NEAR(n[3 * 4 + 1], h, 1e-6f);
    EXPECT_NEAR(n[3 * 4 + 2], h, 1e-6f);
}

TEST(TeskFaceSetTest, DefaultTextureCoordinates) {
    FaceSetFixture f;
    f.set({0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0}, {0, 1, 2, 3, -1});
    ASSERT_TRUE(f.faces->prepare(TESK_NEED_TEXCOORDS));
    ASSERT_TRUE(f.faces->getBindings() & TESK_BIND_TEXCOORDS);
    const float* st = f.faces->getTexCoordData();
    // Both axes are divided by the longer extent, 2, so the height of 1 reaches only 0.5 and a
    // texture keeps its proportions.
    const float expected[8] = {0, 0, 1, 0, 1, 0.5f, 0, 0.5f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(st[i], expected[i]) << i;
}

TEST(TeskFaceSetTest, PickReadsInterpolatedAttributes) {
    FaceSetFixture f;
    f.set({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2, -1});
    TeskNormalArray* normals = new TeskNormalArray;
    // The corner normals are the three axes, so the interpolated normal shows the hit weights
    // themselves: 1 - 0.25 - 0.5 = 0.25, then 0.25 and 0.5.
    float n[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    normals->setData(n, 3);
    f.faces->setNormals(normals);
    TeskPickRay* ray = new TeskPickRay;
    float origin[3] = {0.25f, 0.5f, 1}, down[3] = {0, 0, -1}, distance = 5;
    ASSERT_TRUE(ray->pick(f.faces, origin, down, &distance));
    EXPECT_FLOAT_EQ(distance, 1.0f);
    f.faces->prepare(TESK_NEED_NORMALS | TESK_NEED_TEXCOORDS);
    float st[2], normal[3];
    ASSERT_TRUE(ray->getHitAttributes(st, normal));
    EXPECT_NEAR(normal[0], 0.25f, 1e-6f);
    EXPECT_NEAR(normal[1], 0.25f, 1e-6f);
    EXPECT_NEAR(normal[2], 0.5f, 1e-6f);
    EXPECT_NEAR(st[0], 0.25f, 1e-6f);
    EXPECT_NEAR(st[1], 0.5f, 1e-6f);
    ray->release();
    normals->release();
}

TEST(TeskFaceSetTest, StaleOrMissingDataIsNotRead) {
    FaceSetFixture f;
    f.set({0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0}, {0, 1, 2, -1});
    ASSERT_TRUE(f.faces->prepare(TESK_NEED_TEXCOORDS));
    // The count follows the four points in the array, not the three indices used.
    EXPECT_EQ(f.faces->getTexCoordCount(), 4);
    // More points: the generated texture coordinates follow, so index 4 has one.
    f.set({0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0, 1, 1, 0}, {0, 1, 4, -1});
    // Texture coordinates are not requested this time, yet the ones made before must keep up with
    // the points.
    ASSERT_TRUE(f.faces->prepare(0));
    EXPECT_EQ(f.faces->getTexCoordCount(), 5);
    EXPECT_TRUE(f.faces->getBindings() & TESK_BIND_TEXCOORDS);

    // Colours taken away after a build are no longer bound.
    TeskColorArray* colors = new TeskColorArray;
    float rgb[15] = {};
    colors->setData(rgb, 5);
    f.faces->setColors(colors);
    ASSERT_TRUE(f.faces->prepare(0));
    EXPECT_TRUE(f.faces->getBindings() & TESK_BIND_COLORS);
    f.faces->setColors(nullptr);
    ASSERT_TRUE(f.faces->prepare(0));
    EXPECT_FALSE(f.faces->getBindings() & TESK_BIND_COLORS);
    colors->release();
}

TEST(TeskFaceSetTest, DegenerateLastContourStillClosesItsPolygon) {
    // Square, hole, then a two-point "contour" ending the group, then a
    // separate triangle that must not land inside the open polygon.
    std::vector<float> p = kSquareAndHole;
    p.insert(p.end(), {10, 0, 0, 11, 0, 0, 10, 1, 0});
    FaceSetFixture f;
    // The two-point contour 0, 1 adds no triangles, but the -1 after it must still end the
    // polygon: 8 triangles plus 1 make 9, and 12 + 0.5 is the area.
    f.set(p, {0, 1, 2, 3, -2, 4, 5, 6, 7, -2, 0, 1, -1, 8, 9, 10, -1});
    ASSERT_TRUE(f.faces->prepare(0));
    EXPECT_EQ(f.faces->getTriangleCount(), 9);
    EXPECT_NEAR(f.area(), 12.5, 1e-5);
}
