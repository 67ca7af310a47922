#pragma once
// The image vocabulary shared by the image-format library, its format modules
// and the image API: data types, channel orders, colour models, compressions,
// orientations, sizes, tiles and the caller's transfer layout. The numeric
// values cross module boundaries and never change.

#include <cstdint>

// One bit per type, so that a set of allowed types is a mask.
enum kvlDataType : int32_t {
    kvlBit = 1,
    kvlUChar = 2,
    kvlChar = 4,
    kvlUShort = 8,
    kvlShort = 16,
    kvlUInt = 32,
    kvlInt = 64,
    kvlFloat = 128,
    kvlDouble = 256,
};
constexpr int32_t kvlSignedTypes = 0x1D4;
constexpr int32_t kvlUnsignedTypes = 0x2B;
constexpr int32_t kvlAllTypes = 0x1FF;

// kvlDataClosestType flags.
constexpr int32_t kvlClosestSigned = 1;
constexpr int32_t kvlClosestAnySign = 2;
constexpr int32_t kvlClosestNoPromote = 4;

enum kvlOrder : int32_t {
    kvlInterleaved = 1,
    kvlSequential = 2,
    kvlSeparate = 4,
};

enum kvlColorModel : int32_t {
    kvlNegative = 1,
    kvlLuminance = 2,
    kvlRGB = 3,
    kvlColorIndex = 4,
    kvlRGBA = 5,
    kvlHSV = 6,
    kvlCMY = 7,
    kvlCMYK = 8,
    kvlBGR = 9,
    kvlABGR = 10,
    kvlMultiSpectral = 11,
    kvlYCC = 12,
    kvlLuminanceAlpha = 13,
};

enum kvlCompression : int32_t {
    kvlNoCompression = 1,
    kvlQWNRLE = 2,
    kvlCCITTGroup3 = 3,
    kvlCCITTGroup4 = 4,
    kvlLZW = 5,
    kvlJPEGCompression = 6,
    kvlMacRLE = 7,
    kvlZIP = 8,
};

// The corner of the first stored pixel; 5 to 8 store columns (transposed).
enum kvlOrientation : int32_t {
    kvlUpperLeft = 1,
    kvlUpperRight = 2,
    kvlLowerRight = 3,
    kvlLowerLeft = 4,
    kvlLeftUpper = 5,
    kvlRightUpper = 6,
    kvlRightLower = 7,
    kvlLeftLower = 8,
};

// Indexed by orientation 0..8; 1 where the orientation stores columns.
extern "C" const unsigned char kvlOrientationIsTrans[9];

struct kvlSize {
    int32_t x, y, z, c;

    kvlSize() {}
    kvlSize(int32_t x_, int32_t y_, int32_t c_) : x(x_), y(y_), z(1), c(c_) {}
    kvlSize(int32_t x_, int32_t y_, int32_t z_, int32_t c_) : x(x_), y(y_), z(z_), c(c_) {}
    kvlSize(const kvlSize&) = default;
    kvlSize& operator=(const kvlSize&) = default;

    // Product x*y*z*c; computed wide so that callers can check it.
    operator int64_t() const { return int64_t(x) * y * z * c; }
};

// Origin and extent in x and y, then in z. The first four form a 2D tile.
struct kvlTile3D {
    int32_t x, y, nx, ny, z, nz;
};

struct kvlXYZ {
    int32_t x, y, z;
};

// How a caller wants to receive or supply pixels in a tile transfer.
struct kvlConfig {
    kvlDataType type;
    kvlOrder order;
    kvlOrientation orientation;  // 0: the file's own
    int32_t chans;               // 0 or less: the file's channel count
    int32_t firstChan;           // file channel held by buffer channel 0
    const int32_t* chanList;     // not owned; buffer channel i holds list[i]

    kvlConfig()
        : type(kvlDataType(0)),
          order(kvlOrder(0)),
          orientation(kvlOrientation(0)),
          chans(0),
          firstChan(0),
          chanList(nullptr) {}
    kvlConfig(kvlDataType t, kvlOrder o, int32_t nChans, const int32_t* list, int32_t first,
              kvlOrientation orient)
        : type(t), order(o), orientation(orient), chans(nChans), firstChan(first), chanList(list) {}
};

// Bytes that n values of the type take (bits packed eight to a byte); 0 for an
// unknown type or n <= 0.
int64_t kvlDataSize(kvlDataType type, int64_t n);
double kvlDataMin(kvlDataType type);
double kvlDataMax(kvlDataType type);
kvlDataType kvlDataTypeFromRange(double min, double max, int32_t allowed);
kvlDataType kvlDataClosestType(kvlDataType type, int32_t allowed, int32_t flags);

int32_t kvlColorModelChans(kvlColorModel model);
int32_t kvlColorModelHasAlpha(kvlColorModel model);
kvlColorModel kvlColorModelFromChans(int32_t n);

const char* kvlDataTypeName(kvlDataType type);
const char* kvlOrderName(kvlOrder order);
const char* kvlColorModelName(kvlColorModel model);
const char* kvlCompressionName(kvlCompression compression);
const char* kvlOrientationName(kvlOrientation orientation);

// Exchanges x and y when exactly one of the two orientations is transposed.
void kvlMapSize(kvlOrientation from, kvlSize& size, kvlOrientation to);
void kvlMapSize(kvlOrientation from, int32_t& x, int32_t& y, kvlOrientation to);

// The largest pixel buffer the library and its modules allocate for one image
// or page; files claiming more are refused before anything is allocated.
constexpr int64_t kvlMaxImageBytes = int64_t(1) << 30;

// Bytes of an x*y*z*c block of the type, or -1 when a dimension is negative,
// the type is unknown, the product overflows or it exceeds kvlMaxImageBytes.
int64_t kvlImageBytes(kvlDataType type, int64_t x, int64_t y, int64_t z, int64_t c);

// The largest image the format modules agree to read, a process-wide setting
// (the image API exposes it): a file claiming more is refused when it is
// opened, before any of its pixels are allocated, so that a small hostile
// file cannot cost a large allocation.
struct kvlImageLimits {
    int32_t maxWidth;
    int32_t maxHeight;
    int64_t maxBytes;  // of one decoded image, in the file's own data type
};
constexpr kvlImageLimits kvlDefaultImageLimits = {16384, 16384, int64_t(256) << 20};
kvlImageLimits kvlGetImageLimits();
// False, and nothing changed, when a value is below 1 or maxBytes exceeds
// kvlMaxImageBytes.
bool kvlSetImageLimits(const kvlImageLimits& limits);
// True when an image of x by y pixels, z slices and c channels of the type
// lies within the current limits.
bool kvlImageWithinLimits(kvlDataType type, int64_t x, int64_t y, int64_t z, int64_t c);
