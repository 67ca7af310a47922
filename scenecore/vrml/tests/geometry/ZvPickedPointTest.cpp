/*
 * Checks how a picked point measures distances in pixels and how it picks a snap target among
 * points or line segments. Each test asks its questions of the same orthographic view, in which
 * one unit covers 320 pixels across but only 240 up. The expected pixel values depend on that
 * scale, so a change to the view or the viewport changes them all.
 */
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/ZvPickedPoint.h>

#include <gtest/gtest.h>

namespace {

// An orthographic view 2 units wide and high looking down -z, in a
// 640 x 480 viewport: 0.1 units across is 32 px horizontally.
ZvPickedPoint makeView() {
    SbViewVolume volume;
    // The near and far distances 1 and 10 put z = -1 to -10 inside the volume; the test points lie
    // at -2 or -2.5.
    volume.ortho(-1, 1, -1, 1, 1, 10);
    return ZvPickedPoint(nullptr, SbViewportRegion(640, 480), volume);
}

}  // namespace

TEST(ZvPickedPointTest, ScreenDistanceScalesByTheViewportInPixels) {
    const ZvPickedPoint view = makeView();
    // 0.2 units is a tenth of the view: 64 px across, 48 px up.
    EXPECT_NEAR(view.screenDistPtToPt(SbVec3f(0, 0, -2), SbVec3f(0.2f, 0, -2)), 64.0f, 1e-3f);
    EXPECT_NEAR(view.screenDistPtToPt(SbVec3f(0, 0, -2), SbVec3f(0, 0.2f, -2)), 48.0f, 1e-3f);
}

TEST(ZvPickedPointTest, SegmentDistanceClampsToTheEnds) {
    const ZvPickedPoint view = makeView();
    const float px = 320.0f;  // pixels per unit across
    // Distances are taken from (0.1, 0, -2). Inside the segment that is 0.1 * 320 = 32 pixels; the
    // degenerate segment at x = 0.3 is 0.2 * 320 = 64 pixels away.
    struct Case {
        const char* name;
        SbVec3f a, b, nearest;
        float pixels;
    } cases[] = {
        {"inside", {0, -1, -2}, {0, 1, -2}, {0, 0, -2}, 0.1f * px},
        {"past the end", {0, -1, -2}, {0, -0.5f, -2}, {0, -0.5f, -2}, 0.0f},
        {"degenerate segment", {0.3f, 0, -2}, {0.3f, 0, -2}, {0.3f, 0, -2}, 0.2f * px},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SbVec3f nearest;
        const float d = view.screenDistToPtOnSegment(SbVec3f(0.1f, 0, -2), c.a, c.b, nearest);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(nearest[i], c.nearest[i], 1e-5f);
        // Zero marks a case in which only the nearest point is checked, not a distance of zero.
        if (c.pixels > 0.0f) {
            EXPECT_NEAR(d, c.pixels, 1e-2f);
        }
    }
}

TEST(ZvPickedPointTest, ClosestSnapPointHonoursTheTolerance) {
    const ZvPickedPoint view = makeView();
    const float unitsPerPixel = 2.0f / 640.0f;
    const SbVec3f p(0, 0, -2);
    // The candidates are 20 and 9.5 pixels away. A tolerance of 9 accepts 9.5 but refuses exactly
    // 10, so a plain comparison with 9 would fail here.
    const SbVec3f accepted[] = {SbVec3f(20 * unitsPerPixel, 0, -2),
                                SbVec3f(9.5f * unitsPerPixel, 0, -2)};
    const SbVec3f rejected[] = {SbVec3f(10 * unitsPerPixel, 0, -2)};
    EXPECT_EQ(view.getClosestSnapPoint(p, 2, accepted, ZvPickedPoint::BY_SCREEN_DISTANCE, 9), 1);
    EXPECT_EQ(view.getClosestSnapPoint(p, 1, rejected, ZvPickedPoint::BY_SCREEN_DISTANCE, 9), -1);

    // By object distance the nearest in space wins even when another lies
    // nearer on screen, and it must still be within the tolerance.
    const SbVec3f candidates[] = {SbVec3f(0, 0, -2.5f), SbVec3f(0.02f, 0, -2)};
    EXPECT_EQ(view.getClosestSnapPoint(p, 2, candidates, ZvPickedPoint::BY_OBJECT_DISTANCE, 9), 1);
    EXPECT_EQ(view.getClosestSnapPoint(p, 2, candidates, ZvPickedPoint::BY_SCREEN_DISTANCE, 9), 0);
    EXPECT_EQ(view.getClosestSnapPoint(p, 2, candidates, ZvPickedPoint::BY_OBJECT_DISTANCE, 5), -1);
}

TEST(ZvPickedPointTest, SnapPointOnClosestLineGivesTheNearestPoint) {
    const ZvPickedPoint view = makeView();
    // Seen from y = 0, the lines pass at 0.5 * 240 = 120 and 0.01 * 240 = 2.4 pixels, so only the
    // second is within 5.
    const SbVec3f starts[] = {SbVec3f(-1, 0.5f, -2), SbVec3f(-1, 0.01f, -2)};
    const SbVec3f ends[] = {SbVec3f(1, 0.5f, -2), SbVec3f(1, 0.01f, -2)};
    SbVec3f snapped(9, 9, 9);
    EXPECT_EQ(view.getSnapPointOnClosestLine(SbVec3f(0.2f, 0, -2), 2, starts, ends,
                                             ZvPickedPoint::BY_SCREEN_DISTANCE, snapped, 5),
              1);
    EXPECT_NEAR(snapped[0], 0.2f, 1e-5f);
    EXPECT_NEAR(snapped[1], 0.01f, 1e-5f);
    snapped.setValue(9, 9, 9);
    // Offers the second line alone, now 0.29 * 240 = 69.6 pixels away. A miss must leave the
    // output point as it was, which the value 9 makes visible.
    EXPECT_EQ(view.getSnapPointOnClosestLine(SbVec3f(0.2f, 0.3f, -2), 1, starts + 1, ends + 1,
                                             ZvPickedPoint::BY_OBJECT_DISTANCE, snapped, 5),
              -1);
    EXPECT_EQ(snapped, SbVec3f(9, 9, 9));
}
