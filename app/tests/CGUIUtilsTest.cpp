// Drawing a bitmap with one colour left transparent, and the header's
// column images.

#include <app/CGUIUtils.h>
#include <app/KxHeaderCtrl.h>

#include <gtest/gtest.h>

namespace {

namespace plui = plat::ui;

constexpr plui::Colour kRed = plui::rgb(255, 0, 0), kGreen = plui::rgb(0, 255, 0),
                       kBlue = plui::rgb(0, 0, 255);

TEST(CGUIUtilsDrawTransparent, KeyColourLeavesTheDestinationAndTheRestIsCopied) {
    // A 4 by 2 bitmap, red but for the green pixel at (1, 0), so one source pixel matches the key
    // used first.
    plui::Image bitmap(4, 2, kRed);
    bitmap.setPixel(1, 0, kGreen);
    plui::Image target(10, 10, kBlue);
    plui::ImageCanvas canvas(target);
    // Takes the 3 by 2 part starting at source (1, 0) to target (3, 3). Source column 1 lands on x
    // = 3 and column 3 on x = 5, so the green pixel falls on (3, 3) and target (5, 4) shows source
    // (3, 1).
    ASSERT_TRUE(CGUIUtils::drawTransparent(canvas, 3, 3, 3, 2, bitmap, 1, 0, kGreen, nullptr));
    EXPECT_EQ(target.pixel(3, 3), kBlue);  // the green source pixel
    EXPECT_EQ(target.pixel(4, 3), kRed);
    EXPECT_EQ(target.pixel(5, 4), kRed);
    EXPECT_EQ(target.pixel(6, 3), kBlue);  // beyond the width asked for

    // A key the bitmap does not hold draws it all.
    plui::Image opaque(10, 10, kBlue);
    plui::ImageCanvas all(opaque);
    ASSERT_TRUE(CGUIUtils::drawTransparent(all, 0, 0, 4, 2, bitmap, 0, 0, kBlue, nullptr));
    EXPECT_EQ(opaque.pixel(1, 0), kGreen);
    EXPECT_EQ(opaque.pixel(3, 1), kRed);
}

TEST(CGUIUtilsDrawTransparent, PartsOutsideTheBitmapAreRefused) {
    plui::Image bitmap(4, 2, kRed);
    plui::Image target(10, 10, kBlue);
    plui::ImageCanvas canvas(target);
    struct Case {
        const char* name;
        int width, height, sourceX, sourceY;
    };
    // Each case breaks one bound of the 4 by 2 bitmap. "Too low" has a legal height, but starting
    // at row 1 it would need rows 1 and 2, and only 0 and 1 exist.
    for (const Case& c : {Case{"too wide", 5, 2, 0, 0}, Case{"too low", 4, 2, 0, 1},
                          Case{"negative source", 2, 2, -1, 0}, Case{"empty", 0, 2, 0, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(CGUIUtils::drawTransparent(canvas, 0, 0, c.width, c.height, bitmap, c.sourceX,
                                                c.sourceY, kGreen, nullptr));
    }
    // Comparing whole images shows that a refused call draws nothing at all, not even the part
    // that would have fitted.
    EXPECT_EQ(target, plui::Image(10, 10, kBlue));
}

TEST(CGUIUtilsLoadBitmap, NoModuleIsRefused) {
    plui::Image bitmap;
    CGUIUtils::Palette palette;
    EXPECT_FALSE(CGUIUtils::loadBitmap(nullptr, 6001, bitmap));
    EXPECT_FALSE(CGUIUtils::loadBitmap(nullptr, 6001, bitmap, palette));
}

TEST(KxHeaderCtrlImages, NoImageIsMinusOneAndTheLaterImageWins) {
    KxHeaderCtrl header;
    header.insert(0, {"File", 100, 0});
    header.insert(1, {"Type", 50, 2});
    EXPECT_EQ(header.getImage(1), -1);
    header.setImage(1, 0);
    header.setImage(1, 1);
    EXPECT_EQ(header.getImage(1), 1);
    // The widths 100 and 50 put column 1 at 100 to 149, so 120 hits it and 150 is the first
    // position past the end.
    EXPECT_EQ(header.columnAt(120), 1);
    EXPECT_EQ(header.columnAt(150), -1);
    EXPECT_EQ(header.column(2), nullptr);
}

}  // namespace
