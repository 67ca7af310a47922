#include "RecordingRender.h"

#include <playercore/YpPointSet.h>

#include <gtest/gtest.h>

TEST(YpPointSetTest, ThePointsAndColoursGoToThePointSetAndMakeTheBox) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF P PointSet { coord DEF C Coordinate { point [ 0 0 0, 2 1 0 ] } "
                   "color Color { color [ 1 0 0 ] } }"));
    auto* points = static_cast<YpPointSet*>(scene.node("P"));
    YpGeometryRenderObject* record = scene.build(points);
    EXPECT_EQ(record->kind, YpGeometryRenderObject::kPoints);
    auto* set = static_cast<RecordingPointSet*>(record->getPointSet());
    EXPECT_EQ(valuesOf(set->coords, 3), (std::vector<float>{0, 0, 0, 2, 1, 0}));
    // Fewer colours than points are handed over as they are.
    EXPECT_EQ(valuesOf(set->colors, 3), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(record->pointCount, 2);
    EXPECT_FLOAT_EQ(points->getBoundingBox().max[0], 2);
    EXPECT_TRUE(points->getBoundingBox2().isEmpty());
    // More points grow the box at the next query.
    scene.cascade([&] { sendList<float>(scene.node("C"), "point", {0, 0, 0, 5, 0, 0}, 3); });
    EXPECT_FLOAT_EQ(points->getBoundingBox().max[0], 5);
}

TEST(YpPointSetTest, WithoutCoordinatesNothingIsDrawnAndTheBoxIsEmpty) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Shape { geometry DEF P PointSet { coord DEF C Coordinate { "
                   "point [ 1 1 1 ] } } }"));
    auto* points = static_cast<YpPointSet*>(scene.node("P"));
    scene.draw(scene.node("S"));
    // The Coordinate goes away: the point set lets its array go too.
    scene.cascade([&] { sendNode(points, "coord", nullptr); });
    YpGeometryRenderObject* record = scene.build(points);
    auto* set = static_cast<RecordingPointSet*>(record->getPointSet());
    EXPECT_EQ(set->coords, nullptr);
    EXPECT_EQ(record->points, nullptr);
    EXPECT_TRUE(points->getBoundingBox().isEmpty());
}
