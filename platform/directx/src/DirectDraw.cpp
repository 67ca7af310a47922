/*
 * Implements the DirectDraw side: surfaces, palettes, clippers and the object that creates them,
 * with two global entry points. A surface keeps its content in one of two ways, as packed texture
 * bytes or as an off-screen GL surface to render into; primary and z-buffer surfaces have neither.
 * Changes to a texture raise its version, which tells the Direct3D device to copy it to GL again.
 * A blit to the primary surface reads the source's pixels and draws them in the clipper's window.
 * SetCooperativeLevel must succeed before surfaces can be created.
 */
#include "DxInternal.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <new>

namespace dxi {

namespace {

// The new object is referenced before the old one is released, so assigning the object already in
// the slot cannot free it. A null value just empties the slot.
template <class T>
void dxAssignRef(T*& slot, T* value) {
    if (value) value->AddRef();
    if (slot) slot->Release();
    slot = value;
}

HRESULT dxQueryFault(const com::Guid& iid) { return takeFault("QueryInterface." + iid.toString()); }

// Right and bottom are exclusive and empty rectangles fail: in 640 by 480, the rectangle 0, 0,
// 640, 480 passes and a right edge of 641 does not.
bool dxRectInside(const RECT& r, int32_t width, int32_t height) {
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= width &&
           r.bottom <= height;
}

}  // namespace

// ---- Clipper

HRESULT Clipper::NonDelegatingQueryInterface(const com::Guid& iid, void** out) {
    return com::Object::NonDelegatingQueryInterface(iid, out);
}

HRESULT Clipper::SetHWnd(uint32_t, void* window) {
    // The handle is taken to be a GlSurface and no reference or ownership is taken. The window has
    // to stay alive while surfaces with this clipper are blitted to.
    window_ = static_cast<plat::GlSurface*>(window);
    return DD_OK;
}

HRESULT Clipper::GetHWnd(void** window) {
    if (!window) return DDERR_INVALIDPARAMS;
    *window = window_;
    return DD_OK;
}

// ---- Palette

Palette::Palette(const PALETTEENTRY* entries) {
    for (int i = 0; i < 256; ++i) entries_[i] = entries ? entries[i] : PALETTEENTRY{};
}

HRESULT Palette::NonDelegatingQueryInterface(const com::Guid& iid, void** out) {
    return com::Object::NonDelegatingQueryInterface(iid, out);
}

HRESULT Palette::GetEntries(uint32_t, uint32_t base, uint32_t count, PALETTEENTRY* entries) {
    // base is tested first so that 256 - base cannot wrap around. With base 250, a count of 6
    // passes and 7 is refused; base 256 with count 0 is allowed.
    if (!entries || base > 256 || count > 256 - base) return DDERR_INVALIDPARAMS;
    std::copy_n(entries_ + base, count, entries);
    return DD_OK;
}

HRESULT Palette::SetEntries(uint32_t, uint32_t base, uint32_t count, const PALETTEENTRY* entries) {
    if (!entries || base > 256 || count > 256 - base) return DDERR_INVALIDPARAMS;
    std::copy_n(entries, count, entries_ + base);
    return DD_OK;
}

// ---- Surface

Surface::Surface(uint32_t caps, int32_t width, int32_t height, int32_t bitsPerPixel, int32_t zDepth,
                 uint64_t videoBytes, const DDPIXELFORMAT* textureFormat)
    : caps_(caps),
      width_(width),
      height_(height),
      bitsPerPixel_(bitsPerPixel),
      zDepth_(zDepth),
      videoBytes_(videoBytes) {
    static std::atomic<uint64_t> serials{1};
    // The counter is atomic, so surfaces made on different threads get different serials. The
    // device uses them as keys for its GL copies.
    serial_ = serials++;
    if (caps & DDSCAPS_TEXTURE) {
        if (textureFormat) format_ = *textureFormat;
        // A texture goes by its own format and not by the screen depth passed in. At 64 by 64 and
        // 16 bits it takes 64 * 64 * 2 = 8192 bytes, zeroed; depths below 8 count as one byte a
        // pixel.
        bitsPerPixel_ = int32_t(format_.dwRGBBitCount);
        memory_.assign(size_t(width) * height * size_t(std::max(bitsPerPixel_, 8) / 8), 0);
    } else if (!(caps & (DDSCAPS_PRIMARYSURFACE | DDSCAPS_ZBUFFER))) {
        pixels_ = std::make_unique<plat::GlOffscreenSurface>(width, height);
    }
    // Reported last, when the serial and the storage are in place. The destructor reports first
    // for the same reason, while the members still exist.
    surfaceCreated(this);
}

Surface::~Surface() {
    surfaceDestroyed(this);
    windowContext_.reset();
    if (z_) z_->Release();
    if (clipper_) clipper_->Release();
    if (palette_) palette_->Release();
    // This gives back exactly the amount CreateSurface reserved; it is 0 for surfaces outside
    // video memory.
    if (videoBytes_) returnVideoMemory(videoBytes_);
}

HRESULT Surface::NonDelegatingQueryInterface(const com::Guid& iid, void** out) {
    if (!out) return com::E_POINTER;
    // The texture interface is offered by textures alone; on another surface the request goes on
    // to the base class. Both surface interface ids yield the same IDirectDrawSurface3 pointer.
    if (iid == IID_IDirectDrawSurface || iid == IID_IDirectDrawSurface3 ||
        (iid == IID_IDirect3DTexture2 && isTexture())) {
        if (HRESULT fault = dxQueryFault(iid)) {
            *out = nullptr;
            return fault;
        }
        if (iid == IID_IDirect3DTexture2)
            return com::getInterface(static_cast<IDirect3DTexture2*>(this), out);
        return com::getInterface(static_cast<IDirectDrawSurface3*>(this), out);
    }
    return com::Object::NonDelegatingQueryInterface(iid, out);
}

HRESULT Surface::AddAttachedSurface(IDirectDrawSurface3* surface) {
    auto* z = static_cast<Surface*>(surface);
    if (!z || !(z->caps_ & DDSCAPS_ZBUFFER) || !pixels_) return DDERR_INVALIDPARAMS;
    // One z-buffer can be attached, and it stays referenced until this surface is destroyed.
    // Attaching the same one twice is refused as well.
    if (z_) return DDERR_SURFACEALREADYATTACHED;
    if (z->width_ != width_ || z->height_ != height_) return DDERR_INVALIDPARAMS;
    dxAssignRef(z_, z);
    return DD_OK;
}

HRESULT Surface::GetSurfaceDesc(DDSURFACEDESC* desc) {
    if (!desc) return DDERR_INVALIDPARAMS;
    *desc = DDSURFACEDESC{};
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc->dwWidth = uint32_t(width_);
    desc->dwHeight = uint32_t(height_);
    desc->ddsCaps.dwCaps = caps_;
    DDPIXELFORMAT& f = desc->ddpfPixelFormat;
    if (caps_ & DDSCAPS_ZBUFFER) {
        desc->dwFlags |= DDSD_ZBUFFERBITDEPTH;
        desc->dwZBufferBitDepth = uint32_t(zDepth_);
        f.dwFlags = DDPF_ZBUFFER;
        f.dwRGBBitCount = uint32_t(zDepth_);
        return DD_OK;
    }
    if (isTexture()) {
        desc->dwFlags |= DDSD_PITCH;
        // Matches the layout of memory_, whose rows have no padding: 100 pixels at 16 bits give a
        // pitch of 200.
        desc->lPitch = int32_t(width_ * std::max(bitsPerPixel_, 8) / 8);
        f = format_;
        return DD_OK;
    }
    f.dwRGBBitCount = uint32_t(bitsPerPixel_);
    switch (bitsPerPixel_) {
        case 1: f.dwFlags = DDPF_PALETTEINDEXED1; break;
        case 2: f.dwFlags = DDPF_PALETTEINDEXED2; break;
        case 4: f.dwFlags = DDPF_PALETTEINDEXED4; break;
        case 8: f.dwFlags = DDPF_PALETTEINDEXED8; break;
        case 16:
            f.dwFlags = DDPF_RGB;
            f.dwRBitMask = 0xF800;
            f.dwGBitMask = 0x07E0;
            f.dwBBitMask = 0x001F;
            break;
        default:
            f.dwFlags = DDPF_RGB;
            f.dwRBitMask = 0xFF0000;
            f.dwGBitMask = 0x00FF00;
            f.dwBBitMask = 0x0000FF;
            break;
    }
    return DD_OK;
}

HRESULT Surface::Restore() {
    if (HRESULT fault = takeFault("Restore")) return fault;
    lost_ = false;
    return DD_OK;
}

HRESULT Surface::SetClipper(IDirectDrawClipper* clipper) {
    dxAssignRef(clipper_, static_cast<Clipper*>(clipper));
    return DD_OK;
}

HRESULT Surface::SetPalette(IDirectDrawPalette* palette) {
    // Null is accepted at each depth and removes the palette.
    if (palette && bitsPerPixel_ != 8) return DDERR_NOTPALETTIZED;
    dxAssignRef(palette_, static_cast<Palette*>(palette));
    return DD_OK;
}

HRESULT Surface::Lock(RECT* rect, DDSURFACEDESC* desc, uint32_t, void*) {
    // Just whole-surface locks are offered, hence the refusal of a rectangle. The caller gets a
    // pointer straight into memory_, and a second Lock fails until Unlock.
    if (!desc || rect) return DDERR_INVALIDPARAMS;
    if (HRESULT fault = takeFault("Lock")) return fault;
    if (!isTexture()) return DDERR_UNSUPPORTED;
    if (lost_) return DDERR_SURFACELOST;
    if (locked_) return DDERR_SURFACEBUSY;
    GetSurfaceDesc(desc);
    desc->lpSurface = memory_.data();
    locked_ = true;
    return DD_OK;
}

HRESULT Surface::Unlock(void*) {
    if (!locked_) return DDERR_NOTLOCKED;
    locked_ = false;
    // Writes through the locked pointer cannot be seen, so each Unlock counts as a change and
    // makes bindTexture upload the pixels again.
    ++version_;
    return DD_OK;
}

HRESULT Surface::SetColorKey(uint32_t flags, DDCOLORKEY* key) {
    if (!(flags & DDCKEY_SRCBLT)) return DDERR_INVALIDPARAMS;
    if (HRESULT fault = takeFault("SetColorKey")) return fault;
    hasKey_ = key != nullptr;
    if (key) key_ = *key;
    // textureRgba turns the key into alpha, so a new or removed key changes the GL copy just as
    // new pixels would.
    ++version_;
    return DD_OK;
}

HRESULT Surface::GetColorKey(uint32_t flags, DDCOLORKEY* key) {
    if (!key || !(flags & DDCKEY_SRCBLT)) return DDERR_INVALIDPARAMS;
    if (!hasKey_) return DDERR_NOCOLORKEY;
    *key = key_;
    return DD_OK;
}

HRESULT Surface::GetHandle(IDirect3DDevice2* device, D3DTEXTUREHANDLE* handle) {
    if (!device || !handle) return DDERR_INVALIDPARAMS;
    if (HRESULT fault = takeFault("GetHandle")) return fault;
    // The surface is registered on the first call and returns the same handle afterwards,
    // whichever device asks.
    if (!handle_) handle_ = registerTexture(this);
    *handle = handle_;
    return D3D_OK;
}

HRESULT Surface::Load(IDirect3DTexture2* sourceTexture) {
    auto* source = static_cast<Surface*>(sourceTexture);
    if (!source || source == this) return DDERR_INVALIDPARAMS;
    if (HRESULT fault = takeFault("Load")) return fault;
    if (lost_ || source->lost_) return DDERR_SURFACELOST;
    // Equal sides and equal byte counts mean equal bytes per pixel, but the channel masks may
    // still differ. That is why the format is copied along with the pixels, or they would be
    // decoded with the wrong masks. The colour key comes along too.
    if (source->width_ != width_ || source->height_ != height_ ||
        source->memory_.size() != memory_.size())
        return D3DERR_TEXTURE_BADSIZE;
    memory_ = source->memory_;
    format_ = source->format_;
    hasKey_ = source->hasKey_;
    key_ = source->key_;
    ++version_;
    return D3D_OK;
}

namespace {

// A channel of a packed pixel widened to 8 bits.
uint8_t dxChannel(uint32_t pixel, uint32_t mask) {
    // A format without this channel reads as full, which makes textures without alpha opaque.
    if (!mask) return 255;
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    // Scales so that the largest field value becomes 255. With mask 0xF800 the shift is 11 and max
    // is 31, so a field of 16 gives 16 * 255 / 31 = 131 and 31 gives 255. The mask's bits must be
    // adjacent.
    return uint8_t(((pixel & mask) >> shift) * 255u / max);
}

}  // namespace

// Expands the packed pixels to four bytes each in the order red, green, blue, alpha, as
// bindTexture hands them to GL. Palette formats and depths other than 16 and 32 return false and
// leave rgba untouched.
bool Surface::textureRgba(std::vector<uint8_t>& rgba) const {
    const DDPIXELFORMAT& f = format_;
    if (!isTexture() || !(f.dwFlags & DDPF_RGB) || (f.dwRGBBitCount != 16 && f.dwRGBBitCount != 32))
        return false;
    const uint32_t alphaMask = (f.dwFlags & DDPF_ALPHAPIXELS) ? f.dwRGBAlphaBitMask : 0;
    const size_t count = size_t(width_) * height_;
    rgba.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        uint32_t pixel;
        if (f.dwRGBBitCount == 16) {
            uint16_t p16;
            // memcpy reads the pixel from the byte vector without breaking alignment or aliasing
            // rules.
            std::memcpy(&p16, &memory_[i * 2], 2);
            pixel = p16;
        } else {
            std::memcpy(&pixel, &memory_[i * 4], 4);
        }
        uint8_t* out = &rgba[i * 4];
        out[0] = dxChannel(pixel, f.dwRBitMask);
        out[1] = dxChannel(pixel, f.dwGBitMask);
        out[2] = dxChannel(pixel, f.dwBBitMask);
        out[3] = dxChannel(pixel, alphaMask);
        // The key is compared with the packed pixel before widening, and both ends of the range
        // count. A match just sets alpha to 0; the colour bytes stay.
        if (hasKey_ && pixel >= key_.dwColorSpaceLowValue && pixel <= key_.dwColorSpaceHighValue)
            out[3] = 0;
    }
    return true;
}

HRESULT Surface::Blt(const RECT* destRect, IDirectDrawSurface3* sourceSurface, const RECT* srcRect,
                     uint32_t, void*) {
    if (HRESULT fault = takeFault("Blt")) return fault;
    auto* source = static_cast<Surface*>(sourceSurface);
    // Whole texture to texture of one size and format: a copy of the pixels.
    if (source && isTexture() && source->isTexture() && !destRect && !srcRect) {
        if (lost_ || source->lost_) return DDERR_SURFACELOST;
        if (source->memory_.size() != memory_.size() || source->width_ != width_)
            return DDERR_INVALIDRECT;
        // Unlike Load, this copies the pixels alone, and the surface keeps its own colour key.
        memory_ = source->memory_;
        ++version_;
        return DD_OK;
    }
    if (!source || !source->pixels_) return DDERR_INVALIDPARAMS;
    // From here on the source is an off-screen surface and the rectangles default to the whole of
    // each surface. They are checked before the destination's kind, so a bad rectangle gives
    // DDERR_INVALIDRECT even where the blit is unsupported.
    if (lost_ || source->lost_) return DDERR_SURFACELOST;
    RECT src = srcRect ? *srcRect : RECT{0, 0, source->width_, source->height_};
    RECT dest = destRect ? *destRect : RECT{0, 0, width_, height_};
    if (!dxRectInside(src, source->width_, source->height_) || !dxRectInside(dest, width_, height_))
        return DDERR_INVALIDRECT;
    // No stretching: the back-end copies areas of one size.
    if (dest.right - dest.left != src.right - src.left ||
        dest.bottom - dest.top != src.bottom - src.top)
        return DDERR_INVALIDRECT;
    if (!(caps_ & DDSCAPS_PRIMARYSURFACE)) return DDERR_UNSUPPORTED;
    return showInWindow(dest, *source, src);
}

// The screen is the clipper's window, whose client origin is the screen's
// origin; what falls outside the window is clipped away.
HRESULT Surface::showInWindow(const RECT& dest, Surface& source, const RECT& src) {
    plat::GlSurface* window = clipper_ ? clipper_->window() : nullptr;
    // Without a clipper or a window there is nowhere to show the picture, and the blit counts as
    // done.
    if (!window) return DD_OK;
    const int32_t ww = window->width(), wh = window->height();
    RECT d = dest;
    RECT s = src;
    if (d.left < 0) s.left -= d.left, d.left = 0;
    if (d.top < 0) s.top -= d.top, d.top = 0;
    // The source loses as much as the destination, and must be cut before the destination edge is
    // overwritten. In a window 640 wide, dest 600 to 700 from source 0 to 100 becomes 600 to 640
    // from 0 to 40. Both keep one size, so w and h below hold for either.
    if (d.right > ww) s.right -= d.right - ww, d.right = ww;
    if (d.bottom > wh) s.bottom -= d.bottom - wh, d.bottom = wh;
    if (d.left >= d.right || d.top >= d.bottom) return DD_OK;

    // The device's last drawing must be in the pixels before they are read.
    if (source.deviceContext_ && source.deviceContext_->makeCurrent()) gl::Finish();
    const std::vector<uint8_t> rows = source.pixels_->readRows();
    const int32_t w = s.right - s.left, h = s.bottom - s.top;
    std::vector<uint8_t> block(size_t(w) * h * 4);
    const size_t stride = size_t(source.width_) * 4;
    for (int32_t r = 0; r < h; ++r)  // bottom row first, as GL takes them
        std::memcpy(&block[size_t(r) * w * 4],
                    &rows[size_t(s.bottom - 1 - r) * stride + s.left * 4], size_t(w) * 4);

    // The context is kept between blits and made again when the window or its size has changed. A
    // failed attempt leaves it null, so the next blit tries once more.
    if (!windowContext_ || contextWindow_ != window || contextWidth_ != ww ||
        contextHeight_ != wh) {
        windowContext_.reset();
        plat::GlFormat wish;
        wish.alphaBits = 0;
        wish.depthBits = 0;
        wish.stencilBits = 0;
        wish.accumBits = 0;
        windowContext_ = window->createContext(wish);
        contextWindow_ = window;
        contextWidth_ = ww;
        contextHeight_ = wh;
    }
    if (!windowContext_ || !windowContext_->makeCurrent()) return DDERR_GENERIC;
    gl::Viewport(0, 0, ww, wh);
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadIdentity();
    // One unit is one pixel with the origin at the lower left, which lets the raster position be
    // given in pixels.
    gl::Ortho(0, ww, 0, wh, -1, 1);
    gl::MatrixMode(GL_MODELVIEW);
    gl::LoadIdentity();
    gl::Disable(GL_DEPTH_TEST);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The lower left corner from GL's bottom edge: with a window 480 high and d.bottom at 100 it
    // lies at 380. GL draws nothing from a raster position outside the view, so the clipping above
    // is needed here as well.
    gl::RasterPos2f(float(d.left), float(wh - d.bottom));
    gl::DrawPixels(w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    windowContext_->swapBuffers();
    return DD_OK;
}

// ---- DirectDraw

HRESULT DirectDraw::NonDelegatingQueryInterface(const com::Guid& iid, void** out) {
    if (!out) return com::E_POINTER;
    if (iid == IID_IDirectDraw || iid == IID_IDirectDraw2 || iid == IID_IDirect3D2) {
        if (HRESULT fault = dxQueryFault(iid)) {
            *out = nullptr;
            return fault;
        }
        // Direct3D is a separate object, created here on request, that holds a reference back to
        // this one.
        if (iid == IID_IDirect3D2) return createDirect3D(this, out);
        return com::getInterface(static_cast<IDirectDraw2*>(this), out);
    }
    return com::Object::NonDelegatingQueryInterface(iid, out);
}

HRESULT DirectDraw::CreateClipper(uint32_t, IDirectDrawClipper** clipper, com::IUnknown* outer) {
    if (!clipper || outer) return DDERR_INVALIDPARAMS;
    *clipper = nullptr;
    if (HRESULT fault = takeFault("CreateClipper")) return fault;
    return handOut(new (std::nothrow) Clipper, clipper);
}

HRESULT DirectDraw::CreatePalette(uint32_t flags, const PALETTEENTRY* entries,
                                  IDirectDrawPalette** palette, com::IUnknown* outer) {
    if (!palette || outer || !entries || !(flags & DDPCAPS_8BIT)) return DDERR_INVALIDPARAMS;
    *palette = nullptr;
    return handOut(new (std::nothrow) Palette(entries), palette);
}

HRESULT DirectDraw::CreateSurface(const DDSURFACEDESC* desc, IDirectDrawSurface3** out,
                                  com::IUnknown* outer) {
    if (!desc || !out || outer || !(desc->dwFlags & DDSD_CAPS)) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (!cooperative_) return DDERR_NOCOOPERATIVELEVELSET;
    const uint32_t caps = desc->ddsCaps.dwCaps;
    if (HRESULT fault = takeFault("CreateSurface")) return fault;
    // Video memory has a fault name of its own, so it can be made to fail while other surfaces
    // succeed.
    if (caps & DDSCAPS_VIDEOMEMORY)
        if (HRESULT fault = takeFault("CreateSurface.video")) return fault;
    const DxProfile p = profile();

    if (caps & DDSCAPS_PRIMARYSURFACE) {
        if (!p.hasPrimary) return DDERR_UNSUPPORTED;
        // The size and depth come from the profile, not from the description, and no video memory
        // is counted.
        return handOut(new (std::nothrow)
                           Surface(caps, p.screenWidth, p.screenHeight, p.bitsPerPixel, 0, 0),
                       out);
    }
    if ((desc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT))
        return DDERR_INVALIDPARAMS;
    const uint32_t width = desc->dwWidth, height = desc->dwHeight;
    if (width < 1 || height < 1 || width > uint32_t(plat::GlOffscreenSurface::kMaxSide) ||
        height > uint32_t(plat::GlOffscreenSurface::kMaxSide))
        return DDERR_INVALIDPARAMS;
    int32_t zDepth = 0;
    uint32_t bytesPerPixel = uint32_t(std::max(p.bitsPerPixel, 8)) / 8;
    if (caps & DDSCAPS_ZBUFFER) {
        // Without the flag the depth is 0, which the check below refuses, so a z-buffer has to
        // state its depth.
        zDepth = (desc->dwFlags & DDSD_ZBUFFERBITDEPTH) ? int32_t(desc->dwZBufferBitDepth) : 0;
        if (zDepth != 8 && zDepth != 16 && zDepth != 24 && zDepth != 32)
            return DDERR_INVALIDPIXELFORMAT;
        bytesPerPixel = uint32_t(zDepth) / 8;
    } else if (caps & DDSCAPS_TEXTURE) {
        // A texture is made in the format asked for (16 or 32 bits of RGB,
        // or 8 of palette indices).
        if (!(desc->dwFlags & DDSD_PIXELFORMAT)) return DDERR_INVALIDPIXELFORMAT;
        const uint32_t bits = desc->ddpfPixelFormat.dwRGBBitCount;
        if (bits != 8 && bits != 16 && bits != 32) return DDERR_INVALIDPIXELFORMAT;
        bytesPerPixel = bits / 8;
    } else if (!(caps & DDSCAPS_OFFSCREENPLAIN)) {
        // A render target therefore needs DDSCAPS_OFFSCREENPLAIN besides the DDSCAPS_3DDEVICE that
        // CreateDevice asks for.
        return DDERR_INVALIDCAPS;
    }
    uint64_t videoBytes = 0;
    if (caps & DDSCAPS_VIDEOMEMORY) {
        // Widened to 64 bits before multiplying so the product cannot overflow; 640 by 480 at 2
        // bytes takes 614400.
        videoBytes = uint64_t(width) * height * bytesPerPixel;
        if (!reserveVideoMemory(videoBytes)) return DDERR_OUTOFVIDEOMEMORY;
    }
    auto* surface = new (std::nothrow)
        Surface(caps, int32_t(width), int32_t(height), p.bitsPerPixel, zDepth, videoBytes,
                (caps & DDSCAPS_TEXTURE) ? &desc->ddpfPixelFormat : nullptr);
    // A surface that exists returns its bytes in its destructor. If the allocation failed there is
    // none to do so, and the reservation is undone here.
    if (!surface && videoBytes) returnVideoMemory(videoBytes);
    return handOut(surface, out);
}

HRESULT DirectDraw::GetCaps(DDCAPS* hardware, DDCAPS* emulation) {
    // Either pointer may be null, but not both. Memory amounts are filled in for the hardware
    // alone.
    if (!hardware && !emulation) return DDERR_INVALIDPARAMS;
    const DxProfile p = profile();
    if (hardware) {
        *hardware = DDCAPS{};
        hardware->dwCKeyCaps = p.hardwareColorKey ? DDCKEYCAPS_SRCBLT : 0;
        hardware->dwVidMemTotal = p.videoMemory;
        hardware->dwVidMemFree = freeVideoMemory();
    }
    if (emulation) {
        *emulation = DDCAPS{};
        emulation->dwCKeyCaps = p.emulationColorKey ? DDCKEYCAPS_SRCBLT : 0;
    }
    return DD_OK;
}

HRESULT DirectDraw::SetCooperativeLevel(void*, uint32_t flags) {
    if (HRESULT fault = takeFault("SetCooperativeLevel")) return fault;
    // Other flags may be set beside DDSCL_NORMAL. Once cooperative_ is true it stays so, and
    // CreateSurface is open.
    if (!(flags & DDSCL_NORMAL)) return DDERR_INVALIDPARAMS;
    cooperative_ = true;
    return DD_OK;
}

HRESULT DirectDraw::GetAvailableVidMem(const DDSCAPS*, uint32_t* total, uint32_t* free) {
    if (total) *total = profile().videoMemory;
    if (free) *free = freeVideoMemory();
    return DD_OK;
}

}  // namespace dxi

HRESULT DirectDrawCreate(const com::Guid* guid, IDirectDraw** directDraw, com::IUnknown* outer) {
    if (!directDraw || outer) return DDERR_INVALIDPARAMS;
    *directDraw = nullptr;
    // Only the display's own object exists.
    if (guid && !guid->isNull()) return DDERR_INVALIDPARAMS;
    if (HRESULT fault = dxi::takeFault("DirectDrawCreate")) return fault;
    return dxi::handOut(new (std::nothrow) dxi::DirectDraw, directDraw);
}

HRESULT DirectDrawCreateClipper(uint32_t, IDirectDrawClipper** clipper, com::IUnknown* outer) {
    if (!clipper || outer) return DDERR_INVALIDPARAMS;
    *clipper = nullptr;
    // Shares its fault name with DirectDraw::CreateClipper, so one setting covers both ways to
    // make a clipper.
    if (HRESULT fault = dxi::takeFault("CreateClipper")) return fault;
    return dxi::handOut(new (std::nothrow) dxi::Clipper, clipper);
}
