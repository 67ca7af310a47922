/*
 * Checks which faces a Cylinder lists for each choice of side, top and bottom, how its cap is
 * textured, and how bad dimensions are refused. The ring has 16 points at each end, the bottom
 * ones numbered 0 to 15 and the top ones 16 to 31. With all parts drawn, the lists hold the bottom
 * cap first, then the side quads, then the top cap. Tests that address entries by number depend on
 * that order.
 */
#include "RecordingRender.h"

#include <playercore/YpCylinder.h>

#include <gtest/gtest.h>

TEST(YpCylinderTest, ThePartsDrawnChooseTheLayoutAndTheBox) {
    struct Case {
        const char* fields;
        size_t entries;
        int triangles;
        // The opening indices reveal which part comes first: 15, 14, 13 is the bottom cap, 16, 0,
        // 1 the first side quad and 16, 17, 18 the top cap.
        std::vector<int32_t> firstFace;
        float boxLow, boxHigh;
    } cases[] = {
        {"", 114, 60, {15, 14, 13}, -1, 1},
        {"top FALSE", 97, 46, {15, 14, 13}, -1, 1},
        {"bottom FALSE", 97, 46, {16, 0, 1}, -1, 1},
        // The two caps, top first.
        {"side FALSE", 34, 28, {16, 17, 18}, -1, 1},
        {"side FALSE bottom FALSE", 17, 14, {16, 17, 18}, 1, 1},
        {"side FALSE top FALSE", 17, 14, {15, 14, 13}, -1, -1},
        // Nothing drawn, but the bottom disc is the box.
        {"side FALSE top FALSE bottom FALSE", 0, 0, {}, -1, -1},
    };
    // The side is 16 quads of five entries, 80 in all and 32 triangles; a cap is 17 entries and 14
    // triangles. So the full shape has 80 + 17 + 17 = 114 entries and 60 triangles, and dropping
    // one cap leaves 97 and 46.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        RenderScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF C Cylinder { ") + c.fields + " }"));
        auto* cylinder = static_cast<YpCylinder*>(scene.node("C"));
        RecordingFaceSet* faces = scene.faceSetOf(cylinder);
        ASSERT_NE(faces, nullptr);
        EXPECT_EQ(faces->coordIndex.size(), c.entries);
        EXPECT_EQ(faces->texCoordIndex.size(), c.entries);
        EXPECT_EQ(int(preparedTriangles(faces).size()), c.triangles);
        // Only as many entries are compared as the case names, so the case that draws nothing
        // compares two empty lists.
        EXPECT_EQ(std::vector<int32_t>(faces->coordIndex.begin(),
                                       faces->coordIndex.begin() + int(c.firstFace.size())),
                  c.firstFace);
        const YpBox3f& box = cylinder->getBoundingBox();
        EXPECT_FLOAT_EQ(box.min[1], c.boxLow);
        EXPECT_FLOAT_EQ(box.max[1], c.boxHigh);
        EXPECT_FLOAT_EQ(box.max[0], 1);
    }
}

TEST(YpCylinderTest, TheTopCapMapsTheTextureOntoItsDiscAsSeenFromAbove) {
    RenderScene scene;
    // A radius and height away from the defaults show that the texture coordinates are independent
    // of the size while the points scale.
    ASSERT_TRUE(scene.load("DEF C Cylinder { radius 3 height 1 }"));
    RecordingFaceSet* faces = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("C")));
    const std::vector<float> points = valuesOf(faces->coords, 3);
    const std::vector<float> tex = valuesOf(faces->texCoords, 2);
    // Top point 16 + k at ring angle k: its disc coordinate is where the
    // point lies seen from above with -Z up, (0.5, 0.5) in the middle.
    for (int e = 97; e < 113; ++e) {
        // Entries 0 to 16 are the bottom cap and 17 to 96 the side, so the top cap's 16 points are
        // 97 to 112, with its -1 at 113.
        const int32_t p = faces->coordIndex[size_t(e)];
        const int32_t t = faces->texCoordIndex[size_t(e)];
        // Dividing by 6, twice the radius, maps -3..3 onto a width of one. A point at x = 3 gets s
        // = 1, and one at z = -3 gets t = 1 because the z term is subtracted.
        EXPECT_NEAR(tex[size_t(2 * t)], 0.5f + points[size_t(3 * p)] / 6, 1e-6);
        EXPECT_NEAR(tex[size_t(2 * t + 1)], 0.5f - points[size_t(3 * p + 2)] / 6, 1e-6);
        EXPECT_FLOAT_EQ(points[size_t(3 * p + 1)], 0.5f);
    }
}

TEST(YpCylinderTest, InvalidDimensionsAreReportedOnceAndNeverDrawn) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF C Cylinder { radius 0 }"));
    auto* cylinder = static_cast<YpCylinder*>(scene.node("C"));
    EXPECT_EQ(scene.build(cylinder)->kind, YpGeometryRenderObject::kInvalid);
    EXPECT_TRUE(cylinder->getBoundingBox().isEmpty());
    // Both the build and the box request have run by now, and together they may log only one
    // message.
    EXPECT_EQ(capture.count(), 1u);
    EXPECT_TRUE(logged(capture, "Cylinder has invalid radius (0.000000) or height (2.000000)"));
}
