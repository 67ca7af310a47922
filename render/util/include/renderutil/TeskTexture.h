#pragma once
// The texture both back-ends implement (render object type 2): the player
// hands it an image in one of fourteen pixel layouts, or writes streaming
// frames (movies) into a buffer it lends; a material that has the texture
// binds it when applied.

#include <renderutil/TeskObject.h>

class TeskView;

// Pixel layouts of an image, by the source bytes of one pixel in memory
// order; "binary" layouts turn alpha into 0 or 255 by the threshold.
enum TeskPixelFormat : int32_t {
    TESK_PIXELS_L = 0,
    TESK_PIXELS_RGB = 1,
    TESK_PIXELS_RGBA = 2,
    TESK_PIXELS_ARGB = 3,
    TESK_PIXELS_LA = 4,
    TESK_PIXELS_RGBA_BINARY = 5,
    TESK_PIXELS_ARGB_BINARY = 6,
    TESK_PIXELS_LA_BINARY = 7,
    TESK_PIXELS_BGRA = 8,
    TESK_PIXELS_BGRX_KEYED = 9,  // black is transparent
    TESK_PIXELS_BGR = 10,
    TESK_PIXELS_REFUSED = 11,
    TESK_PIXELS_PACKED_GB = 12,        // one byte: green in the top 3 bits, blue in the low 5
    TESK_PIXELS_PACKED_GB_KEYED = 13,  // the same, 0 transparent
};

// An image as the player describes it.
struct TeskImage {
    const uint8_t* pixels = nullptr;  // read by setImage, ignored by allocate
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;  // kept, not used
    int32_t format = 0;    // TeskPixelFormat
    int32_t threshold = 128;
};

// Told (with the value 8) when a texture is first used after the last
// rearm, so the player can start a movie only once it shows.
class TeskUseListener {
public:
    virtual ~TeskUseListener() = default;
    virtual void notify(int32_t what) = 0;
};

class TeskTexture : public TeskObject {
public:
    // Converts and keeps the image until it reaches the device; false for a
    // refused layout, a size not above 0 or too large, or no pixels.
    virtual bool setImage(const TeskImage* image) = 0;
    virtual void setUseListener(TeskUseListener* listener) = 0;
    virtual void rearmUseNotification() = 0;
    // Repeat (true) or clamp in each direction; takes effect at the next upload.
    virtual void setRepeat(bool s, bool t) = 0;
    // A streaming texture: a buffer of the image's size in the device's
    // layout, written through lock and unlock.
    virtual bool allocate(const TeskImage* image) = 0;
    virtual bool lock(uint8_t** pixels) = 0;
    // Converts what the player wrote; the next use uploads it.
    virtual bool unlock() = 0;
    // Binds the texture in the device and tells the view; 0 when there is
    // nothing to bind.
    virtual int32_t use(TeskView* view) = 0;

protected:
    TeskTexture() : TeskObject(TESK_TEXTURE) {}
};
