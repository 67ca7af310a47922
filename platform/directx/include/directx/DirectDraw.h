#pragma once
// The DirectDraw and Direct3D interfaces of our DirectX layer (libddraw.so),
// for the Direct3D render back-end. The primary surface stands for the
// screen and shows in the window its clipper names (a platform GL surface);
// other surfaces are pixel buffers, drawn by Mesa when a device renders
// into them; texture surfaces keep their pixels in memory in the pixel
// format they were made with. What the machine offers comes from the device profile
// (DxProfile.h).

#include <directx/DxTypes.h>

#include <com/Unknown.h>

namespace plat {
class GlSurface;
}

// {6C14DB80-A733-11CE-A521-0020AF0BE560}
constexpr com::Guid IID_IDirectDraw{
    0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
// {B3A6F3E0-2B43-11CF-A2DE-00AA00B93356}
constexpr com::Guid IID_IDirectDraw2{
    0xB3A6F3E0, 0x2B43, 0x11CF, {0xA2, 0xDE, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
// {6C14DB81-A733-11CE-A521-0020AF0BE560}
constexpr com::Guid IID_IDirectDrawSurface{
    0x6C14DB81, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
// {DA044E00-69B2-11D0-A1D5-00AA00B8DFBB}
constexpr com::Guid IID_IDirectDrawSurface3{
    0xDA044E00, 0x69B2, 0x11D0, {0xA1, 0xD5, 0x00, 0xAA, 0x00, 0xB8, 0xDF, 0xBB}};
// {6AAE1EC1-662A-11D0-889D-00AA00BBB76A}
constexpr com::Guid IID_IDirect3D2{
    0x6AAE1EC1, 0x662A, 0x11D0, {0x88, 0x9D, 0x00, 0xAA, 0x00, 0xBB, 0xB7, 0x6A}};

// {93281502-8CF8-11D0-89AB-00A0C9054129}
constexpr com::Guid IID_IDirect3DTexture2{
    0x93281502, 0x8CF8, 0x11D0, {0x89, 0xAB, 0x00, 0xA0, 0xC9, 0x05, 0x41, 0x29}};

class IDirectDrawSurface3;

// Binds the primary surface's blits to a window.
class IDirectDrawClipper : public com::IUnknown {
public:
    // `window` is the plat::GlSurface of the window; null unbinds.
    virtual HRESULT SetHWnd(uint32_t flags, void* window) = 0;
    virtual HRESULT GetHWnd(void** window) = 0;
};

class IDirectDrawPalette : public com::IUnknown {
public:
    virtual HRESULT GetEntries(uint32_t flags, uint32_t base, uint32_t count,
                               PALETTEENTRY* entries) = 0;
    virtual HRESULT SetEntries(uint32_t flags, uint32_t base, uint32_t count,
                               const PALETTEENTRY* entries) = 0;
};

class IDirectDrawSurface : public com::IUnknown {
public:
    // Attaches a Z buffer to a render surface (the surface keeps it).
    virtual HRESULT AddAttachedSurface(IDirectDrawSurface3* surface) = 0;
    // Copies `srcRect` of `source` to `destRect` here (null: whole
    // surfaces); the primary surface clips to its clipper's window.
    virtual HRESULT Blt(const RECT* destRect, IDirectDrawSurface3* source, const RECT* srcRect,
                        uint32_t flags, void* fx) = 0;
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC* desc) = 0;
    virtual HRESULT IsLost() = 0;
    virtual HRESULT Restore() = 0;
    virtual HRESULT SetClipper(IDirectDrawClipper* clipper) = 0;
    virtual HRESULT SetPalette(IDirectDrawPalette* palette) = 0;
    // Texture surfaces only: hands out their pixels (lpSurface, lPitch);
    // a surface stays locked until Unlock. `rect` must be null.
    virtual HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, uint32_t flags, void* event) = 0;
    virtual HRESULT Unlock(void* pixels) = 0;
    // DDCKEY_SRCBLT: pixels equal to the key are transparent when the
    // surface is a texture; null removes the key.
    virtual HRESULT SetColorKey(uint32_t flags, DDCOLORKEY* key) = 0;
    virtual HRESULT GetColorKey(uint32_t flags, DDCOLORKEY* key) = 0;
};

// DirectX 5's surface interface; the same operations here.
class IDirectDrawSurface3 : public IDirectDrawSurface {};

class IDirectDraw : public com::IUnknown {
public:
    virtual HRESULT CreateClipper(uint32_t flags, IDirectDrawClipper** clipper,
                                  com::IUnknown* outer) = 0;
    virtual HRESULT CreatePalette(uint32_t flags, const PALETTEENTRY* entries,
                                  IDirectDrawPalette** palette, com::IUnknown* outer) = 0;
    // Answers an IDirectDrawSurface3 (a surface of this layer has them all).
    virtual HRESULT CreateSurface(const DDSURFACEDESC* desc, IDirectDrawSurface3** surface,
                                  com::IUnknown* outer) = 0;
    // Either pointer may be null.
    virtual HRESULT GetCaps(DDCAPS* hardware, DDCAPS* emulation) = 0;
    // `window` may be null (no window, as the availability probe asks).
    virtual HRESULT SetCooperativeLevel(void* window, uint32_t flags) = 0;
};

class IDirectDraw2 : public IDirectDraw {
public:
    virtual HRESULT GetAvailableVidMem(const DDSCAPS* caps, uint32_t* total, uint32_t* free) = 0;
};

// The entry points of libddraw.so, looked up by name.
extern "C" {
// `guid` null: the display's own object.
HRESULT DirectDrawCreate(const com::Guid* guid, IDirectDraw** directDraw, com::IUnknown* outer);
HRESULT DirectDrawCreateClipper(uint32_t flags, IDirectDrawClipper** clipper, com::IUnknown* outer);
}
using DirectDrawCreateProc = HRESULT (*)(const com::Guid*, IDirectDraw**, com::IUnknown*);

// The screen's 256 system palette entries (for an 8-bit display).
void dxGetSystemPaletteEntries(PALETTEENTRY entries[256]);

// What the system allows for a window's client area.
struct DxWindowMetrics {
    int32_t minWidth, minHeight, maxTrackWidth, maxTrackHeight;
};
DxWindowMetrics dxGetWindowMetrics();
