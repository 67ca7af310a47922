#pragma once
// The texture (render object type 2) of the Direct3D back-end: converts the
// player's image once into a buffer of 1 to 4 bytes a pixel and, at its
// first use by a view, registers in that view's renderer, which keeps the
// surfaces, the chosen format, the device handle and the eviction stamp
// recorded here. Streaming textures (movies) are written through lock and
// unlock and rebuilt in the renderer at each use after an unlock.

#include <renderutil/TeskTexture.h>

#include <directx/DirectDraw.h>

#include <cstdint>
#include <vector>

class TeskD3DRenderer;
class TeskD3DView;

class TeskD3DTexture : public TeskTexture {
public:
    TeskD3DTexture() = default;
    ~TeskD3DTexture() override;

    bool setImage(const TeskImage* image) override;
    void setUseListener(TeskUseListener* listener) override { listener_ = listener; }
    void rearmUseNotification() override { notified_ = false; }
    void setRepeat(bool s, bool t) override {
        repeatS = s;
        repeatT = t;
    }
    bool allocate(const TeskImage* image) override;
    bool lock(uint8_t** pixels) override;
    bool unlock() override;
    // Registers the texture and makes it the view's current one; a locked
    // streaming texture is skipped. Answers 1 when bound.
    int32_t use(TeskView* view) override;

    // Back to empty: out of the renderer's table, surfaces released.
    void reset();
    // Releases the surfaces the renderer made (the buffer stays).
    void releaseSurfaces();
    void releaseDeviceSurface();

    int32_t getComponents() const { return components_; }
    int32_t getWidth() const { return width_; }
    int32_t getHeight() const { return height_; }
    const uint8_t* getData() const { return data_.empty() ? nullptr : data_.data(); }
    bool hasBinaryAlpha() const { return binaryAlpha_; }
    bool isLocked() const { return locked_; }
    bool isStreaming() const { return streaming_; }

    // Kept by the renderer.
    bool repeatS = true, repeatT = true;
    int32_t tableIndex = -1;
    TeskD3DRenderer* registeredIn = nullptr;  // the renderer whose table holds it
    int32_t formatIndex = -1;
    uint32_t colorKey = 0;
    D3DTEXTUREHANDLE handle = 0;
    double lastUse = 0;
    bool loaded = false;
    IDirectDrawSurface3* backupSurface = nullptr;
    IDirectDrawSurface3* systemSurface = nullptr;
    IDirectDrawSurface3* deviceSurface = nullptr;  // may be systemSurface (one reference each)

private:
    bool convert(const uint8_t* source, int32_t layout, int32_t threshold);

    std::vector<uint8_t> data_;
    int32_t components_ = 0;
    int32_t width_ = 0, height_ = 0;
    int32_t rowBytes_ = 0;
    int32_t layout_ = 0;
    int32_t threshold_ = 128;
    bool binaryAlpha_ = false;
    bool locked_ = false;
    bool streaming_ = false;
    bool needsConversion_ = false;
    bool streamChanged_ = false;  // unlocked since the last rebuild
    bool notified_ = false;
    TeskUseListener* listener_ = nullptr;
    TeskD3DView* view_ = nullptr;  // referenced
};
