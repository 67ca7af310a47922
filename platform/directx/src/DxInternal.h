#pragma once
// The layer's objects, shared by its DirectDraw and Direct3D halves.

#include <directx/Direct3D.h>
#include <directx/DxProfile.h>

#include <com/Object.h>
#include <platformgl/Gl.h>
#include <platformgl/GlOffscreen.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace dxi {

// The profile in force (a copy; the layer reads it when objects are made).
DxProfile profile();
// The injected result for `operation`, or DD_OK.
HRESULT takeFault(const std::string& operation);
void record(const std::string& line);
// Video memory bookkeeping; reserve answers false when it does not fit.
bool reserveVideoMemory(uint64_t bytes);
void returnVideoMemory(uint64_t bytes);
uint32_t freeVideoMemory();

// Hands out a new object's first reference (out of memory for null).
template <class I, class T>
HRESULT handOut(T* object, I** out) {
    if (!object) return DDERR_OUTOFMEMORY;
    object->AddRef();
    *out = object;
    return DD_OK;
}

class Surface;
// The live surfaces, which dxLoseSurfaces reaches.
void surfaceCreated(Surface* surface);
void surfaceDestroyed(Surface* surface);
// Texture handles: a new one for `surface`, and the surface of a handle
// (with a reference for the caller) or null.
D3DTEXTUREHANDLE registerTexture(Surface* surface);
Surface* findTexture(D3DTEXTUREHANDLE handle);
// The serials of the live texture surfaces.
std::set<uint64_t> liveTextureSerials();

class Clipper : public com::Object, public IDirectDrawClipper {
public:
    COM_DECLARE_UNKNOWN
    HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override;
    HRESULT SetHWnd(uint32_t flags, void* window) override;
    HRESULT GetHWnd(void** window) override;
    plat::GlSurface* window() const { return window_; }

protected:
    com::IUnknown* identity() override { return static_cast<IDirectDrawClipper*>(this); }

private:
    plat::GlSurface* window_ = nullptr;
};

class Palette : public com::Object, public IDirectDrawPalette {
public:
    explicit Palette(const PALETTEENTRY* entries);
    COM_DECLARE_UNKNOWN
    HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override;
    HRESULT GetEntries(uint32_t flags, uint32_t base, uint32_t count,
                       PALETTEENTRY* entries) override;
    HRESULT SetEntries(uint32_t flags, uint32_t base, uint32_t count,
                       const PALETTEENTRY* entries) override;

protected:
    com::IUnknown* identity() override { return static_cast<IDirectDrawPalette*>(this); }

private:
    PALETTEENTRY entries_[256];
};

// Texture surfaces keep their pixels in memory in their own pixel format
// and are Direct3D textures as well.
class Surface : public com::Object, public IDirectDrawSurface3, public IDirect3DTexture2 {
public:
    Surface(uint32_t caps, int32_t width, int32_t height, int32_t bitsPerPixel, int32_t zDepth,
            uint64_t videoBytes, const DDPIXELFORMAT* textureFormat = nullptr);
    ~Surface() override;
    COM_DECLARE_UNKNOWN
    HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override;
    HRESULT AddAttachedSurface(IDirectDrawSurface3* surface) override;
    HRESULT Blt(const RECT* destRect, IDirectDrawSurface3* source, const RECT* srcRect,
                uint32_t flags, void* fx) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC* desc) override;
    HRESULT IsLost() override { return lost_ ? DDERR_SURFACELOST : DD_OK; }
    HRESULT Restore() override;
    HRESULT SetClipper(IDirectDrawClipper* clipper) override;
    HRESULT SetPalette(IDirectDrawPalette* palette) override;
    HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, uint32_t flags, void* event) override;
    HRESULT Unlock(void* pixels) override;
    HRESULT SetColorKey(uint32_t flags, DDCOLORKEY* key) override;
    HRESULT GetColorKey(uint32_t flags, DDCOLORKEY* key) override;
    HRESULT GetHandle(IDirect3DDevice2* device, D3DTEXTUREHANDLE* handle) override;
    HRESULT Load(IDirect3DTexture2* source) override;

    bool isTexture() const { return (caps_ & DDSCAPS_TEXTURE) != 0; }
    D3DTEXTUREHANDLE textureHandle() const { return handle_; }
    // The texture's pixels as RGBA rows from the top (the colour key as
    // alpha 0); false for a format the layer cannot read.
    bool textureRgba(std::vector<uint8_t>& rgba) const;
    // Counts changes of a texture's pixels or key, for cached copies.
    uint64_t textureVersion() const { return version_; }
    uint64_t serial() const { return serial_; }

    void markLost() { lost_ = true; }
    bool isLost() const { return lost_; }
    uint32_t caps() const { return caps_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // The pixels of an off-screen surface; null for the primary and Z.
    plat::GlOffscreenSurface* pixels() const { return pixels_.get(); }
    Surface* attachedZ() const { return z_; }
    // The context of the device drawing here, so blits see its last frame.
    void setDeviceContext(plat::GlContext* context) { deviceContext_ = context; }

protected:
    com::IUnknown* identity() override { return static_cast<IDirectDrawSurface3*>(this); }

private:
    HRESULT showInWindow(const RECT& dest, Surface& source, const RECT& src);

    uint32_t caps_;
    int32_t width_, height_, bitsPerPixel_, zDepth_;
    uint64_t videoBytes_;
    bool lost_ = false;
    std::unique_ptr<plat::GlOffscreenSurface> pixels_;
    Surface* z_ = nullptr;        // referenced
    Clipper* clipper_ = nullptr;  // referenced
    Palette* palette_ = nullptr;  // referenced
    plat::GlContext* deviceContext_ = nullptr;
    DDPIXELFORMAT format_;
    std::vector<uint8_t> memory_;  // texture pixels, rows of width × bytes
    bool locked_ = false;
    bool hasKey_ = false;
    DDCOLORKEY key_;
    D3DTEXTUREHANDLE handle_ = 0;
    uint64_t version_ = 0;
    uint64_t serial_;
    // The primary surface's context in its window.
    std::unique_ptr<plat::GlContext> windowContext_;
    plat::GlSurface* contextWindow_ = nullptr;
    int32_t contextWidth_ = 0, contextHeight_ = 0;
};

class DirectDraw : public com::Object, public IDirectDraw2 {
public:
    COM_DECLARE_UNKNOWN
    HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override;
    HRESULT CreateClipper(uint32_t flags, IDirectDrawClipper** clipper,
                          com::IUnknown* outer) override;
    HRESULT CreatePalette(uint32_t flags, const PALETTEENTRY* entries, IDirectDrawPalette** palette,
                          com::IUnknown* outer) override;
    HRESULT CreateSurface(const DDSURFACEDESC* desc, IDirectDrawSurface3** surface,
                          com::IUnknown* outer) override;
    HRESULT GetCaps(DDCAPS* hardware, DDCAPS* emulation) override;
    HRESULT SetCooperativeLevel(void* window, uint32_t flags) override;
    HRESULT GetAvailableVidMem(const DDSCAPS* caps, uint32_t* total, uint32_t* free) override;

protected:
    com::IUnknown* identity() override { return static_cast<IDirectDraw2*>(this); }

private:
    bool cooperative_ = false;
};

// Answers a new Direct3D object of `directDraw` (IDirect3D2).
HRESULT createDirect3D(DirectDraw* directDraw, void** out);

}  // namespace dxi
