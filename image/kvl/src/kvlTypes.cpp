/*
 * Answers small questions about value types, colour models, orientations and image sizes, mostly
 * by table lookup. Type queries turn a single-bit type into a table index, and orientation queries
 * first map out-of-range values to slot 0. Size checks build on each other: the value count
 * becomes a byte count, which is then compared with process-wide limits that sit behind a mutex.
 * The two functions at the end work out how a rectangle moves between orientations, flips being
 * applied after any swap of axes.
 */
#include <kvl/kvlTypes.h>

#include "kvlOrient.h"

#include <cmath>
#include <mutex>
#include <utility>

// Indexed by orientation 1..8; slot 0 is what callers use for an invalid value and counts as not
// transposed. Orientations 5..8 exchange rows and columns.
extern "C" const unsigned char kvlOrientationIsTrans[9] = {0, 0, 0, 0, 0, 1, 1, 1, 1};

namespace {

// Side of the image on which the first pixel lies, again by orientation: 3, 4, 7 and 8 start at
// the bottom, while 1, 4, 5 and 8 start at the left.
const unsigned char isLower[9] = {0, 0, 0, 1, 1, 0, 0, 1, 1};
const unsigned char isLeft[9] = {0, 1, 0, 0, 1, 1, 0, 0, 1};

bool validOrientation(int32_t o) { return o >= 1 && o <= 8; }

// Index 0..8 of a single-bit type value, -1 otherwise.
int typeIndex(kvlDataType type) {
    switch (type) {
        case kvlBit: return 0;
        case kvlUChar: return 1;
        case kvlChar: return 2;
        case kvlUShort: return 3;
        case kvlShort: return 4;
        case kvlUInt: return 5;
        case kvlInt: return 6;
        case kvlFloat: return 7;
        case kvlDouble: return 8;
    }
    return -1;
}

// Both range tables share the index order of typeIndex, so a new type needs an entry at the same
// position in each.
const double typeMin[9] = {
    0, 0, -128, 0, -32768, 0, -2147483648.0, -3.4028234663852886e38, -1.7976931348623157e308};
const double typeMax[9] = {1,
                           255,
                           127,
                           65535,
                           32767,
                           4294967295.0,
                           2147483647.0,
                           3.4028234663852886e38,
                           1.7976931348623157e308};

}  // namespace

// Bits are rounded up to whole bytes: 10 bits give (10 + 7) / 8 = 2. The multiplication is not
// checked for overflow, so n must be bounded beforehand, as kvlImageBytes does. An unknown type
// gives 0, just like an empty count.
int64_t kvlDataSize(kvlDataType type, int64_t n) {
    if (n <= 0) return 0;
    switch (type) {
        case kvlBit: return (n + 7) / 8;
        case kvlUChar:
        case kvlChar: return n;
        case kvlUShort:
        case kvlShort: return 2 * n;
        case kvlUInt:
        case kvlInt:
        case kvlFloat: return 4 * n;
        case kvlDouble: return 8 * n;
    }
    return 0;
}

double kvlDataMin(kvlDataType type) {
    int i = typeIndex(type);
    return i < 0 ? 0 : typeMin[i];
}

double kvlDataMax(kvlDataType type) {
    int i = typeIndex(type);
    return i < 0 ? 0 : typeMax[i];
}

// Picks the first allowed type in the list whose range holds both truncated ends. For -0.5 to
// 255.9 the ends become 0 and 255, bit is too small, and unsigned char fits. Double is the
// fallback without a range test, and 0 means that nothing suitable is allowed.
kvlDataType kvlDataTypeFromRange(double min, double max, int32_t allowed) {
    double m = std::trunc(min);
    double M = std::trunc(max);
    static const kvlDataType order[] = {kvlBit,   kvlUChar, kvlChar, kvlUShort,
                                        kvlShort, kvlUInt,  kvlInt,  kvlFloat};
    for (kvlDataType t : order) {
        if ((allowed & t) && m >= kvlDataMin(t) && M <= kvlDataMax(t)) return t;
    }
    return (allowed & kvlDouble) ? kvlDouble : kvlDataType(0);
}

// Searches upwards for a type that covers the range of the given one, then downwards for the
// nearest lesser one. Both walks shift a single bit, so they depend on the numeric order of the
// type values. The result is 0 when the downward walk finds nothing allowed.
kvlDataType kvlDataClosestType(kvlDataType type, int32_t allowed, int32_t flags) {
    int32_t sign;
    // kvlClosestAnySign is tested first and therefore overrides kvlClosestSigned.
    if (flags & kvlClosestAnySign)
        sign = kvlAllTypes;
    else if ((flags & kvlClosestSigned) || (type & kvlSignedTypes))
        sign = kvlSignedTypes;
    else
        sign = kvlUnsignedTypes;

    // Types whose range takes in the source type. Range is the criterion, not exactness: float is
    // listed for 32-bit integers although it cannot represent each of them.
    int32_t holders;
    switch (type) {
        case kvlBit: holders = kvlAllTypes; break;
        case kvlUChar: holders = kvlAllTypes & ~(kvlBit | kvlChar); break;
        case kvlChar: holders = kvlChar | kvlShort | kvlInt | kvlFloat | kvlDouble; break;
        case kvlUShort: holders = kvlUShort | kvlUInt | kvlInt | kvlFloat | kvlDouble; break;
        case kvlShort: holders = kvlShort | kvlInt | kvlFloat | kvlDouble; break;
        case kvlUInt: holders = kvlUInt | kvlFloat | kvlDouble; break;
        case kvlInt: holders = kvlInt | kvlFloat | kvlDouble; break;
        case kvlFloat: holders = kvlFloat | kvlDouble; break;
        default: holders = kvlDouble; break;
    }
    int32_t h = holders & allowed & sign;

    int32_t t = type;
    if (h && !(flags & kvlClosestNoPromote) && !(t & h)) {
        while (t > 0 && !(t & h) && t <= kvlDouble) t <<= 1;
    }
    if (t > 0 && (t & h)) return kvlDataType(t);

    int32_t d = allowed & sign;
    // Signedness is a preference: if no allowed type has the wanted sign, the others are
    // considered instead of failing.
    if (!d) d = allowed;
    // Start below the largest type when the upward search ran past double.
    if (t > kvlDouble) t = kvlDouble;
    while (t > 0 && !(t & d)) t >>= 1;
    return kvlDataType(t);
}

int32_t kvlColorModelChans(kvlColorModel model) {
    // Multi-spectral has 0 here because the model fixes no channel count; -1 is kept for values
    // outside 1..13.
    static const int32_t chans[14] = {-1, 1, 1, 3, 1, 4, 3, 3, 4, 3, 4, 0, 3, 2};
    return model >= 1 && model <= 13 ? chans[model] : -1;
}

int32_t kvlColorModelHasAlpha(kvlColorModel model) {
    return model == kvlRGBA || model == kvlABGR || model == kvlLuminanceAlpha;
}

// Not an inverse of kvlColorModelChans: several models have three channels, but 3 comes back as
// RGB. Counts outside 1..4, zero and negative ones included, give multi-spectral.
kvlColorModel kvlColorModelFromChans(int32_t n) {
    switch (n) {
        case 1: return kvlLuminance;
        case 2: return kvlLuminanceAlpha;
        case 3: return kvlRGB;
        case 4: return kvlRGBA;
    }
    return kvlMultiSpectral;
}

const char* kvlDataTypeName(kvlDataType type) {
    static const char* const names[9] = {"bit",   "unsigned char",    "char",    "unsigned short",
                                         "short", "unsigned integer", "integer", "float",
                                         "double"};
    int i = typeIndex(type);
    return i < 0 ? "unknown" : names[i];
}

const char* kvlOrderName(kvlOrder order) {
    switch (order) {
        case kvlInterleaved: return "interleaved";
        case kvlSequential: return "sequential";
        case kvlSeparate: return "separate";
    }
    return "unknown";
}

const char* kvlColorModelName(kvlColorModel model) {
    // The null first slot lets model values index the table directly; the range test below keeps
    // it from being returned.
    static const char* const names[14] = {
        nullptr, "negative", "luminance", "RGB",  "color index",    "RGBA", "HSV",
        "CMY",   "CMYK",     "BGR",       "ABGR", "multi-spectral", "YCC",  "luminance-alpha"};
    return model >= 1 && model <= 13 ? names[model] : "unknown";
}

const char* kvlCompressionName(kvlCompression compression) {
    static const char* const names[9] = {nullptr,         "none",          "QWN-RLE",
                                         "CCITT Group 3", "CCITT Group 4", "Lempel-Ziv & Welch",
                                         "JPEG",          "Mac-RLE",       "ZIP deflate/inflate"};
    return compression >= 1 && compression <= 8 ? names[compression] : "unknown";
}

const char* kvlOrientationName(kvlOrientation orientation) {
    static const char* const names[9] = {nullptr,       "upper-left",  "upper-right",
                                         "lower-right", "lower-left",  "left-upper",
                                         "right-upper", "right-lower", "left-lower"};
    return validOrientation(orientation) ? names[orientation] : "unknown";
}

// Only a change of transposition affects the size; mirroring does not. Upper-left to left-upper
// turns 640 x 480 into 480 x 640.
void kvlMapSize(kvlOrientation from, int32_t& x, int32_t& y, kvlOrientation to) {
    int32_t f = validOrientation(from) ? from : 0;
    int32_t t = validOrientation(to) ? to : 0;
    if (kvlOrientationIsTrans[f] != kvlOrientationIsTrans[t]) {
        int32_t tmp = x;
        x = y;
        y = tmp;
    }
}

void kvlMapSize(kvlOrientation from, kvlSize& size, kvlOrientation to) {
    kvlMapSize(from, size.x, size.y, to);
}

int64_t kvlImageBytes(kvlDataType type, int64_t x, int64_t y, int64_t z, int64_t c) {
    if (x < 0 || y < 0 || z < 0 || c < 0 || typeIndex(type) < 0) return -1;
    // Multiply step by step so that no product can overflow before the limit
    // is checked: every factor passed the limit check below, and values stay
    // below 2^30 * 2^31.
    const int64_t limitValues = kvlMaxImageBytes * 8;  // bit data: 8 values a byte
    int64_t n = 1;
    for (int64_t f : {x, y, z, c}) {
        if (f == 0) return 0;
        // Dividing the limit tests the product before it is formed, so n * f cannot overflow.
        // Factors are taken in order, so an oversized one ahead of a zero still gives -1.
        if (f > limitValues || n > limitValues / f) return -1;
        n *= f;
    }
    // Bits are rounded up once for the whole image, not per row: 3 x 3 single-channel bits take 2
    // bytes.
    int64_t bytes = kvlDataSize(type, n);
    return bytes > kvlMaxImageBytes ? -1 : bytes;
}

namespace {

// Readers on other threads may check while a client changes the setting.
std::mutex limitsLock;
kvlImageLimits limits = kvlDefaultImageLimits;

}  // namespace

// Returns a copy made under the lock, so the fields a caller sees belong to one setting.
kvlImageLimits kvlGetImageLimits() {
    std::lock_guard<std::mutex> hold(limitsLock);
    return limits;
}

// A rejected request leaves the current limits as they were. maxBytes may not exceed
// kvlMaxImageBytes, beyond which kvlImageBytes fails anyway.
bool kvlSetImageLimits(const kvlImageLimits& wanted) {
    if (wanted.maxWidth < 1 || wanted.maxHeight < 1 || wanted.maxBytes < 1 ||
        wanted.maxBytes > kvlMaxImageBytes)
        return false;
    std::lock_guard<std::mutex> hold(limitsLock);
    limits = wanted;
    return true;
}

bool kvlImageWithinLimits(kvlDataType type, int64_t x, int64_t y, int64_t z, int64_t c) {
    // One snapshot serves all the comparisons, so a concurrent change cannot mix old and new
    // limits. Depth and channels are bounded through the byte count alone.
    const kvlImageLimits now = kvlGetImageLimits();
    const int64_t bytes = kvlImageBytes(type, x, y, z, c);
    return bytes >= 0 && x <= now.maxWidth && y <= now.maxHeight && bytes <= now.maxBytes;
}

namespace kvl_detail {

// Returns mirroring in the axes of the target: bit 1 for x, bit 2 for y. A transposed target runs
// its x axis along the image's vertical, so there a top/bottom difference mirrors x. From
// upper-left (1) to right-upper (6) the sides differ, which gives flip 2 with transpose set.
int32_t mapFlags(int32_t from, int32_t to, bool& transpose) {
    int32_t f = validOrientation(from) ? from : 0;
    int32_t t = validOrientation(to) ? to : 0;
    transpose = kvlOrientationIsTrans[f] != kvlOrientationIsTrans[t];
    bool leftDiffers = isLeft[f] != isLeft[t];
    bool lowerDiffers = isLower[f] != isLower[t];
    int32_t flip = 0;
    if (!kvlOrientationIsTrans[t]) {
        flip |= leftDiffers ? 1 : 0;
        flip |= lowerDiffers ? 2 : 0;
    } else {
        flip |= lowerDiffers ? 1 : 0;
        flip |= leftDiffers ? 2 : 0;
    }
    return flip;
}

// The extents must already be those of the target orientation, because mirroring happens after the
// swap.
int32_t mapRect(int32_t from, int32_t to, int32_t& x, int32_t& y, int32_t& nx, int32_t& ny,
                int32_t extentX, int32_t extentY, bool& transpose) {
    int32_t flip = mapFlags(from, to, transpose);
    if (transpose) {
        std::swap(x, y);
        std::swap(nx, ny);
    }
    // Mirrors the start of the span, not its end: x = 1, nx = 2 in an extent of 10 becomes 10 - 2
    // - 1 = 7.
    if (flip & 1) x = extentX - nx - x;
    if (flip & 2) y = extentY - ny - y;
    return flip;
}

}  // namespace kvl_detail
