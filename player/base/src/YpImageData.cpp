/*
 * Holds images as packed bytes and lets several image values share one image by reference count.
 * Changing a size replaces the image with a new one, while writing a pixel changes the shared
 * image for every holder. The pixel store is allocated on first access, so sizes can be set step
 * by step at no cost.
 */
#include <playerbase/YpImageData.h>

#include <playerbase/YpLog.h>

#include <cstdlib>

YpImageData::YpImageData(int32_t width, int32_t height, int32_t components)
    : width_(width), height_(height), components_(components) {}

YpImageData::~YpImageData() { std::free(pixels_); }

uint8_t* YpImageData::getPixels() {
    // The store starts zeroed. An empty image gives null, and so does a failed allocation, which
    // is tried again on the next call.
    if (!pixels_ && width_ > 0 && height_ > 0 && components_ > 0) {
        pixels_ = static_cast<uint8_t*>(std::calloc(size_t(getPixelCount()), size_t(components_)));
    }
    return pixels_;
}

YpSFImageValue::YpSFImageValue(const YpSFImageValue& other) : data_(other.data_) {
    if (data_) data_->ref();
}

YpSFImageValue& YpSFImageValue::operator=(const YpSFImageValue& other) {
    ypRefPtrAssign(reinterpret_cast<YpRefCount**>(&data_), other.data_);
    return *this;
}

YpSFImageValue::~YpSFImageValue() { release(); }

void YpSFImageValue::release() {
    if (data_) data_->unref();
    data_ = nullptr;
}

namespace {

void warn(uint32_t id, const char* format, int32_t value) {
    if (YpLog::theLog) YpLog::theLog->warning(id, format, value);
}

}  // namespace

// Other values that share the old image keep it. Bad dimensions give a new image of 0 x 0 x 0, not
// a null one.
void YpSFImageValue::setSize(int32_t width, int32_t height, int32_t components) {
    release();
    // The dimensions come from files: a negative one, or one that would make
    // an absurd pixel store, gives an empty image.
    bool bad = true;
    if (width < 0 || width > kMaxSide) {
        warn(0x800003f0, "Bad S dimension (%d) for SFImage", width);
    } else if (height < 0 || height > kMaxSide) {
        warn(0x800003f1, "Bad T dimension (%d) for SFImage", height);
    } else if (components < 0 || components > 4) {
        // Widening the first factor makes the whole product 64 bits, so it is not cut before the
        // comparison.
        warn(0x800003f2, "Bad component dimension (%d) for SFImage", components);
    } else if (int64_t(width) * height * components > kMaxBytes) {
        if (YpLog::theLog) {
            YpLog::theLog->warning(kYpNoMessageId, "SFImage of %d x %d x %d is too large", width,
                                   height, components);
        }
    } else {
        bad = false;
    }
    if (bad) width = height = components = 0;
    data_ = new YpImageData(width, height, components);
    data_->ref();
}

// The old pixels are not carried over. On a value without an image, a width of 64 gives 64 x 0 x
// 0, to be completed by the other setters.
void YpSFImageValue::setWidth(int32_t w) {
    setSize(w, data_ ? data_->getHeight() : 0, data_ ? data_->getComponents() : 0);
}

void YpSFImageValue::setHeight(int32_t h) {
    setSize(data_ ? data_->getWidth() : 0, h, data_ ? data_->getComponents() : 0);
}

void YpSFImageValue::setComponents(int32_t c) {
    setSize(data_ ? data_->getWidth() : 0, data_ ? data_->getHeight() : 0, c);
}

// Null means no such pixel or no store. With 3 components, pixel 5 starts at byte 15.
uint8_t* YpSFImageValue::pixelAddress(int64_t index) const {
    if (!data_ || index < 0 || index >= data_->getPixelCount()) return nullptr;
    const int32_t c = data_->getComponents();
    if (c < 1 || c > 4) return nullptr;
    uint8_t* pixels = data_->getPixels();
    return pixels ? pixels + index * c : nullptr;
}

void YpSFImageValue::setPixel(int64_t index, uint32_t value) {
    uint8_t* p = pixelAddress(index);
    if (!p) return;
    const int32_t c = data_->getComponents();
    // The first component takes the highest used byte: with 3 components, 0x112233 is stored as
    // 0x11, 0x22, 0x33 and higher bits are dropped.
    for (int32_t k = 0; k < c; ++k) p[k] = uint8_t(value >> (8 * (c - 1 - k)));
}

uint32_t YpSFImageValue::getPixel(int64_t index) const {
    const uint8_t* p = pixelAddress(index);
    // A missing pixel reads as 0, just like one whose bytes are all zero.
    if (!p) return 0;
    uint32_t value = 0;
    for (int32_t k = 0; k < data_->getComponents(); ++k) value = (value << 8) | p[k];
    return value;
}
