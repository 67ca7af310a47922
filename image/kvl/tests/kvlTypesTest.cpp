/*
 * Pins down the results of the kvl type helpers: sizes, ranges, type selection, colour models,
 * names, orientations and image byte counts. The tests use literal inputs and share no state, so
 * they can run in any order. Values outside the enumerations are cast in as well, since the
 * helpers answer them with 0, -1 or "unknown" depending on the function.
 */
#include <kvl/kvlTypes.h>

#include <gtest/gtest.h>

#include <string>

// Bits are packed eight to a byte and rounded up, so 9 bits take (9 + 7) / 8 = 2 bytes. The types
// are single-bit values that combine into masks; 3 has two bits set, names no type and gets size
// 0.
TEST(kvlTypesTest, DataSizePacksBitsAndScalesByWidth) {
    EXPECT_EQ(kvlDataSize(kvlBit, 9), 2);
    EXPECT_EQ(kvlDataSize(kvlBit, 0), 0);
    EXPECT_EQ(kvlDataSize(kvlBit, 8), 1);
    EXPECT_EQ(kvlDataSize(kvlChar, 5), 5);
    EXPECT_EQ(kvlDataSize(kvlShort, 5), 10);
    EXPECT_EQ(kvlDataSize(kvlFloat, 5), 20);
    EXPECT_EQ(kvlDataSize(kvlDouble, 5), 40);
    EXPECT_EQ(kvlDataSize(kvlDataType(3), 5), 0);
}

// 512 is the first bit above the full mask 0x1FF and 0 has no bit set, so neither is a type and
// both limits are 0.
TEST(kvlTypesTest, RangesOfTheTypes) {
    EXPECT_EQ(kvlDataMin(kvlChar), -128);
    EXPECT_EQ(kvlDataMax(kvlUInt), 4294967295.0);
    EXPECT_EQ(kvlDataMin(kvlInt), -2147483648.0);
    EXPECT_EQ(kvlDataMax(kvlFloat), 3.4028234663852886e38);
    EXPECT_EQ(kvlDataMin(kvlDataType(512)), 0);
    EXPECT_EQ(kvlDataMax(kvlDataType(0)), 0);
}

// The narrowest allowed type that holds the range is expected, and 0 when none does. For example,
// -70000 lies below the short minimum of -32768 and needs int, while 3e9 exceeds the int maximum
// but fits unsigned int.
TEST(kvlTypesTest, TypeFromRange) {
    struct Case {
        double min, max;
        int32_t allowed;
        int32_t expected;
    } cases[] = {
        {-0.5, 200.7, 0x1FF, kvlUChar},   // bounds truncate to 0 and 200
        {-0.5, 200.7, 0x1FD, kvlUShort},  // no unsigned char
        {0, 1, 0x1FF, kvlBit},
        {-1, 1, 0x1FF, kvlChar},
        {0, 1e40, 0xFF, 0},  // double not allowed
        {0, 1e40, 0x1FF, kvlDouble},
        {-70000, 5, 0x1FF, kvlInt},
        {0.5, 3e9, 0x1FF, kvlUInt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvlDataTypeFromRange(c.min, c.max, c.allowed), c.expected)
            << c.min << ".." << c.max << " in " << c.allowed;
}

// Without flags the signedness must be kept: unsigned short falls back to unsigned char although
// int would hold every value, and unsigned char finds nothing in a mask of short alone.
// kvlClosestAnySign lifts that limit, and kvlClosestNoPromote then rules out the wider int again.
TEST(kvlTypesTest, ClosestType) {
    struct Case {
        kvlDataType type;
        int32_t allowed, flags, expected;
    } cases[] = {
        {kvlUShort, 0x1FF, 0, kvlUShort},
        {kvlUShort, kvlUChar | kvlInt, kvlClosestAnySign, kvlInt},
        {kvlUShort, kvlUChar | kvlInt, kvlClosestAnySign | kvlClosestNoPromote, kvlUChar},
        {kvlUShort, kvlUChar | kvlInt, 0, kvlUChar},
        {kvlUChar, kvlShort, 0, 0},
        {kvlUChar, kvlShort, kvlClosestAnySign, kvlShort},
        {kvlFloat, kvlUChar | kvlDouble, 0, kvlDouble},
        {kvlDouble, kvlFloat | kvlInt, 0, kvlFloat},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvlDataClosestType(c.type, c.allowed, c.flags), c.expected)
            << c.type << " in " << c.allowed << " flags " << c.flags;
}

// 0 means that the model fixes no channel count, -1 that the model is unknown. The mapping back is
// not an inverse: CMYK has four channels, but four channels give RGBA.
TEST(kvlTypesTest, ColorModels) {
    EXPECT_EQ(kvlColorModelChans(kvlMultiSpectral), 0);
    EXPECT_EQ(kvlColorModelChans(kvlColorModel(14)), -1);
    EXPECT_EQ(kvlColorModelChans(kvlLuminanceAlpha), 2);
    EXPECT_EQ(kvlColorModelChans(kvlCMYK), 4);
    EXPECT_EQ(kvlColorModelFromChans(5), kvlMultiSpectral);
    EXPECT_EQ(kvlColorModelFromChans(2), kvlLuminanceAlpha);
    EXPECT_EQ(kvlColorModelFromChans(4), kvlRGBA);
    EXPECT_TRUE(kvlColorModelHasAlpha(kvlABGR));
    EXPECT_FALSE(kvlColorModelHasAlpha(kvlCMYK));
}

TEST(kvlTypesTest, DisplayNames) {
    EXPECT_EQ(std::string(kvlDataTypeName(kvlUShort)), "unsigned short");
    EXPECT_EQ(std::string(kvlDataTypeName(kvlDataType(3))), "unknown");
    EXPECT_EQ(std::string(kvlOrderName(kvlSeparate)), "separate");
    EXPECT_EQ(std::string(kvlColorModelName(kvlLuminanceAlpha)), "luminance-alpha");
    EXPECT_EQ(std::string(kvlCompressionName(kvlLZW)), "Lempel-Ziv & Welch");
    EXPECT_EQ(std::string(kvlOrientationName(kvlRightLower)), "right-lower");
    EXPECT_EQ(std::string(kvlOrientationName(kvlOrientation(0))), "unknown");
    EXPECT_EQ(std::string(kvlOrientationName(kvlOrientation(9))), "unknown");
}

// Width and height swap only when exactly one of the two orientations is transposed. The first
// call turns 10 x 20 into 20 x 10; the second goes between two transposed orientations and changes
// nothing.
TEST(kvlTypesTest, MapSizeExchangesOnlyAcrossTransposition) {
    kvlSize s(10, 20, 1, 3);
    kvlMapSize(kvlUpperLeft, s, kvlLeftLower);
    EXPECT_EQ(s.x, 20);
    EXPECT_EQ(s.y, 10);
    EXPECT_EQ(s.c, 3);
    kvlMapSize(kvlLeftUpper, s, kvlRightLower);
    EXPECT_EQ(s.x, 20);
    EXPECT_EQ(kvlOrientationIsTrans[5], 1);
    EXPECT_EQ(kvlOrientationIsTrans[4], 0);
    // A size converts to the product of its four extents, 2 * 3 * 4 * 5 = 120.
    EXPECT_EQ(int64_t(kvlSize(2, 3, 4, 5)), 120);
}

// A zero extent is a valid empty image of 0 bytes, while a negative one is an error. The 100000 x
// 100000 x 3 case is 30,000,000,000 bytes, which fits 64 bits and is still refused; the case after
// it overflows 64 bits too.
TEST(kvlTypesTest, ImageBytesRefusesOverflowAndHugeImages) {
    EXPECT_EQ(kvlImageBytes(kvlUChar, 3, 2, 1, 3), 18);
    EXPECT_EQ(kvlImageBytes(kvlBit, 9, 1, 1, 1), 2);
    EXPECT_EQ(kvlImageBytes(kvlUChar, 100000, 100000, 1, 3), -1);
    EXPECT_EQ(kvlImageBytes(kvlUShort, 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff), -1);
    EXPECT_EQ(kvlImageBytes(kvlUChar, -1, 2, 1, 1), -1);
    EXPECT_EQ(kvlImageBytes(kvlDataType(3), 1, 1, 1, 1), -1);
    EXPECT_EQ(kvlImageBytes(kvlUChar, 0, 5, 1, 1), 0);
}
