#include <mediagraph/VideoInfo.h>

#include <gtest/gtest.h>

namespace {

using mediagraph::BitmapInfoHeader;
using mediagraph::VideoInfo;

TEST(VideoInfoTest, ImageSizePadsRowsToFourBytesIn64Bits) {
    struct Case {
        const char* name;
        int32_t width, height;
        uint16_t bits;
        uint64_t size;
    } cases[] = {
        {"24-bit rows already whole words", 320, 240, 24, 230400},
        {"24-bit rows padded", 322, 240, 24, 968 * 240},
        {"one pixel", 1, 1, 24, 4},
        {"8-bit", 3, 2, 8, 8},
        {"1-bit", 33, 1, 1, 8},
        {"32-bit", 256, 128, 32, 131072},
        {"top-down (negative height)", 4, -3, 32, 48},
        {"beyond 32 bits", 65535, 65535, 32, 17179344900ull},
        {"most negative width", INT32_MIN, 1, 32, 8589934592ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapInfoHeader h;
        h.width = c.width;
        h.height = c.height;
        h.bitCount = c.bits;
        EXPECT_EQ(mediagraph::bitmapImageSize(h), c.size);
    }
}

TEST(VideoInfoTest, BlockRoundTripAndShortBlocksRefused) {
    VideoInfo v = VideoInfo::rgb(320, 240, 24);
    v.avgTimePerFrame = -400000;
    v.target[2] = -7;
    std::vector<uint8_t> block = v.write();
    ASSERT_EQ(block.size(), VideoInfo::kSize);
    EXPECT_EQ(block[48], 40);  // the bitmap header starts with its own size

    VideoInfo back;
    ASSERT_TRUE(VideoInfo::read(block, &back));
    EXPECT_EQ(back.header.width, 320);
    EXPECT_EQ(back.header.height, 240);
    EXPECT_EQ(back.header.bitCount, 24);
    EXPECT_EQ(back.header.sizeImage, 230400u);
    EXPECT_EQ(back.avgTimePerFrame, -400000);
    EXPECT_EQ(back.target[2], -7);

    block.resize(VideoInfo::kSize - 1);
    EXPECT_FALSE(VideoInfo::read(block, &back));
    EXPECT_FALSE(VideoInfo::read(v.write(), nullptr));
}

}  // namespace
