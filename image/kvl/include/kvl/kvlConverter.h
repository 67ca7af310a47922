#pragma once
// kvlConverter describes a three-dimensional, multi-channel region of values
// in memory (buffer, origin and extent in image coordinates, data type,
// channel order and selection, optional clip, mirroring, transposition and
// mask). Assigning one converter to another converts every source value that
// falls inside both regions into the destination buffer. Tile transfers are
// built on it; a converter over a single kvlPixel fills a region with one value.

#include <kvl/kvlTypes.h>

// Bit 1 mirrors x, bit 2 mirrors y.
enum kvlFlip : int32_t {
    kvlNoFlip = 0,
    kvlFlipX = 1,
    kvlFlipY = 2,
};

enum kvlFillMode : int32_t {
    kvlFillAll = 0,      // convert the whole region
    kvlFillOutside = 1,  // convert the part outside the mask
    kvlFillNone = 2,     // convert nothing
};

// One pixel value: a type, a channel count and the values.
class kvlPixel {
public:
    kvlPixel(kvlDataType type = kvlDataType(0), int32_t chans = 0, const void* data = nullptr);
    kvlPixel(const kvlPixel& other);
    kvlPixel& operator=(const kvlPixel& other);
    ~kvlPixel();

    // Keeps the buffer when it is large enough; values not given are 0 in a
    // new buffer. A zero type or count empties the pixel.
    void set(kvlDataType type, int32_t chans, const void* data = nullptr);
    kvlDataType getDataType() const { return type_; }
    int32_t getNumChans() const { return chans_; }
    void* getData() const { return data_; }

    // Element i (clamped to the channels); 0 without channels.
    double getElem(int32_t i) const;
    double operator[](int32_t i) const { return getElem(i); }
    // Grows the pixel when i is past the end (a pixel without a type becomes
    // double); a negative index does nothing.
    void setElem(double value, int32_t i);
    // This pixel becomes `source` converted to the type with `chans` channels
    // (0: the source's count); channel k takes source element map[k], or k.
    void convert(const kvlPixel& source, kvlDataType type, int32_t chans = 0,
                 const int32_t* map = nullptr);

    bool operator==(const kvlPixel& other) const;
    bool operator!=(const kvlPixel& other) const { return !(*this == other); }

private:
    kvlDataType type_;
    int32_t chans_;
    unsigned char* data_;
    int64_t capacity_;  // bytes of data_
};

class kvlConverter {
public:
    kvlConverter() = default;
    kvlConverter(void* data, kvlDataType type, kvlOrder order, int32_t chans,
                 const int32_t* chanList, int32_t nx, int32_t ny, int32_t nz, int32_t x, int32_t y,
                 int32_t z, int32_t firstChan);
    // A pixel converter: the pixel's value over any region.
    kvlConverter(const kvlPixel& pixel, const kvlTile3D* mask, const int32_t* chanList,
                 int32_t firstChan);
    kvlConverter(const kvlConverter&) = default;

    void init(void* data, kvlDataType type, kvlOrder order, int32_t chans, const int32_t* chanList,
              int32_t nx, int32_t ny, int32_t nz, int32_t x, int32_t y, int32_t z,
              int32_t firstChan);
    void init(const kvlPixel& pixel, const kvlTile3D* mask, const int32_t* chanList,
              int32_t firstChan);

    void setData(void* data) { data_ = data; }
    void setData(const kvlPixel& pixel, const int32_t* chanList, int32_t firstChan);
    void setTile(int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny, int32_t nz);
    void setOrigin(int32_t x, int32_t y, int32_t z, int32_t firstChan);
    // In force when all three extents are at least 1.
    void setClip(int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny, int32_t nz);
    void setFlip(int32_t flip);
    void setTransposeXY(int32_t flag);
    void setMask(const kvlTile3D* mask);

    kvlFillMode checkMask(const kvlTile3D& box) const;

    // Converts `source` into this converter's buffer.
    kvlConverter& operator=(const kvlConverter& source);

    const kvlTile3D& getTile() const { return tile_; }
    // Strides in values (bits for bit data); wide, since a page may hold more
    // than 2^31 bits.
    int64_t getXStride() const { return xStride_; }
    int64_t getYStride() const { return yStride_; }
    int64_t getZStride() const { return zStride_; }
    int64_t getChanStride() const { return chanStride_; }

private:
    void resetStrides();
    int32_t imageChan(int32_t k) const;
    int32_t bufferChanOf(int32_t imageChan) const;
    int64_t position(int64_t x, int64_t y, int64_t z, int32_t k) const;
    bool clipInForce() const;
    void convertBox(const kvlConverter& src, const kvlTile3D& box) const;

    // Zero until init, so that a converter never describes a stray buffer.
    void* data_ = nullptr;
    kvlTile3D tile_{};
    int64_t xStride_ = 0, yStride_ = 0, zStride_ = 0;
    int32_t firstChan_ = 0;
    int64_t chanStride_ = 0;
    int32_t chans_ = 0;
    kvlTile3D clip_{};
    kvlDataType type_ = kvlDataType(0);
    kvlOrder order_ = kvlOrder(0);
    const int32_t* chanList_ = nullptr;
    int32_t clipFlag_ = 0, flipX_ = 0, flipY_ = 0, transpose_ = 0;
    kvlTile3D mask_{};
    int32_t pixelFlag_ = 0;
};
