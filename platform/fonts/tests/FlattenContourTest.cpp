#include <platformfonts/FlattenContour.h>

#include <gtest/gtest.h>

namespace plat {
namespace {

ContourNode line(float x, float y) { return {{x, y}, {}, false}; }
ContourNode curve(float x, float y, float cx, float cy) { return {{x, y}, {cx, cy}, true}; }

void expectPoints(const std::vector<FontPoint>& actual, const std::vector<FontPoint>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3);
    }
}

TEST(FlattenContourTest, StraightContourGivesItsCornersOnceEach) {
    std::vector<ContourNode> square = {line(0, 0), line(0, 0), line(10, 0), line(10, 10),
                                       line(0, 10)};
    std::vector<FontPoint> points = flFlattenContour(square);
    EXPECT_EQ(points, (std::vector<FontPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_TRUE(flFlattenContour({}).empty());
}

// A start point and one spline ending on p1: the curve from S is split once
// when its flatness reaches 0.1; the closing segment from p1, its own
// control, adds nothing.
TEST(FlattenContourTest, CurveIsSplitOnceAtTheBestSixth) {
    struct Case {
        const char* name;
        FontPoint control;
        std::vector<FontPoint> expected;
    } cases[] = {
        {"symmetric, split at 1/2", {50, 50}, {{0, 0}, {50, 25}, {100, 0}}},
        {"control above the start, split at 1/3",
         {0, 100},
         {{0, 0}, {11.1111f, 44.4444f}, {100, 0}}},
        {"control near the end, split at 5/6", {90, 10}, {{0, 0}, {94.4444f, 2.77778f}, {100, 0}}},
        {"control on the chord", {50, 0}, {{0, 0}, {100, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPoints(
            flFlattenContour({curve(0, 0, c.control.x, c.control.y), curve(100, 0, 100, 0)}),
            c.expected);
    }
}

TEST(FlattenContourTest, SteepShortCurveBelowTheFlatnessLimitIsNotSplit) {
    // Chord 1, control 20 away: flatness 0.05.
    expectPoints(flFlattenContour({curve(0, 0, 0.5f, 20), line(1, 0)}), {{0, 0}, {1, 0}});
    // Chord 1, control 5 away: flatness 0.2.
    EXPECT_EQ(flFlattenContour({curve(0, 0, 0.5f, 5), line(1, 0)}).size(), 3u);
}

}  // namespace
}  // namespace plat
