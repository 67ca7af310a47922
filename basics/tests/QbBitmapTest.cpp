/*
 * Checks a bitmap class through its pixels: filled construction, a one-bit mask made from a
 * colour, a cut-out of another bitmap, handing the image over, recolouring and copying. Bad sizes
 * and sources are expected to throw NoBitmap, while pixel access outside the area returns all ones
 * instead.
 */
#include <basics/QbBitmap.h>

#include <gtest/gtest.h>

namespace {
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
}

TEST(QbBitmapTest, FilledBitmapReadsItsColourAndOutsideReadsAllOnes) {
    QbBitmap b(3, 2, kRed);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(b.getPixel(x, y), kRed);
    // All 32 bits set cannot be mistaken for kWhite, whose top byte is zero.
    EXPECT_EQ(b.getPixel(3, 0), 0xFFFFFFFFu);
    EXPECT_EQ(b.setPixel(-1, 0, kBlue), 0xFFFFFFFFu);
    EXPECT_EQ(b.setPixel(1, 1, kBlue), kBlue);
    EXPECT_EQ(b.getPixel(1, 1), kBlue);
    EXPECT_THROW(QbBitmap(0, 2, kRed), QbBitmap::NoBitmap);
    EXPECT_THROW(QbBitmap(nullptr, 2, 2, kRed), QbBitmap::NoBitmap);
}

TEST(QbBitmapTest, MaskRowsAreWholeWordsWithTheLeftmostPixelHigh) {
    QbBitmap b(17, 2, kWhite);
    b.setPixel(9, 1, kRed);
    QbBitmap mask(b, kRed);
    ASSERT_TRUE(mask.isMask());
    // 17 pixels take 3 bytes, rounded up to two 16-bit words: 4 bytes a row, 8 for both rows.
    EXPECT_EQ(mask.maskRowBytes(), 4);
    ASSERT_EQ(mask.maskBits().size(), 8u);
    // x = 9: bit 6 of the second byte of row 1.
    EXPECT_EQ(mask.maskBits()[4 + 1], 0x40);
    int set = 0;
    for (uint8_t byte : mask.maskBits()) set += __builtin_popcount(byte);
    EXPECT_EQ(set, 1);
    // A set bit, where the source was kRed, reads as white and a clear one as black.
    EXPECT_EQ(mask.getPixel(9, 1), kWhite);
    EXPECT_EQ(mask.getPixel(8, 1), 0u);
    EXPECT_THROW(QbBitmap(QbBitmap(), kRed), QbBitmap::NoBitmap);
}

TEST(QbBitmapTest, SubAreaMustLieInsideTheSource) {
    QbBitmap src(4, 3, kRed);
    src.setPixel(3, 2, kBlue);
    // 1 + 3 = 4 and 1 + 2 = 3 just fit; source pixel (3, 2) becomes (2, 1).
    QbBitmap edge(src, 1, 1, 3, 2);  // x + width equals the source width
    EXPECT_EQ(edge.getWidth(), 3);
    EXPECT_EQ(edge.getPixel(2, 1), kBlue);
    EXPECT_THROW(QbBitmap(src, 1, 1, 4, 2), QbBitmap::NoBitmap);
    EXPECT_THROW(QbBitmap(src, -1, 0, 1, 1), QbBitmap::NoBitmap);
}

TEST(QbBitmapTest, OrphanHandsTheImageOverAndLeavesItEmpty) {
    plat::ui::Image kept;
    {
        QbBitmap b(2, 2, kRed);
        // The image has to outlive b, which is destroyed at the end of this block.
        kept = b.orphan();
        EXPECT_EQ(b.getWidth(), 0);
        EXPECT_EQ(b.getHeight(), 0);
    }
    EXPECT_EQ(kept.width(), 2);
    EXPECT_EQ(kept.pixel(1, 1), kRed);
}

TEST(QbBitmapTest, ReplaceCopyAndDrawingThroughTheCanvas) {
    QbBitmap b(4, 4, kRed);
    b.getDC().fillRect({0, 0, 2, 4}, kBlue);
    EXPECT_EQ(b.getPixel(1, 3), kBlue);
    EXPECT_EQ(b.getPixel(2, 3), kRed);

    QbBitmap same(b);
    same.replace(kRed, kRed);
    EXPECT_EQ(static_cast<const plat::ui::Image&>(same), static_cast<const plat::ui::Image&>(b));
    same.replaceNot(0x123456, kWhite);  // no pixel has it: all painted
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(same.getPixel(x, y), kWhite);
    b.replace(kBlue, kWhite);
    EXPECT_EQ(b.getPixel(0, 0), kWhite);

    QbBitmap dst(3, 3, 0);
    // Source columns 1 and 2, white and red, land on the same columns of dst; the third has no
    // room.
    dst.copy(b, 1, 0, 3, 3, 1, 1);  // clipped at both edges
    EXPECT_EQ(dst.getPixel(1, 1), kWhite);
    EXPECT_EQ(dst.getPixel(2, 1), kRed);
    EXPECT_EQ(dst.getPixel(0, 0), 0u);
    dst = dst;  // self-assignment keeps it
    EXPECT_EQ(dst.getPixel(2, 1), kRed);
}
