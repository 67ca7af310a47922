#pragma once
// YpTextureManager keeps a table of texture records, each holding the pixels
// of one image fitted to a power-of-two size suitable for a texture, and
// hands out small integer handles for them. Authoring build only.

#include <imageload/YpImage.h>

#include <cstdint>

struct YpTextureInfo {
    int32_t width, height, depth, components;
    uint32_t name;        // the renderer's name for the texture; 0 until the caller sets it
    int32_t format;       // colour format of the pixels, equal to the components
    unsigned char* data;  // owned by the record once it is in the table
    int32_t reserved;
};

class YpTextureManager {
public:
    YpTextureManager();
    YpTextureManager(int16_t capacity, uint32_t minimum, uint32_t maximum);
    ~YpTextureManager();

    YpTextureManager(const YpTextureManager&) = delete;
    YpTextureManager& operator=(const YpTextureManager&) = delete;

    // Fits the image (resizing it), takes its pixels and stores them; the
    // handle, or -1.
    int16_t addTexture(YpImage* image);
    // Takes ownership of a record made with new and pixels of the image API.
    int16_t addTexture(YpTextureInfo* record);
    YpTextureInfo* getTexture(int16_t handle) const;
    void removeTexture(int16_t handle);
    // The record's name; 0 for a handle that names no record.
    uint32_t getName(int16_t handle) const;
    int16_t getSize() const { return size; }

protected:
    uint32_t getTextureSize(uint32_t length) const;

    YpTextureInfo** table = nullptr;
    int16_t capacity = 0;
    int16_t size = 0;
    uint32_t maxTextureSize = 256;
    uint32_t minTextureSize = 32;
};
