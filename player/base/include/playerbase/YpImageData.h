#pragma once
// The pixel store behind SFImage values: width, height, components and the
// pixel bytes, shared between values by reference count. Pixels are stored
// row after row, `components` bytes each, most significant byte first.

#include <playerbase/YpRefCount.h>

#include <cstdint>

class YpImageData : public YpRefCount {
public:
    YpImageData(int32_t width, int32_t height, int32_t components);
    ~YpImageData() override;

    // The pixel buffer, allocated (zero-filled) on first use; null while any
    // dimension is 0 or when it cannot be allocated.
    uint8_t* getPixels();

    int32_t getWidth() const { return width_; }
    int32_t getHeight() const { return height_; }
    int32_t getComponents() const { return components_; }
    // width × height; the dimensions are checked so that this fits.
    int64_t getPixelCount() const { return int64_t(width_) * height_; }

private:
    int32_t width_, height_, components_;
    uint8_t* pixels_ = nullptr;
};

// An SFImage value: a pointer to its pixel store (null for no image). Copies
// share the store.
class YpSFImageValue {
public:
    // Largest image accepted: 16384 pixels a side and 256 MiB of pixels.
    static constexpr int32_t kMaxSide = 16384;
    static constexpr int64_t kMaxBytes = int64_t(1) << 28;

    YpSFImageValue() = default;
    YpSFImageValue(const YpSFImageValue& other);
    YpSFImageValue& operator=(const YpSFImageValue& other);
    ~YpSFImageValue();

    // Replaces the store by a new one of that size (its pixels are lost). A
    // negative dimension is reported (0x800003f0 to 0x800003f2) and gives an
    // empty 0×0×0 image, as does a size beyond the limits above or a
    // component count above 4.
    void setSize(int32_t width, int32_t height, int32_t components);
    void setWidth(int32_t w);
    void setHeight(int32_t h);
    void setComponents(int32_t c);
    // Ignored without a store, outside 0 <= index < width × height, or for a
    // component count outside 1 to 4.
    void setPixel(int64_t index, uint32_t value);
    uint32_t getPixel(int64_t index) const;
    // Drops the store.
    void release();

    YpImageData* getData() const { return data_; }

private:
    uint8_t* pixelAddress(int64_t index) const;
    YpImageData* data_ = nullptr;
};
