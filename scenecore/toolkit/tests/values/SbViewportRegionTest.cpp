/*
 * Checks that the viewport is kept as fractions of the window, so its pixel size and origin follow
 * when the window is resized, and how scaling, zero sizes and equality behave.
 */
#include <scenecore/SbViewportRegion.h>

#include <gtest/gtest.h>

TEST(SbViewportRegionTest, ViewportFollowsWindow) {
    SbViewportRegion def;
    EXPECT_EQ(def.getWindowSize(), SbVec2s(100, 100));
    EXPECT_EQ(def.getViewportSizePixels(), SbVec2s(100, 100));
    EXPECT_EQ(def.getPixelsPerInch(), 72.0f);
    EXPECT_EQ(def.getPixelsPerPoint(), 1.0f);

    SbViewportRegion r(640, 480);
    r.setViewport(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(r.getViewportOriginPixels(), SbVec2s(320, 240));
    EXPECT_EQ(r.getViewportSizePixels(), SbVec2s(320, 240));
    r.setWindowSize(100, 100);
    EXPECT_EQ(r.getViewportOriginPixels(), SbVec2s(50, 50));
    EXPECT_EQ(r.getViewportSizePixels(), SbVec2s(50, 50));

    SbViewportRegion full(640, 480);
    full.setWindowSize(SbVec2s(200, 100));
    EXPECT_EQ(full.getViewportSizePixels(), SbVec2s(200, 100));
    EXPECT_FLOAT_EQ(full.getViewportAspectRatio(), 2.0f);
    full.scaleWidth(2);
    // Doubling a full-width viewport is cut back to the window's width.
    EXPECT_EQ(full.getViewportSize(), SbVec2f(1, 1));
    EXPECT_EQ(full.getViewportOrigin(), SbVec2f(0, 1 - 1));
    full.scaleHeight(0.5f);
    // Halving the height keeps the centre, so the origin moves up by a quarter.
    EXPECT_EQ(full.getViewportOrigin(), SbVec2f(0, 0.25f));
    EXPECT_EQ(full.getViewportSizePixels(), SbVec2s(200, 50));

    SbViewportRegion px(200, 100);
    px.setViewportPixels(SbVec2s(20, 10), SbVec2s(100, 0));
    EXPECT_EQ(px.getViewportOrigin(), SbVec2f(0.1f, 0.1f));
    // A height of zero would divide by zero; the ratio is 1 instead.
    EXPECT_EQ(px.getViewportAspectRatio(), 1.0f);
    EXPECT_FALSE(px == full);
    SbViewportRegion copy = px;
    copy.setPixelsPerInch(144);
    // Pixels per inch take no part in equality.
    EXPECT_TRUE(copy == px);
}
