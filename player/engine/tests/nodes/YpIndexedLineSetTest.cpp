/*
 * Builds render records for IndexedLineSet nodes and checks what arrives in them, in the line set
 * and in the bounding boxes. One test uses a complete node and then replaces its coordIndex by an
 * event, the other leaves the coordinates out. In both, build fills the record first, and prepare
 * then tells whether it can be drawn.
 */
#include "RecordingRender.h"

#include <playercore/YpIndexedLineSet.h>

#include <gtest/gtest.h>

TEST(YpIndexedLineSetTest, EverythingIsHandedToTheLineSetAtEveryBuild) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF L IndexedLineSet { coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0 ] } "
                   "color Color { color [ 1 0 0, 0 1 0 ] } colorIndex [ 0 1 ] "
                   "colorPerVertex FALSE coordIndex [ 0 1 -1 1 2 ] }"));
    auto* lines = static_cast<YpIndexedLineSet*>(scene.node("L"));
    YpGeometryRenderObject* record = scene.build(lines);
    EXPECT_EQ(record->kind, YpGeometryRenderObject::kLines);
    EXPECT_EQ(record->indexCount, 5);
    EXPECT_EQ(record->pointCount, 3);
    TeskLineSet* set = record->getLineSet();
    ASSERT_TRUE(set->prepare());
    // The -1 counts as one of the five indices but ends a line, so 0 1 -1 1 2 makes two polylines,
    // matching the two colorIndex entries.
    EXPECT_EQ(set->getPolylineCount(), 2);
    EXPECT_EQ(set->getFlags() & TESK_LINE_COLOR_PER_VERTEX, 0u);
    EXPECT_NE(set->getColorTable(), nullptr);
    EXPECT_EQ(std::vector<float>(lines->getBoundingBox().max, lines->getBoundingBox().max + 3),
              (std::vector<float>{1, 1, 0}));
    // A new coordIndex changes the box at once.
    scene.cascade([&] { sendList<int32_t>(lines, "set_coordIndex", {0, 1}); });
    // Points 0 and 1 both have y = 0; the point 1 1 0 is no longer used, and no new build was
    // needed.
    EXPECT_EQ(lines->getBoundingBox().max[1], 0);
    // Lines take no part in collision.
    EXPECT_TRUE(lines->getBoundingBox2().isEmpty());
}

TEST(YpIndexedLineSetTest, WithoutCoordinatesOnlyTheIndexListIsGivenAndNothingIsDrawn) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF S Shape { geometry DEF L IndexedLineSet { coordIndex [ 0 1 ] } }"));
    auto* lines = static_cast<YpIndexedLineSet*>(scene.node("L"));
    YpGeometryRenderObject* record = scene.build(lines);
    EXPECT_EQ(record->points, nullptr);
    EXPECT_EQ(record->indexCount, 2);
    EXPECT_FALSE(record->getLineSet()->prepare());
    EXPECT_TRUE(lines->getBoundingBox().isEmpty());
}
