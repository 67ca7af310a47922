#pragma once
// The video header of a video media type: source and target rectangles, bit
// rates, frame time and the bitmap header (88 bytes, little-endian), with
// the image size rule for uncompressed bitmaps.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mediagraph {

constexpr uint32_t BI_RGB = 0;

struct BitmapInfoHeader {
    static constexpr uint32_t kSize = 40;

    uint32_t size = kSize;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = BI_RGB;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

// Bytes of an uncompressed bitmap: rows of width × bits rounded up to whole
// 4-byte words, times the height (either sign). Computed in 64 bits.
uint64_t bitmapImageSize(const BitmapInfoHeader& header);

struct VideoInfo {
    static constexpr size_t kSize = 88;

    int32_t source[4] = {};  // left, top, right, bottom
    int32_t target[4] = {};
    uint32_t bitRate = 0;
    uint32_t bitErrorRate = 0;
    int64_t avgTimePerFrame = 0;  // 100-nanosecond units
    BitmapInfoHeader header;

    // False when the block is shorter than kSize.
    static bool read(const std::vector<uint8_t>& block, VideoInfo* out);
    std::vector<uint8_t> write() const;
    // An uncompressed RGB header with the image size filled in.
    static VideoInfo rgb(int32_t width, int32_t height, uint16_t bitCount);
};

}  // namespace mediagraph
