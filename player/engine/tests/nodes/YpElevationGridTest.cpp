/*
 * Checks how an ElevationGrid turns a height list into points, triangles, colours and a box.
 * Points are stored row by row along x, and each cell gives two triangles. The node keeps a build
 * mask of stale parts: events set bits in it, and the next build refreshes just those parts of the
 * existing face set. Grids with bad dimensions, spacing or too few heights give an invalid record
 * instead, and a later height event can make them valid again.
 */
#include "RecordingRender.h"

#include <playercore/YpElevationGrid.h>

#include <gtest/gtest.h>

TEST(YpElevationGridTest, ATwoByTwoGridIsTwoTrianglesWithDefaultTextureCoordinates) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF G ElevationGrid { xDimension 2 zDimension 2 xSpacing 2 "
                   "height [ 0 1 2 3 ] }"));
    auto* grid = static_cast<YpElevationGrid*>(scene.node("G"));
    RecordingFaceSet* faces = scene.faceSetOf(grid);
    ASSERT_NE(faces, nullptr);
    // Point numbers are row * xDimension + column. The cell's corners are 0 and 1 in the first row
    // and 2 and 3 in the second; both triangles start at 0 and share the diagonal 0-3.
    EXPECT_EQ(faces->coordIndex, (std::vector<int32_t>{0, 2, 3, -1, 0, 3, 1, -1}));
    EXPECT_EQ(faces->texCoordIndex, faces->coordIndex);
    // Each point is (column * xSpacing, height, row * zSpacing). With xSpacing 2 and the default
    // zSpacing of 1, point 3 becomes (2, 3, 1).
    EXPECT_EQ(valuesOf(faces->coords, 3), (std::vector<float>{0, 0, 0, 2, 1, 0, 0, 2, 1, 2, 3, 1}));
    // Default texture coordinates run from 0 to 1 across the grid whatever the spacing, so point 1
    // at x = 2 still gets s = 1.
    EXPECT_EQ(valuesOf(faces->texCoords, 2), (std::vector<float>{0, 0, 1, 0, 0, 1, 1, 1}));
    EXPECT_EQ(preparedTriangles(faces).size(), 2u);
    const YpBox3f& box = grid->getBoundingBox();
    EXPECT_EQ(std::vector<float>(box.max, box.max + 3), (std::vector<float>{2, 3, 1}));
    EXPECT_EQ(std::vector<float>(box.min, box.min + 3), (std::vector<float>{0, 0, 0}));
}

TEST(YpElevationGridTest, TooFewHeightsAreReportedAtEveryBuildUntilSetHeightBringsEnough) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Shape { geometry DEF G ElevationGrid { xDimension 2 "
                   "zDimension 2 height [ 0 0 0 ] } }"));
    auto* grid = static_cast<YpElevationGrid*>(scene.node("G"));
    const char* message = "ElevationGrid has too few height values for dimensions 2, 2";
    // A failed build is not remembered as done: the second one checks the heights again and logs
    // again, so the message count equals the number of builds.
    for (int build = 1; build <= 2; ++build) {
        EXPECT_EQ(scene.build(grid)->kind, YpGeometryRenderObject::kInvalid);
        EXPECT_EQ(capture.count(), size_t(build));
        EXPECT_TRUE(logged(capture, message));
    }
    scene.cascade([&] { sendList<float>(grid, "set_height", {0, 0, 0, 1}); });
    EXPECT_EQ(scene.build(grid)->kind, YpGeometryRenderObject::kFaces);
    // The count stays at 2, showing that the build with four heights logged nothing.
    EXPECT_EQ(capture.count(), 2u);
    EXPECT_FLOAT_EQ(grid->getBoundingBox().max[1], 1);
}

TEST(YpElevationGridTest, NewHeightsOnlyRefreshThePoints) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF G ElevationGrid { xDimension 3 zDimension 2 "
                   "height [ 0 0 0 0 0 0 ] color DEF C Color { color [ 1 0 0, 0 1 0 ] } "
                   "colorPerVertex FALSE }"));
    auto* grid = static_cast<YpElevationGrid*>(scene.node("G"));
    RecordingFaceSet* faces = scene.faceSetOf(grid);
    ASSERT_NE(faces, nullptr);
    // The first build has cleared every stale bit, so whatever the mask shows later comes from the
    // events sent after this point.
    EXPECT_EQ(grid->getBuildMask(), 0u);
    // A copy, not a reference: the live counters go on rising with the next build and are compared
    // with these.
    const auto before = faces->calls;
    scene.cascade([&] { sendList<float>(grid, "set_height", {0, 0, 0, 0, 0, 5}); });
    EXPECT_EQ(grid->getBuildMask(), unsigned(YpElevationGrid::kPoints));
    scene.build(grid);
    EXPECT_EQ(faces->calls["coords"], before.at("coords") + 1);
    // Heights change neither the colours nor the texture coordinates nor the index lists checked
    // here, so these must not be handed to the face set again. The at() lookup also demands that
    // the first build had set each part.
    for (const char* part : {"colors", "colorIndex", "normals", "texCoords", "texCoordIndex"})
        EXPECT_EQ(faces->calls[part], before.at(part)) << part;
    // Element 16 is the y of point 5, 5 * 3 + 1, the last of the 3 x 2 points and the one height
    // that changed.
    EXPECT_EQ(valuesOf(faces->coords, 3)[16], 5);
    // A new Color refreshes only the colours.
    scene.cascade([&] { sendList<float>(scene.node("C"), "color", {0, 1, 0, 0, 0, 1}, 3); });
    EXPECT_EQ(grid->getBuildMask(), unsigned(YpElevationGrid::kColors));
}

TEST(YpElevationGridTest, ColoursPerFaceIndexBothTrianglesOfACell) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF G ElevationGrid { xDimension 2 zDimension 2 height [ 0 0 0 0 ] "
                   "colorPerVertex FALSE color Color { color [ 0 0 1 ] } }"));
    RecordingFaceSet* faces = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("G")));
    // The list has an entry per triangle, not per cell, so the grid's one cell repeats its colour
    // index 0 for both halves.
    EXPECT_EQ(faces->colorIndex, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(faces->getFlags() & TESK_FACE_COLOR_PER_VERTEX, 0u);
    // Called for its effect alone; the bindings are read after the face set has been prepared.
    preparedTriangles(faces);
    EXPECT_EQ(faces->getBindings() & TESK_BIND_COLORS, TESK_BIND_COLORS);
}

TEST(YpElevationGridTest, GridsWhoseListsWouldNotFitAreRefusedBeforeAnythingIsMade) {
    struct Case {
        const char* name;
        const char* fields;
        std::vector<std::string> messages;
    } cases[] = {
        {"65536 x 65536 with one height",
         "xDimension 65536 zDimension 65536 height [ 0 ]",
         {"ElevationGrid has illegal dimensions (65536 x 65536)",
          "ElevationGrid has too few height values for dimensions 65536, 65536"}},
        {"products past 32 bits",
         "xDimension 2147483647 zDimension 3 height [ 0 ]",
         {"ElevationGrid has illegal dimensions (2147483647 x 3)",
          "ElevationGrid has too few height values for dimensions 2147483647, 3"}},
        {"one row",
         "xDimension 4 zDimension 1 height [ 0 0 0 0 ]",
         {"ElevationGrid has illegal dimensions (4 x 1)"}},
        {"bad spacing",
         "xDimension 2 zDimension 2 zSpacing 0 height [ 0 0 0 0 ]",
         {"ElevationGrid has illegal spacing (1, 0)"}},
    };
    // The sizes are picked to overflow: 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and
    // would then pass a check against one height. Both the dimension and the height message are
    // expected, so the product has to be compared at full width. The last two cases supply enough
    // heights and give one message each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture per case keeps the message counts apart, so the exact count below also rules
        // out extra messages.
        LogCapture capture;
        RenderScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF G ElevationGrid { ") + c.fields + " }"));
        auto* grid = static_cast<YpElevationGrid*>(scene.node("G"));
        EXPECT_EQ(scene.build(grid)->kind, YpGeometryRenderObject::kInvalid);
        EXPECT_EQ(capture.count(), c.messages.size());
        for (const std::string& m : c.messages) EXPECT_TRUE(logged(capture, m)) << m;
        EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 0);
    }
}
