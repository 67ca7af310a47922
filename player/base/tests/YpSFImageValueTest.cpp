/*
 * Tests an image value that packs pixels into a shared, reference-counted data block. Setting a
 * size replaces the block, writing a pixel spreads its 32-bit value over the component bytes, and
 * copies share the block until one is resized. Sizes that cannot be used leave a block with no
 * pixels and one warning in the log.
 */
#include <playerbase/YpImageData.h>
#include <playerbase_testing/LogCapture.h>

#include <gtest/gtest.h>

#include <iterator>

namespace {

TEST(YpSFImageValueTest, PixelsAreStoredMostSignificantByteFirst) {
    YpSFImageValue image;
    image.setSize(2, 2, 3);
    image.setPixel(1, 0x00123456);
    const uint8_t* pixels = image.getData()->getPixels();
    // With three components pixel 1 starts at byte 3, and the top byte of the value is not stored.
    EXPECT_EQ(pixels[3], 0x12);
    EXPECT_EQ(pixels[4], 0x34);
    EXPECT_EQ(pixels[5], 0x56);
    EXPECT_EQ(image.getPixel(1), 0x00123456u);
    // A 2 by 2 image has pixels 0 to 3.
    image.setPixel(4, 1);  // outside: ignored
    EXPECT_EQ(image.getPixel(4), 0u);
    image.setComponents(4);
    image.setPixel(1, 0x12345678);
    // Four components move the start of pixel 1 to byte 4.
    EXPECT_EQ(image.getData()->getPixels()[4], 0x12);
    EXPECT_EQ(image.getData()->getPixels()[7], 0x78);
    EXPECT_EQ(image.getPixel(1), 0x12345678u);

    YpSFImageValue shared(image);
    EXPECT_EQ(shared.getData(), image.getData());
    EXPECT_EQ(image.getData()->getRefCount(), 2);
    image.setWidth(1);
    // The resize gave image a block of its own, so the old one is left to the copy alone.
    EXPECT_EQ(shared.getData()->getRefCount(), 1);
    EXPECT_EQ(image.getData()->getWidth(), 1);
    EXPECT_EQ(image.getPixel(0), 0u) << "pixels are lost on resize";
}

TEST(YpSFImageValueTest, BadOrOversizedDimensionsGiveAnEmptyImage) {
    LogCapture capture;
    // Dimensions are checked in the order S, T, components and only the first bad one is reported,
    // as the row with -4 and -3 shows. In the last row each dimension passes by itself, but 16384
    // x 16384 x 4 comes to 2^30 bytes.
    struct Case {
        int32_t w, h, c;
        const char* message;
    } cases[] = {
        {-2, 4, 3, "* Bad S dimension (-2) for SFImage"},
        {2, -4, -3, "* Bad T dimension (-4) for SFImage"},
        {2, 4, -3, "* Bad component dimension (-3) for SFImage"},
        {2, 4, 5, "* Bad component dimension (5) for SFImage"},
        {70000, 1, 1, "* Bad S dimension (70000) for SFImage"},
        {1, 0x7fffffff, 1, "* Bad T dimension (2147483647) for SFImage"},
        {16384, 16384, 4, "* SFImage of 16384 x 16384 x 4 is too large"},
    };
    for (const Case& c : cases) {
        YpSFImageValue image;
        image.setSize(c.w, c.h, c.c);
        // Even a rejected size leaves a data block, so callers can ask for its dimensions; only
        // the pixel pointer is null.
        ASSERT_NE(image.getData(), nullptr);
        EXPECT_EQ(image.getData()->getWidth(), 0);
        EXPECT_EQ(image.getData()->getHeight(), 0);
        EXPECT_EQ(image.getData()->getComponents(), 0);
        EXPECT_EQ(image.getData()->getPixels(), nullptr);
        EXPECT_EQ(capture.last(), c.message);
        image.setPixel(0, 0xff);
        EXPECT_EQ(image.getPixel(0), 0u);
    }
    EXPECT_EQ(capture.count(), std::size(cases)) << "one warning per bad size";
    // An image of size zero is valid and adds no warning.
    YpSFImageValue empty;
    empty.setSize(0, 0, 0);
    EXPECT_EQ(capture.count(), std::size(cases));
    EXPECT_EQ(empty.getPixel(0), 0u);
    // No size was ever set here, and pixel access must cope with that too.
    YpSFImageValue none;
    none.setPixel(0, 1);
    EXPECT_EQ(none.getPixel(0), 0u);
}

}  // namespace
