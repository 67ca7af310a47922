/*
 * Stores heap-allocated texture records in a growing table whose index is the handle. An image is
 * first resized to the dimensions getTextureSize picks, then its pixels are adopted or copied into
 * a new record, which goes through the record overload of addTexture. Removal leaves a null slot,
 * so the other handles stay valid and a later add can reuse the gap. size therefore counts the
 * slots used so far, not the live records.
 */
#include <imageload/YpTextureManager.h>

#include "YpSupport.h"

#include <cstdlib>
#include <cstring>
#include <new>

YpTextureManager::YpTextureManager() : YpTextureManager(10, 32, 256) {}

YpTextureManager::YpTextureManager(int16_t slots, uint32_t minimum, uint32_t maximum)
    : maxTextureSize(maximum), minTextureSize(minimum) {
    // A failed allocation leaves the capacity at 0, and the first addTexture then tries to grow
    // the table from there.
    if (slots > 0) {
        table = new (std::nothrow) YpTextureInfo*[size_t(slots)]();
        capacity = table ? slots : 0;
    }
}

YpTextureManager::~YpTextureManager() {
    // removeTexture does not change size and ignores empty slots, so this loop reaches every
    // record.
    for (int16_t i = 0; i < size; ++i) removeTexture(i);
    delete[] table;
}

// Picks the nearer of the two neighbouring doublings of the minimum, the upper one on a tie. With
// limits 32 and 256, 100 lies 36 above 64 and 28 below 128 and becomes 128, while 90 becomes 64.
// Powers of two from 2 up are returned as they are, before the limits are looked at.
uint32_t YpTextureManager::getTextureSize(uint32_t s) const {
    if (s == 1) return 2;
    if (s > 1 && (s & (s - 1)) == 0) return s;
    const uint32_t minimum = minTextureSize ? minTextureSize : 1;
    if (s < minimum) return minimum;
    // 64 bits keep the doubling from wrapping for large limits.
    uint64_t lo = minimum, hi = uint64_t(minimum) * 2;
    while (s > hi && hi < maxTextureSize) {
        lo = hi;
        hi *= 2;
    }
    const uint64_t below = s - lo, above = hi > s ? hi - s : s - hi;
    if (below < above) return uint32_t(lo);
    return hi >= maxTextureSize ? maxTextureSize : uint32_t(hi);
}

// The resize comes before the checks on components and data, so a call that returns -1 can still
// leave the image with new dimensions.
int16_t YpTextureManager::addTexture(YpImage* image) {
    if (!image) return -1;
    const uint32_t w = getTextureSize(uint32_t(image->width > 0 ? image->width : 0));
    const uint32_t h = getTextureSize(uint32_t(image->height > 0 ? image->height : 0));
    if (int64_t(w) != image->width || int64_t(h) != image->height) {
        if (w > INT32_MAX || h > INT32_MAX || image->resizeImage(int32_t(w), int32_t(h)) != 1) {
            ypDebugOutput("Error resizing image\n");
            return -1;
        }
    }
    if (image->components < 1 || image->components > 4 || !image->data) return -1;
    // Pixels the image does not own (a caller's buffer, or already handed
    // out) are copied: the record frees what it holds.
    unsigned char* pixels = image->data;
    const size_t bytes = size_t(image->width) * size_t(image->height) *
                         size_t(image->depth > 0 ? image->depth : 1) * size_t(image->components);
    if (image->keepData) {
        pixels = static_cast<unsigned char*>(std::malloc(bytes));
        if (!pixels) return -1;
        std::memcpy(pixels, image->data, bytes);
    }
    auto* record = new (std::nothrow) YpTextureInfo{image->width,
                                                    image->height,
                                                    image->depth,
                                                    image->components,
                                                    0,
                                                    image->components,
                                                    pixels,
                                                    0};
    const int16_t handle = record ? addTexture(record) : int16_t(-1);
    // Only a copy made above is freed here; adopted pixels still belong to the image.
    if (handle < 0) {
        // The image keeps its pixels.
        delete record;
        if (pixels != image->data) std::free(pixels);
        return -1;
    }
    // The record owns the pixels now.
    image->keepData = 1;
    return handle;
}

// On -1 the record still belongs to the caller. Otherwise the table owns it, and removeTexture or
// the destructor deletes it.
int16_t YpTextureManager::addTexture(YpTextureInfo* record) {
    if (!record) return -1;
    for (int16_t i = 0; i < size; ++i) {
        if (!table[i]) {
            table[i] = record;
            return i;
        }
    }
    if (size >= capacity) {
        // Doubled in 32 bits because handles are 16-bit: 16384 would become 32768, which no handle
        // can express, so the add is refused.
        const int32_t doubled = capacity > 0 ? int32_t(capacity) * 2 : 1;
        if (doubled > 32767) return -1;
        auto* bigger = new (std::nothrow) YpTextureInfo*[size_t(doubled)]();
        if (!bigger) return -1;
        for (int16_t i = 0; i < capacity; ++i) bigger[i] = table[i];
        delete[] table;
        table = bigger;
        capacity = int16_t(doubled);
    }
    table[size] = record;
    return size++;
}

// The bound is the capacity, not size; slots beyond size are null because both table allocations
// are zeroed.
YpTextureInfo* YpTextureManager::getTexture(int16_t handle) const {
    return handle >= 0 && handle < capacity ? table[handle] : nullptr;
}

// Pointers from getTexture to this record dangle afterwards, and the handle may be given to the
// next record added.
void YpTextureManager::removeTexture(int16_t handle) {
    YpTextureInfo* record = getTexture(handle);
    if (!record) return;
    YpImage::freeData(record->data);
    delete record;
    table[handle] = nullptr;
}

uint32_t YpTextureManager::getName(int16_t handle) const {
    const YpTextureInfo* record = getTexture(handle);
    return record ? record->name : 0;
}
