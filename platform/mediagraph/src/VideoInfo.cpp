/*
 * Converts a video format block between packed little-endian bytes and a struct, and builds
 * headers for RGB images. The fixed offsets in read and the order of the calls in write describe
 * the same layout, so a change to one needs the same change in the other.
 */
#include <mediagraph/VideoInfo.h>

#include "LittleEndian.h"

#include <cstdlib>

namespace mediagraph {

uint64_t bitmapImageSize(const BitmapInfoHeader& h) {
    const uint64_t rowBits = uint64_t(std::llabs(h.width)) * h.bitCount;
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is 3
    // units, so 12 bytes. The sign of the width or height does not affect the size.
    const uint64_t rowBytes = (rowBits + 31) / 32 * 4;
    return rowBytes * uint64_t(std::llabs(h.height));
}

bool VideoInfo::read(const std::vector<uint8_t>& block, VideoInfo* out) {
    // A longer block is accepted and its remaining bytes are ignored; a short one leaves *out
    // untouched.
    if (!out || block.size() < kSize) return false;
    for (int i = 0; i < 4; ++i) {
        out->source[i] = le::i32(block, size_t(4 * i));
        out->target[i] = le::i32(block, size_t(16 + 4 * i));
    }
    out->bitRate = le::u32(block, 32);
    out->bitErrorRate = le::u32(block, 36);
    out->avgTimePerFrame = le::i64(block, 40);
    BitmapInfoHeader& h = out->header;
    h.size = le::u32(block, 48);
    h.width = le::i32(block, 52);
    h.height = le::i32(block, 56);
    h.planes = le::u16(block, 60);
    h.bitCount = le::u16(block, 62);
    h.compression = le::u32(block, 64);
    h.sizeImage = le::u32(block, 68);
    h.xPelsPerMeter = le::i32(block, 72);
    h.yPelsPerMeter = le::i32(block, 76);
    h.clrUsed = le::u32(block, 80);
    h.clrImportant = le::u32(block, 84);
    return true;
}

std::vector<uint8_t> VideoInfo::write() const {
    std::vector<uint8_t> b;
    // The cast keeps the bit pattern, so -1 is written as four FF bytes and reads back as -1.
    for (int v : source) le::put(b, uint32_t(v), 4);
    for (int v : target) le::put(b, uint32_t(v), 4);
    le::put(b, bitRate, 4);
    le::put(b, bitErrorRate, 4);
    le::put(b, uint64_t(avgTimePerFrame), 8);
    const BitmapInfoHeader& h = header;
    le::put(b, h.size, 4);
    le::put(b, uint32_t(h.width), 4);
    le::put(b, uint32_t(h.height), 4);
    le::put(b, h.planes, 2);
    le::put(b, h.bitCount, 2);
    le::put(b, h.compression, 4);
    le::put(b, h.sizeImage, 4);
    le::put(b, uint32_t(h.xPelsPerMeter), 4);
    le::put(b, uint32_t(h.yPelsPerMeter), 4);
    le::put(b, h.clrUsed, 4);
    le::put(b, h.clrImportant, 4);
    return b;
}

VideoInfo VideoInfo::rgb(int32_t width, int32_t height, uint16_t bitCount) {
    VideoInfo v;
    v.header.width = width;
    v.header.height = height;
    v.header.bitCount = bitCount;
    // Must follow the three assignments above, which it reads: 2 by 2 at 24 bits gives rows of 8
    // bytes and a size of 16.
    v.header.sizeImage = uint32_t(bitmapImageSize(v.header));
    return v;
}

}  // namespace mediagraph
