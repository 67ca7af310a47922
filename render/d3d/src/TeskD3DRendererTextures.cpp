// The texture side of TeskD3DRenderer: format choice, the texture table,
// conversion into surfaces, loading into device memory and eviction.

#include <render_d3d/TeskD3DRenderer.h>

#include <render_d3d/TeskD3DLog.h>
#include <render_d3d/TeskD3DTexture.h>

#include <bit>
#include <chrono>
#include <cstring>

namespace {

constexpr const char* kD3dTextureSource = "TeskD3DRenderer";

// Takes the pointer by reference and nulls it, so a second call or a call on a pointer never
// filled in does nothing.
template <class T>
void d3dTexRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

bool d3dIsPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// Splits a channel mask into its bit count, lowest bit and the divisor that brings a byte into
// range. Green of 565, mask 0x07E0, gives 6 bits, shift 5 and scale 255 / 63 = 4, so 255 becomes
// 63. A zero mask gives 0 bits, shift 0 and scale 1.
void d3dDescribeMask(uint32_t mask, int32_t& bits, int32_t& shift, uint32_t& scale) {
    bits = std::popcount(mask);
    shift = mask ? std::countr_zero(mask) : 0;
    scale = mask ? 255u / (mask >> shift) : 1u;
    // A channel wider than 8 bits makes the division come out 0; writeTexturePixels divides by
    // this value, so it must be at least 1.
    if (scale == 0) scale = 1;
}

}  // namespace

// Seconds from the installed clock if there is one, otherwise steady time since startSeconds_.
// bindTexture stamps textures with it, so evictOne depends on these values not running backwards.
double TeskD3DRenderer::now() const {
    if (clock_) return clock_(clockContext_);
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count() - startSeconds_;
}

// Filters the device's pixel formats into textureFormats, then picks one index each for alpha,
// binary and opaque textures. Those indices count within the filtered list, not within r.formats.
void TeskD3DRenderer::chooseTextureFormats(TeskD3DDeviceRecord& r) {
    r.textureFormats.clear();
    for (const DDPIXELFORMAT& pf : r.formats) {
        if (pf.dwFlags & (DDPF_PALETTEINDEXEDTO8 | DDPF_ALPHA)) continue;
        TeskD3DTextureFormat f;
        f.id = int32_t(r.textureFormats.size());
        f.pixelFormat = pf;
        f.bitsPerPixel = pf.dwRGBBitCount;
        f.palettized = pf.dwFlags & (DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 |
                                     DDPF_PALETTEINDEXED4 | DDPF_PALETTEINDEXED8);
        if (!f.palettized) {
            d3dDescribeMask(pf.dwRBitMask, f.bits[0], f.shift[0], f.scale[0]);
            d3dDescribeMask(pf.dwGBitMask, f.bits[1], f.shift[1], f.scale[1]);
            d3dDescribeMask(pf.dwBBitMask, f.bits[2], f.shift[2], f.scale[2]);
            if (pf.dwRGBAlphaBitMask)
                d3dDescribeMask(pf.dwRGBAlphaBitMask, f.bits[3], f.shift[3], f.scale[3]);
        }
        r.textureFormats.push_back(f);
    }
    int32_t alpha = -1, binary = -1, opaque = -1;
    const auto& list = r.textureFormats;
    for (size_t i = 0; i < list.size(); ++i) {
        const int32_t a = list[i].bits[3];
        // Picks the smallest alpha channel of more than one bit, the first on a tie: with 8888 and
        // 4444 listed, 4444 wins. One-bit alpha is kept apart as the binary choice.
        if (a > 1 && (alpha < 0 || a < list[size_t(alpha)].bits[3])) alpha = int32_t(i);
        if (a == 1 && binary < 0) binary = int32_t(i);
    }
    // The opaque format: 6 green bits (565) wins at once; 5, 8 or 3 green
    // bits replace an earlier pick and the scan goes on.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].bits[3] != 0 || list[i].palettized) continue;
        const int32_t g = list[i].bits[1];
        if (opaque < 0) {
            opaque = int32_t(i);
            if (g == 6) break;
        } else if (g == 6) {
            opaque = int32_t(i);
            break;
        } else if (g == 5 || g == 8 || g == 3) {
            opaque = int32_t(i);
        }
    }
    // Without a one-bit alpha format, binary textures use the opaque format if a colour key can
    // cut out their holes, else the alpha format. With one, it also stands in for a missing opaque
    // format.
    if (binary < 0)
        binary = (opaque >= 0 && r.canColorKey) ? opaque : alpha;
    else if (opaque < 0)
        opaque = binary;
    if (alpha < 0) alpha = opaque;
    r.alphaFormat = alpha;
    r.binaryFormat = binary;
    r.opaqueFormat = opaque;
    // True only when binary textures share an opaque format that has no alpha bits, so that
    // transparency rests on the colour key alone.
    r.keyTransparency = binary >= 0 && binary == opaque && list[size_t(binary)].bits[3] == 0;
}

// Binary alpha is asked first, so such a texture never reaches the component test. Otherwise 1 and
// 3 components count as opaque and the rest as alpha. The result may be -1, which
// createSurfaceLike turns into a failure.
int32_t TeskD3DRenderer::chooseFormat(const TeskD3DTexture* t) const {
    if (!inUse_) return -1;
    if (t->hasBinaryAlpha()) return inUse_->binaryFormat;
    const int32_t c = t->getComponents();
    return (c == 1 || c == 3) ? inUse_->opaqueFormat : inUse_->alphaFormat;
}

// Checks the device's size rules, builds the system surface and only then takes a slot, so a
// refused texture leaves the table unchanged. Returns the slot index, or -1.
int32_t TeskD3DRenderer::registerTexture(TeskD3DTexture* texture) {
    if (!texture || !inUse_ || !device_) return -1;
    const int32_t w = texture->getWidth(), h = texture->getHeight();
    if (inUse_->texturesPowerOfTwo && (!d3dIsPowerOfTwo(w) || !d3dIsPowerOfTwo(h))) return -1;
    if (inUse_->texturesSquareOnly && w != h) return -1;
    if (createTextureSurface(texture) != DD_OK) return -1;
    texture->registeredIn = this;
    // Slots emptied by unregisterTexture are used again before the table grows.
    for (size_t i = 0; i < textures_.size(); ++i) {
        if (textures_[i]) continue;
        textures_[i] = texture;
        return int32_t(i);
    }
    if (textures_.capacity() == textures_.size())
        textures_.reserve(textures_.empty() ? 10 : textures_.size() * 2);
    textures_.push_back(texture);
    return int32_t(textures_.size() - 1);
}

// Puts a texture into an existing slot, so the index held by callers stays good. If building or
// writing the surface fails, the slot keeps its former pointer.
bool TeskD3DRenderer::replaceTexture(int32_t index, TeskD3DTexture* texture) {
    if (index < 0 || size_t(index) >= textures_.size() || !texture) return false;
    TeskD3DTexture* old = textures_[size_t(index)];
    if (old) old->releaseDeviceSurface();
    if (!texture->systemSurface || texture->formatIndex < 0) {
        if (createTextureSurface(texture) != DD_OK) return false;
    } else {
        // The pixels are rewritten in the existing system surface, so the device copy is dropped
        // first; a later bind then loads the new contents.
        texture->releaseDeviceSurface();
        if (writeTexturePixels(texture, texture->systemSurface) != DD_OK) return false;
        applyColorKey(texture, texture->systemSurface);
    }
    textures_[size_t(index)] = texture;
    texture->registeredIn = this;
    return true;
}

void TeskD3DRenderer::unregisterTexture(int32_t index) {
    if (index < 0 || size_t(index) >= textures_.size() || !textures_[size_t(index)]) return;
    textures_[size_t(index)]->registeredIn = nullptr;
    // The slot is emptied rather than erased, because erasing would shift the index of each later
    // texture.
    textures_[size_t(index)] = nullptr;
}

// Creates a surface of the texture's size and chosen format in the memory named by the caps.
// formatIndex must already be set; on a failed check *out is null.
HRESULT TeskD3DRenderer::createSurfaceLike(TeskD3DTexture* t, uint32_t memory,
                                           IDirectDrawSurface3** out) {
    *out = nullptr;
    if (!directDraw2_ || !inUse_ || t->formatIndex < 0 ||
        size_t(t->formatIndex) >= inUse_->textureFormats.size())
        return com::E_FAIL;
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = uint32_t(t->getWidth());
    desc.dwHeight = uint32_t(t->getHeight());
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE | memory;
    desc.ddpfPixelFormat = inUse_->textureFormats[size_t(t->formatIndex)].pixelFormat;
    return directDraw2_->CreateSurface(&desc, out, nullptr);
}

// Rebuilds the texture from its pixel data: old surfaces go, the format is chosen again, then a
// system-memory surface is created and filled.
HRESULT TeskD3DRenderer::createTextureSurface(TeskD3DTexture* t) {
    t->releaseSurfaces();
    t->formatIndex = chooseFormat(t);
    HRESULT hr = createSurfaceLike(t, DDSCAPS_SYSTEMMEMORY, &t->systemSurface);
    TESK_D3D_LOG(hr, kD3dTextureSource);
    if (hr != DD_OK) return hr;
    hr = writeTexturePixels(t, t->systemSurface);
    if (hr != DD_OK) {
        t->releaseSurfaces();
        return hr;
    }
    // Must follow writeTexturePixels, which works out the colorKey that is set here.
    applyColorKey(t, t->systemSurface);
    return DD_OK;
}

void TeskD3DRenderer::applyColorKey(TeskD3DTexture* t, IDirectDrawSurface3* surface) {
    const int32_t c = t->getComponents();
    if ((c != 2 && c != 4) || !inUse_ || !inUse_->canColorKey || !surface) return;
    // Low and high ends are equal, so the key matches exactly one pixel value.
    DDCOLORKEY key{t->colorKey, t->colorKey};
    TESK_D3D_LOG(surface->SetColorKey(DDCKEY_SRCBLT, &key), kD3dTextureSource);
}

// Each channel byte divided by the format's scale and shifted into place;
// the last pixel whose alpha came out 0 becomes the colour key.
HRESULT TeskD3DRenderer::writeTexturePixels(TeskD3DTexture* t, IDirectDrawSurface3* surface) {
    if (!inUse_ || t->formatIndex < 0 || !t->getData()) return com::E_FAIL;
    const TeskD3DTextureFormat& f = inUse_->textureFormats[size_t(t->formatIndex)];
    DDSURFACEDESC desc;
    HRESULT hr = surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    TESK_D3D_LOG(hr, kD3dTextureSource);
    if (hr != DD_OK) return hr;
    const int32_t c = t->getComponents(), w = t->getWidth(), h = t->getHeight();
    const bool hasAlpha = c == 2 || c == 4;
    const uint32_t fullAlpha = f.bits[3] ? (f.pixelFormat.dwRGBAlphaBitMask >> f.shift[3]) : 0;
    const bool testsAlpha = inUse_->canTestAlpha;
    // A reference of 0.5 gives 127.5: alpha 127 is cut and 128 passes.
    const float cut = alphaReference_ * 255.0f;
    uint32_t key = 0;
    auto* base = static_cast<uint8_t*>(desc.lpSurface);
    const uint8_t* src = t->getData();
    for (int32_t y = 0; y < h && (f.bitsPerPixel == 16 || f.bitsPerPixel == 32); ++y) {
        // Rows are stepped by the pitch the lock reported, which may be wider than the pixels
        // themselves. The source has no such gap: src simply runs on from one row to the next.
        uint8_t* row = base + size_t(y) * size_t(desc.lPitch);
        for (int32_t x = 0; x < w; ++x, src += c) {
            const uint8_t r = src[0];
            // One- and two-component textures are grey, so the first byte serves all three
            // colours.
            const uint8_t g = c >= 3 ? src[1] : src[0];
            const uint8_t b = c >= 3 ? src[2] : src[0];
            // In 565, colour (200, 100, 50) becomes 25, 25 and 6, and packs to 0xCB26.
            uint32_t pixel = (uint32_t(r / f.scale[0]) << f.shift[0]) |
                             (uint32_t(g / f.scale[1]) << f.shift[1]) |
                             (uint32_t(b / f.scale[2]) << f.shift[2]);
            bool transparent = false;
            if (hasAlpha) {
                const uint8_t a = src[c - 1];
                // When the device can test alpha, the value keeps its steps; otherwise it is
                // forced to full or zero here by the reference.
                const uint32_t value =
                    testsAlpha ? a / f.scale[3] : (float(a) > cut ? fullAlpha : 0u);
                if (f.bits[3])
                    pixel |= (value & (f.pixelFormat.dwRGBAlphaBitMask >> f.shift[3]))
                             << f.shift[3];
                // With alpha bits, the stored value decides, not the source byte: in 4444 the
                // scale is 17, so with alpha testing a source alpha of 16 is stored as 0 and
                // counts as transparent.
                transparent = f.bits[3] ? value == 0 : (testsAlpha ? a == 0 : !(float(a) > cut));
            }
            if (transparent) key = pixel;
            if (f.bitsPerPixel == 16) {
                const auto p16 = uint16_t(pixel);
                std::memcpy(row + size_t(x) * 2, &p16, 2);
            } else {
                std::memcpy(row + size_t(x) * 4, &pixel, 4);
            }
        }
    }
    t->colorKey = key;
    TESK_D3D_LOG(surface->Unlock(nullptr), kD3dTextureSource);
    return DD_OK;
}

// Fills the device surface from the system surface if they differ, then fetches the handle used
// for drawing. loaded is set only when each step succeeded, and the interfaces queried here are
// released on success and failure alike.
HRESULT TeskD3DRenderer::loadTexture(TeskD3DTexture* t) {
    if (!device_ || !t->deviceSurface) return com::E_FAIL;
    IDirect3DTexture2* device = nullptr;
    HRESULT hr =
        t->deviceSurface->QueryInterface(IID_IDirect3DTexture2, reinterpret_cast<void**>(&device));
    // On a system-memory device both pointers name the same surface, so there is nothing to copy.
    if (hr == DD_OK && t->deviceSurface != t->systemSurface) {
        IDirect3DTexture2* system = nullptr;
        hr = t->systemSurface ? t->systemSurface->QueryInterface(IID_IDirect3DTexture2,
                                                                 reinterpret_cast<void**>(&system))
                              : com::E_FAIL;
        if (hr == DD_OK) hr = device->Load(system);
        d3dTexRelease(system);
    }
    if (hr == DD_OK) hr = device->GetHandle(device_, &t->handle);
    d3dTexRelease(device);
    if (hr == DD_OK) t->loaded = true;
    return hr;
}

// Unloads the loaded texture with the oldest lastUse, passing over the one being bound. Returns
// its area in texels, not bytes; 0 tells the caller that nothing is left to evict.
int64_t TeskD3DRenderer::evictOne(TeskD3DTexture* keep, bool keepBackup) {
    TeskD3DTexture* victim = nullptr;
    for (TeskD3DTexture* t : textures_) {
        if (!t || t == keep || !t->loaded) continue;
        if (!victim || t->lastUse < victim->lastUse) victim = t;
    }
    if (!victim) return 0;
    if (keepBackup && victim->systemSurface) {
        // A system-memory device keeps a copy to build the texture again.
        if (!victim->backupSurface)
            createSurfaceLike(victim, DDSCAPS_SYSTEMMEMORY, &victim->backupSurface);
        if (victim->backupSurface)
            TESK_D3D_LOG(victim->backupSurface->Blt(nullptr, victim->systemSurface, nullptr,
                                                    DDBLT_WAIT, nullptr),
                         kD3dTextureSource);
        victim->releaseDeviceSurface();
        // bindSystemTexture makes both pointers share one surface with a reference each, so both
        // must be released before its memory is freed.
        d3dTexRelease(victim->systemSurface);
    } else {
        victim->releaseDeviceSurface();
    }
    return int64_t(victim->getWidth()) * victim->getHeight();
}

// Makes sure the texture has a loaded surface in video memory, evicting others when creation or
// loading fails.
bool TeskD3DRenderer::bindVideoTexture(TeskD3DTexture* t) {
    const int64_t area = int64_t(t->getWidth()) * t->getHeight();
    if (!t->deviceSurface) {
        if (!t->systemSurface) return false;
        HRESULT hr =
            createSurfaceLike(t, DDSCAPS_VIDEOMEMORY | DDSCAPS_ALLOCONLOAD, &t->deviceSurface);
        if (hr != DD_OK) {
            // Queued primitives may still use a texture that is about to be evicted, so they are
            // drawn first.
            if (inScene_) sendState(D3DRENDERSTATE_FLUSHBATCH, 0);
            int64_t freed = 0;
            while (hr != DD_OK) {
                const int64_t one = evictOne(t, false);
                if (!one) return false;
                freed += one;
                // Retries wait until at least this texture's area is freed. A 256x256 texture
                // needs 65536 texels, so four 128x128 victims go before the first retry; after
                // that, each further eviction is followed by another try.
                if (freed >= area)
                    hr = createSurfaceLike(t, DDSCAPS_VIDEOMEMORY | DDSCAPS_ALLOCONLOAD,
                                           &t->deviceSurface);
            }
        }
        // The device surface is separate from the system one and needs its own key.
        applyColorKey(t, t->deviceSurface);
        hr = loadTexture(t);
        // With DDSCAPS_ALLOCONLOAD the memory is only allocated by the load, so this step can run
        // short even after creation succeeded. It counts freed texels from zero again.
        int64_t freed = 0;
        while (hr != DD_OK) {
            const int64_t one = evictOne(t, false);
            if (!one) return false;
            freed += one;
            if (freed >= area) hr = loadTexture(t);
        }
        return true;
    }
    if (t->loaded) return true;
    if (loadTexture(t) == DD_OK) return true;
    // The surface exists but would not load, so everything loaded is dropped before another
    // attempt.
    unloadAllTextures();
    // unloadAllTextures dropped this texture's surface too: make it anew.
    if (!t->deviceSurface) return bindVideoTexture(t);
    HRESULT hr = loadTexture(t);
    TESK_D3D_LOG(hr, kD3dTextureSource);
    return hr == DD_OK;
}

// Here the system surface itself serves as the device surface. An evicted texture is first rebuilt
// from its backup copy.
bool TeskD3DRenderer::bindSystemTexture(TeskD3DTexture* t) {
    if (t->loaded) return true;
    if (!t->systemSurface) {
        if (!t->backupSurface) return false;
        if (createSurfaceLike(t, DDSCAPS_SYSTEMMEMORY, &t->systemSurface) != DD_OK) return false;
        TESK_D3D_LOG(t->systemSurface->Blt(nullptr, t->backupSurface, nullptr, DDBLT_WAIT, nullptr),
                     kD3dTextureSource);
        // The rebuilt surface is new and carries no key yet.
        applyColorKey(t, t->systemSurface);
    }
    if (t->deviceSurface != t->systemSurface) {
        d3dTexRelease(t->deviceSurface);
        t->deviceSurface = t->systemSurface;
        // The second pointer takes its own reference, so each can be released independently.
        t->deviceSurface->AddRef();
    }
    HRESULT hr = loadTexture(t);
    if (hr == DD_OK) return true;
    if (inScene_) sendState(D3DRENDERSTATE_FLUSHBATCH, 0);
    const int64_t area = int64_t(t->getWidth()) * t->getHeight();
    int64_t freed = 0;
    while (hr != DD_OK) {
        // Asks for a backup, since eviction here also gives up the system surface that holds the
        // converted pixels.
        const int64_t one = evictOne(t, true);
        if (!one) return false;
        freed += one;
        if (freed >= area) hr = loadTexture(t);
    }
    return true;
}

bool TeskD3DRenderer::bindTexture(int32_t index) {
    TeskD3DTexture* t = getTexture(index);
    if (!t || !inUse_ || !device_) return false;
    const bool bound = inUse_->textureInVideoMemory ? bindVideoTexture(t) : bindSystemTexture(t);
    if (!bound) {
        teskD3DWarn("TeskD3DRenderer::bindTexture : the texture could not be loaded");
        return false;
    }
    // The handle is read only after binding, because loadTexture may just have replaced it.
    setState(D3DRENDERSTATE_TEXTUREHANDLE, t->handle);
    // Marks the texture as recently used, which puts it last in line for evictOne.
    t->lastUse = now();
    return true;
}

// Flushes queued drawing, then drops the device surfaces of loaded textures. System surfaces are
// not touched, so video textures can be loaded again.
void TeskD3DRenderer::unloadAllTextures() {
    sendState(D3DRENDERSTATE_FLUSHBATCH, 0);
    for (TeskD3DTexture* t : textures_)
        if (t && t->loaded) t->releaseDeviceSurface();
}

// Unlike unloadAllTextures, this sends no flush and also covers textures that have a surface but
// are not loaded.
void TeskD3DRenderer::unloadTextures() {
    for (TeskD3DTexture* t : textures_)
        if (t) t->releaseDeviceSurface();
}

// Releases the surfaces and empties the table, so indices handed out earlier become invalid and
// textures must be registered again.
void TeskD3DRenderer::forgetTextureSurfaces() {
    for (TeskD3DTexture* t : textures_) {
        if (!t) continue;
        t->releaseSurfaces();
        t->tableIndex = t->formatIndex = -1;
        t->registeredIn = nullptr;
    }
    textures_.clear();
}

// Starts from 2 to 512 and takes over each limit the device reports as nonzero. A minimum width of
// 1, a maximum width of 2048 and zero heights give 2 to 2048 wide and 2 to 512 high. Null pointers
// are skipped.
void TeskD3DRenderer::getTextureSizeLimits(int32_t* minWidth, int32_t* minHeight, int32_t* maxWidth,
                                           int32_t* maxHeight) const {
    int32_t limits[4] = {2, 2, 512, 512};
    if (inUse_) {
        const D3DDEVICEDESC& d = inUse_->description;
        const uint32_t given[4] = {d.dwMinTextureWidth, d.dwMinTextureHeight, d.dwMaxTextureWidth,
                                   d.dwMaxTextureHeight};
        for (int i = 0; i < 4; ++i)
            if (given[i]) limits[i] = int32_t(std::min<uint32_t>(given[i], 1u << 20));
        for (int i = 0; i < 2; ++i)
            if (limits[i] == 1) limits[i] = 2;
    }
    if (minWidth) *minWidth = limits[0];
    if (minHeight) *minHeight = limits[1];
    if (maxWidth) *maxWidth = limits[2];
    if (maxHeight) *maxHeight = limits[3];
}
