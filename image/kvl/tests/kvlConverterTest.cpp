/*
 * Checks conversion of pixel data between buffers that differ in type, channel order, geometry and
 * channel selection. Each test wraps plain byte vectors in converters and assigns one to another;
 * the assignment writes converted values into the destination's buffer, which is then compared
 * byte by byte. Flips, transposition and clips are set on a converter beforehand and stay in force
 * for later assignments. The last test covers the pixel class that also supplies constant fills
 * and the single values used by the helpers.
 */
#include <kvl/kvlConverter.h>

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace {

// One value of the type, stored by the library's own value rules.
std::vector<unsigned char> valueOf(kvlDataType type, double v) {
    kvlPixel p(type, 1);
    p.setElem(v, 0);
    // Eight bytes hold one value of the widest type, double. The copy below takes just the bytes
    // that the type uses, and the rest stay zero.
    std::vector<unsigned char> bytes(8, 0);
    std::memcpy(bytes.data(), p.getData(), size_t(kvlDataSize(type, 1)));
    return bytes;
}

// Sends one value through a 1 x 1 x 1 conversion and reads it back as a double, which represents
// each value in the table exactly.
double convertOne(kvlDataType to, kvlDataType from, double v) {
    std::vector<unsigned char> src = valueOf(from, v), dst(8, 0);
    kvlConverter s(src.data(), from, kvlInterleaved, 1, nullptr, 1, 1, 1, 0, 0, 0, 0);
    kvlConverter d(dst.data(), to, kvlInterleaved, 1, nullptr, 1, 1, 1, 0, 0, 0, 0);
    d = s;
    return kvlPixel(to, 1, dst.data()).getElem(0);
}

// Counting from 0 makes each expected number in a test name the source index it came from.
std::vector<unsigned char> iota(size_t n) {
    std::vector<unsigned char> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

}  // namespace

TEST(kvlConverterTest, ValueRules) {
    // Fractions are dropped towards zero first, then integers keep their low bits: 300.7 becomes
    // 300 and 300 - 256 = 44, 70000 - 65536 = 4464, and 200 as a signed char is 200 - 256 = -56.
    // Bits test for non-zero after truncation, so 0.9 gives 0 but -3 gives 1. 4294967295 has no
    // float of its own and rounds up to 4294967296.
    struct Case {
        kvlDataType to, from;
        double value, expected;
    } cases[] = {
        {kvlUChar, kvlFloat, 300.7, 44},  // truncated, then cut to 8 bits
        {kvlUChar, kvlFloat, -1.5, 255},
        {kvlShort, kvlUInt, 70000, 4464},
        {kvlUShort, kvlChar, -1, 65535},
        {kvlBit, kvlFloat, 0.9, 0},
        {kvlBit, kvlChar, -3, 1},
        {kvlChar, kvlUShort, 200, -56},
        {kvlInt, kvlDouble, -2.9, -2},
        {kvlUInt, kvlInt, -1, 4294967295.0},
        {kvlFloat, kvlUInt, 4294967295.0, 4294967296.0},
        {kvlDouble, kvlBit, 1, 1},
        {kvlUChar, kvlBit, 1, 1},
        {kvlFloat, kvlDouble, 0.1, double(0.1f)},
        {kvlShort, kvlShort, -7, -7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertOne(c.to, c.from, c.value), c.expected)
            << kvlDataTypeName(c.to) << " <- " << kvlDataTypeName(c.from) << " " << c.value;
}

// The region is 4 x 3 with two one-byte channels, so a plane takes 24 bytes in each layout.
// Interleaved, a pixel step is 2 and a row step 4 * 2 = 8. Transposed, memory rows hold 3 pixels,
// so x moves by a memory row of 3 * 2 = 6 and y by one pixel of 2.
TEST(kvlConverterTest, StridesFollowOrderAndTransposition) {
    struct Case {
        kvlOrder order;
        int transpose;
        int64_t x, y, c, z;
    } cases[] = {
        {kvlInterleaved, 0, 2, 8, 1, 24}, {kvlInterleaved, 1, 6, 2, 1, 24},
        {kvlSequential, 0, 1, 8, 4, 24},  {kvlSequential, 1, 6, 1, 3, 24},
        {kvlSeparate, 0, 1, 4, 12, 24},   {kvlSeparate, 1, 3, 1, 12, 24},
    };
    // Only strides are read and no assignment runs, so a single byte is enough of a buffer.
    unsigned char buffer[1];
    for (const Case& c : cases) {
        kvlConverter conv(buffer, kvlUChar, c.order, 2, nullptr, 4, 3, 1, 0, 0, 0, 0);
        conv.setTransposeXY(c.transpose);
        EXPECT_EQ(conv.getXStride(), c.x) << c.order << c.transpose;
        EXPECT_EQ(conv.getYStride(), c.y) << c.order << c.transpose;
        EXPECT_EQ(conv.getChanStride(), c.c) << c.order << c.transpose;
        EXPECT_EQ(conv.getZStride(), c.z) << c.order << c.transpose;
    }
    kvlConverter flipped(buffer, kvlUChar, kvlInterleaved, 2, nullptr, 4, 3, 1, 0, 0, 0, 0);
    flipped.setFlip(kvlFlipX | kvlFlipY);
    // Mirroring keeps the step sizes of the first case, 2 and 8, and reverses their direction.
    EXPECT_EQ(flipped.getXStride(), -2);
    EXPECT_EQ(flipped.getYStride(), -8);
}

TEST(kvlConverterTest, FlipAndTransposition) {
    // 3 x 2 source: rows {0 1 2} {3 4 5}.
    std::vector<unsigned char> src = iota(6), dst(6, 0);
    kvlConverter s(src.data(), kvlUChar, kvlInterleaved, 1, nullptr, 3, 2, 1, 0, 0, 0, 0);
    kvlConverter d(dst.data(), kvlUChar, kvlInterleaved, 1, nullptr, 3, 2, 1, 0, 0, 0, 0);
    d.setFlip(kvlFlipY);
    d = s;
    EXPECT_EQ(dst, (std::vector<unsigned char>{3, 4, 5, 0, 1, 2}));
    // The new flags replace the old ones: the expected result is mirrored in x alone.
    d.setFlip(kvlFlipX);
    d = s;
    EXPECT_EQ(dst, (std::vector<unsigned char>{2, 1, 0, 5, 4, 3}));
    // The flip has to be cleared, or it would combine with the transposition tested next.
    d.setFlip(0);
    d.setTransposeXY(1);
    d = s;
    // Memory now holds rows of two, {0 3} {1 4} {2 5}, which are the columns of the source.
    EXPECT_EQ(dst, (std::vector<unsigned char>{0, 3, 1, 4, 2, 5}));
}

TEST(kvlConverterTest, OrdersConvertIntoEachOther) {
    // 2 x 2 pixels of 3 channels, interleaved: value = pixel * 10 + channel.
    std::vector<unsigned char> src(12);
    // Pixel 3, channel 2 gets 32, so each value tells where it belongs after reordering.
    for (int p = 0; p < 4; ++p)
        for (int c = 0; c < 3; ++c) src[size_t(p * 3 + c)] = static_cast<unsigned char>(p * 10 + c);
    std::vector<unsigned char> seq(12), sep(12), back(12);
    kvlConverter s(src.data(), kvlUChar, kvlInterleaved, 3, nullptr, 2, 2, 1, 0, 0, 0, 0);
    kvlConverter q(seq.data(), kvlUChar, kvlSequential, 3, nullptr, 2, 2, 1, 0, 0, 0, 0);
    kvlConverter p(sep.data(), kvlUChar, kvlSeparate, 3, nullptr, 2, 2, 1, 0, 0, 0, 0);
    // Signed char here makes the last step convert type as well as order; values up to 32 are the
    // same bytes in both types.
    kvlConverter b(back.data(), kvlChar, kvlInterleaved, 3, nullptr, 2, 2, 1, 0, 0, 0, 0);
    // Each step reads what the previous one wrote, so the three assignments must stay in this
    // order.
    q = s;
    p = q;
    b = p;
    // Sequential keeps the channels of one row together: row 0 is 0 10, 1 11, 2 12. Separate
    // stores a whole plane per channel, so channel 0 is 0 10 20 30.
    EXPECT_EQ(seq, (std::vector<unsigned char>{0, 10, 1, 11, 2, 12, 20, 30, 21, 31, 22, 32}));
    EXPECT_EQ(sep, (std::vector<unsigned char>{0, 10, 20, 30, 1, 11, 21, 31, 2, 12, 22, 32}));
    EXPECT_EQ(back, src);
}

TEST(kvlConverterTest, RegionsIntersectAndClip) {
    // Source covers x 2..3 of a 4 x 1 destination.
    std::vector<unsigned char> src{7, 8}, dst(4, 0);
    // The region starts at x = 2, so its two values meet destination columns 2 and 3.
    kvlConverter s(src.data(), kvlUChar, kvlInterleaved, 1, nullptr, 2, 1, 1, 2, 0, 0, 0);
    kvlConverter d(dst.data(), kvlUChar, kvlInterleaved, 1, nullptr, 4, 1, 1, 0, 0, 0, 0);
    d.setClip(0, 0, 0, 3, 0, 1);  // a zero extent: not in force
    d = s;
    EXPECT_EQ(dst, (std::vector<unsigned char>{0, 0, 7, 8}));
    // Without the reset, the 8 from the first pass would remain in column 3 and hide whether the
    // clip works.
    std::fill(dst.begin(), dst.end(), 0);
    // A width of 3 admits columns 0..2: the 7 at column 2 is written and the 8 at column 3 is cut
    // off.
    d.setClip(0, 0, 0, 3, 1, 1);
    d = s;
    EXPECT_EQ(dst, (std::vector<unsigned char>{0, 0, 7, 0}));
}

TEST(kvlConverterTest, PixelsFillRegions) {
    double half = 0.5;
    kvlPixel p(kvlDouble, 1, &half);
    // The 9s show that the fill really writes: 0.5 truncates to 0, and the single channel is
    // applied to all three destination channels.
    std::vector<unsigned char> dst(6, 9);
    kvlConverter d(dst.data(), kvlUChar, kvlInterleaved, 3, nullptr, 2, 1, 1, 0, 0, 0, 0);
    d = kvlConverter(p, nullptr, nullptr, 0);
    EXPECT_EQ(dst, (std::vector<unsigned char>(6, 0)));

    unsigned char rgb[3] = {10, 20, 30};
    kvlPixel colour(kvlUChar, 3, rgb);
    d = kvlConverter(colour, nullptr, nullptr, 0);
    EXPECT_EQ(dst, (std::vector<unsigned char>{10, 20, 30, 10, 20, 30}));

    // A mask in the middle of a 4 x 4 region leaves those values untouched.
    std::vector<unsigned char> grid(16, 1);
    kvlConverter g(grid.data(), kvlUChar, kvlInterleaved, 1, nullptr, 4, 4, 1, 0, 0, 0, 0);
    // Covers columns 1..2 and rows 1..2. A tile overlapping it partly is filled outside it, a tile
    // within it gets nothing, and one clear of it is filled whole.
    kvlTile3D mask = {1, 1, 2, 2, 0, 1};
    unsigned char five = 5;
    kvlPixel fivePixel(kvlUChar, 1, &five);
    kvlConverter fill(fivePixel, &mask, nullptr, 0);
    EXPECT_EQ(fill.checkMask({0, 0, 4, 4, 0, 1}), kvlFillOutside);
    EXPECT_EQ(fill.checkMask({1, 1, 1, 1, 0, 1}), kvlFillNone);
    EXPECT_EQ(fill.checkMask({3, 3, 1, 1, 0, 1}), kvlFillAll);
    g = fill;
    // Indices 5, 6, 9 and 10 lie under the mask and keep their 1.
    EXPECT_EQ(grid, (std::vector<unsigned char>{5, 5, 5, 5, 5, 1, 1, 5, 5, 1, 1, 5, 5, 5, 5, 5}));
}

TEST(kvlConverterTest, ChannelsMatchByImageChannel) {
    // Source holds image channels 1 and 2; destination wants 0, 1, 2.
    std::vector<unsigned char> src{11, 12}, dst(3, 0);
    // The last argument is the first image channel held, here 1. Image channel 0 has no source, so
    // the destination keeps its 0 there.
    kvlConverter s(src.data(), kvlUChar, kvlInterleaved, 2, nullptr, 1, 1, 1, 0, 0, 0, 1);
    kvlConverter d(dst.data(), kvlUChar, kvlInterleaved, 3, nullptr, 1, 1, 1, 0, 0, 0, 0);
    d = s;
    EXPECT_EQ(dst, (std::vector<unsigned char>{0, 11, 12}));

    // A destination list entry of -1 leaves its channel alone; a source list
    // holding image channel 0 supplies it.
    const int32_t srcList[] = {0, 5};
    // The second destination slot asks for image channel 0, which the source holds as 44. The 55
    // belongs to image channel 5, which the destination does not want.
    const int32_t dstList[] = {-1, 0};
    std::vector<unsigned char> listed{44, 55}, out{1, 2};
    kvlConverter ls(listed.data(), kvlUChar, kvlInterleaved, 2, srcList, 1, 1, 1, 0, 0, 0, 0);
    kvlConverter ld(out.data(), kvlUChar, kvlInterleaved, 2, dstList, 1, 1, 1, 0, 0, 0, 0);
    ld = ls;
    EXPECT_EQ(out, (std::vector<unsigned char>{1, 44}));
}

TEST(kvlConverterTest, BitDataPacksMostSignificantBitFirst) {
    // 10 x 2 bits, both rows 1011001110, rows following each other bit by bit.
    const unsigned char packed[] = {0xB3, 0xAC, 0xE0};
    std::vector<unsigned char> bits(packed, packed + 3), bytes(20), again(3, 0);
    kvlConverter b(bits.data(), kvlBit, kvlInterleaved, 1, nullptr, 10, 2, 1, 0, 0, 0, 0);
    kvlConverter u(bytes.data(), kvlUChar, kvlInterleaved, 1, nullptr, 10, 2, 1, 0, 0, 0, 0);
    u = b;
    const std::vector<unsigned char> row{1, 0, 1, 1, 0, 0, 1, 1, 1, 0};
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 10), row);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 10, bytes.end()), row);
    // Rows of bits are not byte-aligned here; the values still go back exactly.
    kvlConverter a(again.data(), kvlBit, kvlInterleaved, 1, nullptr, 10, 2, 1, 0, 0, 0, 0);
    a = u;
    EXPECT_EQ(again[0], 0xB3);
    EXPECT_EQ(again[1], 0xAC);
    // Twenty bits fill just the upper half of the third byte; the lower half belongs to no pixel,
    // so it is masked off.
    EXPECT_EQ(again[2] & 0xF0, 0xE0);

    // Sixteen interleaved bit channels move as whole bytes, mirrored alike.
    std::vector<unsigned char> wide{1, 2, 3, 4, 5, 6}, copy(6, 0);
    kvlConverter ws(wide.data(), kvlBit, kvlInterleaved, 16, nullptr, 3, 1, 1, 0, 0, 0, 0);
    kvlConverter wd(copy.data(), kvlBit, kvlInterleaved, 16, nullptr, 3, 1, 1, 0, 0, 0, 0);
    // A pixel of 16 bits takes two bytes. With both sides mirrored the flips cancel, and the copy
    // must equal the source.
    ws.setFlip(kvlFlipX);
    wd.setFlip(kvlFlipX);
    wd = ws;
    EXPECT_EQ(copy, wide);
}

TEST(kvlPixelTest, ElementsGrowConvertAndCompare) {
    kvlPixel p;
    EXPECT_EQ(p.getElem(0), 0);
    // Setting channel 2 of an empty pixel makes it a double pixel of three channels.
    p.setElem(2.5, 2);
    EXPECT_EQ(p.getDataType(), kvlDouble);
    EXPECT_EQ(p.getNumChans(), 3);
    EXPECT_EQ(p[2], 2.5);
    EXPECT_EQ(p[7], 2.5);  // clamped to the last channel
    // A negative channel must not change the channel count.
    p.setElem(9, -1);
    EXPECT_EQ(p.getNumChans(), 3);

    kvlPixel q;
    q.convert(p, kvlUChar, 5);
    EXPECT_EQ(q.getNumChans(), 5);
    EXPECT_EQ(q[4], 2);  // extra channels repeat the last
    const int32_t map[] = {2, 0};
    // Source and target are the same object. Channel 1 must receive the old channel 0, which is 0;
    // writing in place would have put 2 there first.
    q.convert(q, kvlShort, 2, map);
    EXPECT_EQ(q[0], 2);
    EXPECT_EQ(q[1], 0);

    kvlPixel copy(q);
    EXPECT_TRUE(copy == q);
    // Changing the copy must leave q alone, which the inequality below shows.
    copy.setElem(1, 1);
    EXPECT_TRUE(copy != q);
    // Self-assignment must keep the data.
    copy = copy;
    EXPECT_EQ(copy[1], 1);
    copy.set(kvlDataType(0), 0);
    EXPECT_EQ(copy.getNumChans(), 0);
    EXPECT_EQ(copy.getData(), nullptr);
}
