/*
 * Owns the DirectDraw and Direct3D 5 objects behind a view and puts finished frames on the screen.
 * init builds in layers: interfaces, primary surface with clipper and palette, a chosen device,
 * then the surfaces, device and viewport that depend on the window size. resize replaces just that
 * last layer and may move between the hardware and software device. Frames are drawn to an
 * off-screen surface between beginScene and endScene, and present copies the visible part to the
 * primary. Render states go through a cache that must mirror the device, so a new device gets the
 * full initial set.
 */
#include <render_d3d/TeskD3DRenderer.h>

#include <render_d3d/TeskD3DLog.h>
#include <render_d3d/TeskD3DTexture.h>

#include <renderutil/TeskView.h>

#include <platform/Module.h>
#include <platformgl/Gl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr const char* kD3dSource = "TeskD3DRenderer";

// Guards the library name, which any thread may set while another runs init.
std::mutex d3dLibraryMutex;
std::string d3dLibraryName = "ddraw";

// Leaves null behind, so the release methods can run twice or on a half-built renderer.
template <class T>
void d3dRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The results that make resize try the other device or the old size; other errors end it.
bool d3dLacksMemory(HRESULT hr) { return hr == com::E_OUTOFMEMORY || hr == DDERR_OUTOFVIDEOMEMORY; }

uint32_t d3dDepthFlag(int32_t bits) {
    switch (bits) {
        case 1: return DDBD_1;
        case 2: return DDBD_2;
        case 4: return DDBD_4;
        case 8: return DDBD_8;
        case 16: return DDBD_16;
        case 24: return DDBD_24;
        case 32: return DDBD_32;
        // A depth outside the list, such as 15, gives 0, and deviceFound then turns down every
        // device.
        default: return 0;
    }
}

// Render states take 32-bit integers, so floats travel as their bit pattern: 1.0f is sent as
// 0x3F800000.
uint32_t d3dFloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// {0, 0, 640, 480} with {600, 400, 800, 600} gives {600, 400, 640, 480}. Rectangles that merely
// touch give an all-zero one.
RECT d3dIntersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) return RECT{};
    return r;
}

bool d3dEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace

TeskD3DRenderer::TeskD3DRenderer(TeskView* owner) : owner_(owner) {
    startSeconds_ = now();
    hardware_.isHardware = true;
    hardware_.surfaceMemory = DDSCAPS_VIDEOMEMORY;
    software_.surfaceMemory = DDSCAPS_SYSTEMMEMORY;
}

TeskD3DRenderer::~TeskD3DRenderer() { shutdown(); }

void TeskD3DRenderer::setDirectDrawLibrary(const char* baseName) {
    std::lock_guard lock(d3dLibraryMutex);
    // Takes effect at the next init; a renderer already running keeps what it has. Null restores
    // the default name.
    d3dLibraryName = baseName ? baseName : "ddraw";
}

// Takes down whatever init has built so far before it reports, so a failed init leaves nothing
// half made.
bool TeskD3DRenderer::fail(int32_t message, const char* text) {
    shutdown();
    if (logger_) logger_->log(message, 3, owner_, text);
    return false;
}

// The order is fixed: the primary surface supplies the colour depth that chooseDevice filters by,
// and the chosen device supplies the memory kind and Z depths for the surfaces. Answers 0 on
// success and kInitFailed otherwise.
int32_t TeskD3DRenderer::init(void* window, uint32_t, bool allowHardware) {
    window_ = static_cast<plat::GlSurface*>(window);
    allowHardware_ = allowHardware;
    if (!loadDirectDraw()) {
        fail(kNeedsDirectX5, "D3D Renderer requires DirectX 5 or greater");
        return kInitFailed;
    }
    if (!createInterfaces(window)) {
        fail(kNoInterfaces, "D3D Renderer could not initialize interfaces");
        return kInitFailed;
    }
    flags_ |= kInterfacesReady;
    if (!createPrimarySurface(window)) {
        fail(kNoPrimarySurface, "D3D Renderer could not initialize the primary surface");
        return kInitFailed;
    }
    flags_ |= kPrimaryReady;
    // DirectX 5 brings the third surface interface.
    IDirectDrawSurface3* third = nullptr;
    HRESULT hr =
        primary_->QueryInterface(IID_IDirectDrawSurface3, reinterpret_cast<void**>(&third));
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) {
        fail(kNeedsDirectX5, "D3D Renderer requires DirectX 5 or greater");
        return kInitFailed;
    }
    // QueryInterface added a reference of its own, so the first pointer can go; the surface lives
    // on through the new one.
    primary_->Release();
    primary_ = third;

    bool built = chooseDevice();
    if (built) {
        hr = buildRenderSurfaces(*inUse_);
        // A hardware device that cannot build its surfaces leaves software.
        if (hr != DD_OK && inUse_ == &hardware_) {
            inUse_ = &software_;
            // The failed build has already released its partial objects, so this one starts from
            // nothing.
            hr = buildRenderSurfaces(*inUse_);
        }
        built = hr == DD_OK;
    }
    if (!built) {
        fail(kNoRenderSurfaces, "D3D Renderer could not initialize HW or SW render surfaces");
        return kInitFailed;
    }
    if (!enumerateTextureFormats()) {
        fail(kNoTextureFormats, "D3D Renderer could not enumerate texture formats");
        return kInitFailed;
    }
    applyInitialStates();
    flags_ |= kRectChanged;
    return 0;
}

// The library is looked up only to see that DirectX is there; the calls go
// through the linked layer.
bool TeskD3DRenderer::loadDirectDraw() {
    std::string name;
    {
        std::lock_guard lock(d3dLibraryMutex);
        name = d3dLibraryName;
    }
    std::unique_ptr<plat::Module> library = plat::Module::open(plat::libraryFileName(name));
    if (!library) {
        teskD3DDebugLog(1, "Couldn't LoadLibrary DDraw");
        return false;
    }
    if (!library->symbol("DirectDrawCreate")) {
        teskD3DDebugLog(1, "Couldn't DirectDrawCreate");
        return false;
    }
    return true;
}

// Each interface is asked from the one before it. On failure those already obtained stay in their
// members, and fail releases them through shutdown.
bool TeskD3DRenderer::createInterfaces(void* window) {
    HRESULT hr = DirectDrawCreate(nullptr, &directDraw_, nullptr);
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) return false;
    hr = directDraw_->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&directDraw2_));
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) return false;
    hr = directDraw2_->QueryInterface(IID_IDirect3D2, reinterpret_cast<void**>(&direct3D_));
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) return false;
    // DirectDraw wants a cooperative level before it creates surfaces; the normal level shares the
    // screen with other windows.
    hr = directDraw2_->SetCooperativeLevel(window, DDSCL_NORMAL);
    TESK_D3D_LOG(hr, kD3dSource);
    return hr == DD_OK;
}

bool TeskD3DRenderer::createPrimarySurface(void* window) {
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    HRESULT hr = directDraw2_->CreateSurface(&desc, &primary_, nullptr);
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) return false;
    // The clipper ties copies on the shared primary surface to this window, so they do not paint
    // over others.
    hr = directDraw2_->CreateClipper(0, &clipper_, nullptr);
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) return false;
    hr = clipper_->SetHWnd(0, window);
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) return false;
    hr = primary_->SetClipper(clipper_);
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) return false;
    return setUpPalette();
}

// Reads the screen's depth and size, and on 8-bit screens also makes a palette. chooseDevice and
// updateBlitRects depend on these values.
bool TeskD3DRenderer::setUpPalette() {
    DDSURFACEDESC desc;
    HRESULT hr = primary_->GetSurfaceDesc(&desc);
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) return false;
    bitsPerPixel_ = int32_t(desc.ddpfPixelFormat.dwRGBBitCount);
    screenRect_ = RECT{0, 0, int32_t(desc.dwWidth), int32_t(desc.dwHeight)};
    const uint32_t format = desc.ddpfPixelFormat.dwFlags;
    if (format & (DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 | DDPF_PALETTEINDEXED4)) {
        teskD3DWarn("1, 2, or 4 bit machine.");
        return false;
    }
    palette8_ = (format & DDPF_PALETTEINDEXED8) != 0;
    // Direct-colour screens need no palette, and palette_ stays null for them.
    if (!palette8_) return true;
    PALETTEENTRY entries[256];
    dxGetSystemPaletteEntries(entries);
    // Direct3D may use these colours but not change them, which keeps the rest of the desktop
    // intact.
    for (PALETTEENTRY& e : entries) e.peFlags = D3DPAL_READONLY;
    hr = directDraw2_->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette_, nullptr);
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) return false;
    hr = primary_->SetPalette(palette_);
    TESK_D3D_LOG(hr, kD3dSource);
    return hr == DD_OK;
}

// Called by EnumDevices once per device. It answers 1 even for devices it turns down, so the
// enumeration goes on, and a later fit of the same kind replaces an earlier one.
HRESULT TeskD3DRenderer::deviceFound(com::Guid* guid, const char* description, const char* name,
                                     D3DDEVICEDESC* hardware, D3DDEVICEDESC* emulation,
                                     void* context) {
    auto* self = static_cast<TeskD3DRenderer*>(context);
    if (!guid || !hardware || !emulation) return 1;
    // A device without hardware support leaves the colour model of its hardware description at 0.
    const bool isHardware = hardware->dcmColorModel != 0;
    const D3DDEVICEDESC& desc = isHardware ? *hardware : *emulation;
    // The device must be able to draw at the screen's own colour depth.
    if (!(desc.dwDeviceRenderBitDepth & self->requiredDepth_)) return 1;
    if (desc.dcmColorModel == D3DCOLOR_MONO) return 1;
    if (desc.dcmColorModel == D3DCOLOR_RGB &&
        !(desc.dpcTriCaps.dwShadeCaps & D3DPSHADECAPS_COLORGOURAUDRGB))
        return 1;
    // buildRenderSurfaces attaches a Z buffer in every case, so a device without one is no use.
    if (desc.dwDeviceZBufferBitDepth == 0) return 1;
    const char* text = description ? description : "";
    if (isHardware) {
        self->hardware_.name = text;
        self->hardware_.description = desc;
        self->hardware_.guid = *guid;
        self->foundDevice_ = self->foundHardware_ = true;
        return 1;
    }
    // MMX emulation draws worse than plain RGB emulation.
    if (name && std::strncmp(name, "MMX", 3) == 0) return 1;
    self->software_.name = text;
    self->software_.description = desc;
    self->software_.guid = *guid;
    self->foundDevice_ = true;
    return 1;
}

// Fills the hardware and software records through deviceFound, works out their abilities and
// points inUse_ at one of them. Hardware is taken only if it was found and the caller allowed it.
bool TeskD3DRenderer::chooseDevice() {
    requiredDepth_ = d3dDepthFlag(bitsPerPixel_);
    foundDevice_ = foundHardware_ = false;
    // Starts from a fresh record so that a second init does not keep an earlier device's answers;
    // the constructor's values have to be set again.
    hardware_ = TeskD3DDeviceRecord{};
    hardware_.isHardware = true;
    hardware_.surfaceMemory = DDSCAPS_VIDEOMEMORY;
    software_ = TeskD3DDeviceRecord{};
    HRESULT hr = direct3D_->EnumDevices(deviceFound, this);
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK || !foundDevice_) return false;
    DDCAPS hardwareCaps, emulationCaps;
    hr = directDraw2_->GetCaps(&hardwareCaps, &emulationCaps);
    TESK_D3D_LOG(hr, kD3dSource);
    analyseRecord(software_, hardwareCaps, emulationCaps);
    if (foundHardware_) analyseRecord(hardware_, hardwareCaps, emulationCaps);
    inUse_ = foundHardware_ && allowHardware_ ? &hardware_ : &software_;
    return true;
}

// Boils the raw capability bits of a device down to the answers the setters below test before they
// send a state.
void TeskD3DRenderer::analyseRecord(TeskD3DDeviceRecord& r, const DDCAPS& hardware,
                                    const DDCAPS& emulation) {
    const D3DDEVICEDESC& d = r.description;
    const bool hasTriCaps = (d.dwFlags & D3DDD_TRICAPS) != 0;
    const D3DPRIMCAPS& tri = d.dpcTriCaps;
    // The software device copies through DirectDraw's emulation, so that layer's blitter decides
    // for it.
    const DDCAPS& blitCaps = r.isHardware ? hardware : emulation;
    r.canColorKey = (blitCaps.dwCKeyCaps & DDCKEYCAPS_SRCBLT) && hasTriCaps &&
                    (tri.dwTextureCaps & D3DPTEXTURECAPS_TRANSPARENCY);
    r.textureSystemMemory = d.dwDevCaps & D3DDEVCAPS_TEXTURESYSTEMMEMORY;
    r.textureVideoMemory = d.dwDevCaps & D3DDEVCAPS_TEXTUREVIDEOMEMORY;
    r.textureNonLocalMemory = d.dwDevCaps & D3DDEVCAPS_TEXTURENONLOCALVIDMEM;
    // Video memory is chosen if the device reads textures from all three kinds, or not from system
    // memory but from video. System and video without non-local gives 0.
    if (r.textureSystemMemory && r.textureVideoMemory && r.textureNonLocalMemory)
        r.textureInVideoMemory = 1;
    else if (r.textureSystemMemory)
        r.textureInVideoMemory = 0;
    else
        r.textureInVideoMemory = r.textureVideoMemory ? 1 : 0;
    // Cleared first because a device without triangle capabilities skips the block that sets them.
    r.canBlendAlpha = r.canBlendTextureAlpha = r.canTestAlpha = false;
    r.canStippleAlpha = r.canStipple = r.texturesPowerOfTwo = r.texturesSquareOnly = false;
    r.fogMode = 0;
    if (hasTriCaps) {
        r.canBlendAlpha =
            tri.dwShadeCaps & (D3DPSHADECAPS_ALPHAFLATBLEND | D3DPSHADECAPS_ALPHAGOURAUDBLEND);
        // Needs all of these together: alpha in the texture, modulation, and the source-alpha and
        // inverse-source-alpha factors that applyInitialStates sets.
        r.canBlendTextureAlpha = r.canBlendAlpha && (tri.dwTextureCaps & D3DPTEXTURECAPS_ALPHA) &&
                                 (tri.dwTextureBlendCaps & D3DPTBLENDCAPS_MODULATE) &&
                                 (tri.dwSrcBlendCaps & D3DPBLENDCAPS_SRCALPHA) &&
                                 (tri.dwDestBlendCaps & D3DPBLENDCAPS_INVSRCALPHA);
        r.canTestAlpha = tri.dwAlphaCmpCaps & D3DPCMPCAPS_GREATER;
        const bool gouraudFog = tri.dwShadeCaps & D3DPSHADECAPS_FOGGOURAUD;
        // Vertex fog (2) is preferred over table fog (1); 0 means no fog, and the fog setters then
        // do nothing.
        if (gouraudFog && (tri.dwRasterCaps & D3DPRASTERCAPS_FOGVERTEX))
            r.fogMode = 2;
        else if (gouraudFog && (tri.dwRasterCaps & D3DPRASTERCAPS_FOGTABLE))
            r.fogMode = 1;
        r.canStippleAlpha = tri.dwShadeCaps &
                            (D3DPSHADECAPS_ALPHAFLATSTIPPLED | D3DPSHADECAPS_ALPHAGOURAUDSTIPPLED);
        r.canStipple = tri.dwRasterCaps & D3DPRASTERCAPS_STIPPLE;
        r.texturesPowerOfTwo = tri.dwTextureCaps & D3DPTEXTURECAPS_POW2;
        r.texturesSquareOnly = tri.dwTextureCaps & D3DPTEXTURECAPS_SQUAREONLY;
    }
    r.hasTransparency = true;
    // Picks the render state that stands for transparency, best first: alpha blending, stippled
    // alpha, plain stippling. With none of them a state is still named, but hasTransparency stops
    // the setters from using it.
    if (r.canBlendAlpha) {
        r.transparencyState = D3DRENDERSTATE_ALPHABLENDENABLE;
        r.stippleTransparencyState = r.canStippleAlpha ? D3DRENDERSTATE_STIPPLEDALPHA
                                     : r.canStipple    ? D3DRENDERSTATE_STIPPLEENABLE
                                                       : D3DRENDERSTATE_ALPHABLENDENABLE;
    } else if (r.canStippleAlpha) {
        r.transparencyState = r.stippleTransparencyState = D3DRENDERSTATE_STIPPLEDALPHA;
    } else if (r.canStipple) {
        r.transparencyState = r.stippleTransparencyState = D3DRENDERSTATE_STIPPLEENABLE;
    } else {
        r.transparencyState = r.stippleTransparencyState = D3DRENDERSTATE_STIPPLEDALPHA;
        r.hasTransparency = false;
    }
    if (d.dwFlags & D3DDD_DEVICERENDERBITDEPTH) r.renderDepth = d.dwDeviceRenderBitDepth;
}

void TeskD3DRenderer::clientSize(int32_t* width, int32_t* height) const {
    *width = window_ ? window_->width() : 0;
    *height = window_ ? window_->height() : 0;
}

// Builds what depends on the window size, each object after those it needs: render surface, Z
// buffer, device, viewport, background. A failure releases all of it and hands back the result
// code, from which resize can tell a lack of memory.
HRESULT TeskD3DRenderer::buildRenderSurfaces(TeskD3DDeviceRecord& record) {
    // An empty rectangle means no size was given yet, so the window's own is used.
    if (d3dEmpty(windowRect_)) {
        int32_t w = 0, h = 0;
        clientSize(&w, &h);
        windowRect_ = RECT{0, 0, w, h};
    }
    const DxWindowMetrics metrics = dxGetWindowMetrics();
    const int32_t width =
        std::clamp(windowRect_.right - windowRect_.left, metrics.minWidth, metrics.maxTrackWidth);
    const int32_t height =
        std::clamp(windowRect_.bottom - windowRect_.top, metrics.minHeight, metrics.maxTrackHeight);
    // Written back so that windowRect_ has the clamped size the surfaces are really made with; a
    // zero width, for instance, becomes minWidth.
    windowRect_.right = windowRect_.left + width;
    windowRect_.bottom = windowRect_.top + height;

    // Logs before releasing and returns the code it was given, so the first error is the one the
    // caller sees.
    auto failed = [this](HRESULT hr) {
        TESK_D3D_LOG(hr, kD3dSource);
        releaseDeviceObjects();
        return hr;
    };
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = uint32_t(width);
    desc.dwHeight = uint32_t(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | record.surfaceMemory;
    HRESULT hr = directDraw2_->CreateSurface(&desc, &renderSurface_, nullptr);
    if (hr != DD_OK) return failed(hr);
    if (palette8_ && palette_) {
        // The render surface shares the primary's palette, so a pixel index means the same colour
        // on both.
        hr = renderSurface_->SetPalette(palette_);
        if (hr != DD_OK) return failed(hr);
    }

    // The smallest Z depth the device keeps.
    static const std::pair<uint32_t, uint32_t> kZDepths[] = {
        {DDBD_1, 1},   {DDBD_2, 2},   {DDBD_4, 4},  {DDBD_8, 8},
        {DDBD_16, 16}, {DDBD_24, 24}, {DDBD_32, 32}};
    uint32_t zDepth = 0;
    for (const auto& [flag, bits] : kZDepths) {
        // The list runs upwards and stops at the first match, so a device with 16 and 24 bits gets
        // 16.
        if (record.description.dwDeviceZBufferBitDepth & flag) {
            zDepth = bits;
            break;
        }
    }
    DDSURFACEDESC zDesc;
    zDesc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    zDesc.dwWidth = uint32_t(width);
    zDesc.dwHeight = uint32_t(height);
    zDesc.dwZBufferBitDepth = zDepth;
    // In the same kind of memory as the surface it will be attached to.
    zDesc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | record.surfaceMemory;
    hr = directDraw2_->CreateSurface(&zDesc, &zBuffer_, nullptr);
    if (hr != DD_OK) return failed(hr);
    // Attached before the device is made, since the device takes its depth buffer from the render
    // surface.
    hr = renderSurface_->AddAttachedSurface(zBuffer_);
    if (hr != DD_OK) return failed(hr);

    hr = direct3D_->CreateDevice(record.guid, renderSurface_, &device_);
    if (hr != DD_OK) return failed(hr);
    hr = direct3D_->CreateViewport(&viewport_, nullptr);
    if (hr != DD_OK) return failed(hr);
    // A viewport has to belong to the device before it can be made current below.
    hr = device_->AddViewport(viewport_);
    if (hr != DD_OK) return failed(hr);
    D3DVIEWPORT2 v;
    v.dwWidth = uint32_t(width);
    v.dwHeight = uint32_t(height);
    // The visible volume runs from -1 to 1 on each axis, with y starting at the top, so
    // projections must map near to -1 and far to 1, as the background's does.
    v.dvClipX = -1;
    v.dvClipY = 1;
    v.dvClipWidth = 2;
    v.dvClipHeight = 2;
    v.dvMinZ = -1;
    v.dvMaxZ = 1;
    hr = viewport_->SetViewport2(&v);
    if (hr != DD_OK) return failed(hr);
    hr = device_->SetCurrentViewport(viewport_);
    if (hr != DD_OK) return failed(hr);

    // Clearing the target fills it with the viewport's background material, so one must be set
    // before the first clear.
    hr = direct3D_->CreateMaterial(&background_, nullptr);
    if (hr != DD_OK) return failed(hr);
    D3DMATERIAL black;
    black.dwRampSize = 1;
    hr = background_->SetMaterial(&black);
    if (hr == DD_OK) hr = background_->GetHandle(device_, &backgroundHandle_);
    if (hr == DD_OK) hr = viewport_->SetBackground(backgroundHandle_);
    if (hr != DD_OK) return failed(hr);
    flags_ |= kDeviceReady;
    return DD_OK;
}

// Undoes buildRenderSurfaces at any stage, users before the things they use. The interfaces,
// primary surface and palette stay, so a new size can be built at once.
void TeskD3DRenderer::releaseDeviceObjects() {
    d3dRelease(background_);
    backgroundHandle_ = 0;
    d3dRelease(viewport_);
    d3dRelease(device_);
    d3dRelease(zBuffer_);
    d3dRelease(renderSurface_);
    flags_ &= ~kDeviceReady;
    inScene_ = false;
}

// The context is the device record, not the renderer; 1 asks for the next format.
HRESULT TeskD3DRenderer::formatFound(DDSURFACEDESC* desc, void* context) {
    if (desc) static_cast<TeskD3DDeviceRecord*>(context)->formats.push_back(desc->ddpfPixelFormat);
    return 1;
}

// Refills the list for the device in use. An empty list counts as a failure just as an error does,
// since no texture could then be made.
bool TeskD3DRenderer::enumerateTextureFormats() {
    inUse_->formats.clear();
    HRESULT hr = device_->EnumTextureFormats(formatFound, inUse_);
    TESK_D3D_LOG(hr, kD3dSource);
    chooseTextureFormats(*inUse_);
    return hr == DD_OK && !inUse_->formats.empty();
}

// Sends without comparing, and records the value even if there is no device. It does not check the
// range: state must be below kD3DRenderStateCount.
void TeskD3DRenderer::sendState(uint32_t state, uint32_t value) {
    cache_[state] = value;
    if (!device_) return;
    TESK_D3D_LOG(device_->SetRenderState(D3DRENDERSTATETYPE(state), value), kD3dSource);
}

// Skips values the cache already holds, which is right only while the cache matches the device.
void TeskD3DRenderer::setState(uint32_t state, uint32_t value) {
    if (state >= kD3DRenderStateCount || cache_[state] == value) return;
    sendState(state, value);
}

// Has to follow each device build. It uses sendState throughout, because a new device knows
// nothing of the cached values and setState would skip those that look unchanged.
void TeskD3DRenderer::applyInitialStates() {
    const D3DMATRIX identity;
    TESK_D3D_LOG(device_->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity), kD3dSource);
    TESK_D3D_LOG(device_->SetTransform(D3DTRANSFORMSTATE_VIEW, &identity), kD3dSource);
    const TeskD3DDeviceRecord& r = *inUse_;
    // 2 is Gouraud shading, as in setShading, and the cull mode 1 below draws both sides of a
    // face.
    sendState(D3DRENDERSTATE_SHADEMODE, 2);
    sendState(D3DRENDERSTATE_CULLMODE, 1);
    sendState(D3DRENDERSTATE_ZENABLE, 1);
    sendState(D3DRENDERSTATE_ZWRITEENABLE, 1);
    sendState(D3DRENDERSTATE_DITHERENABLE, 1);
    sendState(D3DRENDERSTATE_ALPHATESTENABLE, 0);
    sendState(D3DRENDERSTATE_ALPHAFUNC, 5);
    // The reference is 16.16 fixed point: 0x8000 is 0.5, the value kept in alphaReference_ below.
    // Function 5 passes alphas greater than it.
    sendState(D3DRENDERSTATE_ALPHAREF, 0x8000);
    sendState(D3DRENDERSTATE_COLORKEYENABLE, r.canColorKey ? 1 : 0);
    sendState(D3DRENDERSTATE_SPECULARENABLE, 1);
    // 5 and 6 are source alpha and inverse source alpha, the usual mix by opacity.
    sendState(D3DRENDERSTATE_SRCBLEND, 5);
    sendState(D3DRENDERSTATE_DESTBLEND, 6);
    if (r.fogMode) {
        sendState(D3DRENDERSTATE_FOGENABLE, 0);
        sendState(D3DRENDERSTATE_FOGCOLOR, 0);
        sendState(D3DRENDERSTATE_FOGTABLEMODE, D3DFOG_NONE);
        if (r.fogMode == 1) {
            sendState(D3DRENDERSTATE_FOGTABLESTART, d3dFloatBits(0.0f));
            sendState(D3DRENDERSTATE_FOGTABLEEND, d3dFloatBits(1.0f));
            sendState(D3DRENDERSTATE_FOGTABLEDENSITY, d3dFloatBits(1.0f));
        }
    }
    sendState(r.transparencyState, 0);
    // On devices with a single transparency state the two are equal, and one send is enough.
    if (r.stippleTransparencyState != r.transparencyState) sendState(r.stippleTransparencyState, 0);
    sendState(D3DRENDERSTATE_TEXTUREMAPBLEND, 2);
    sendState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, 1);
    sendState(D3DRENDERSTATE_TEXTUREADDRESSU, 1);
    sendState(D3DRENDERSTATE_TEXTUREADDRESSV, 1);
    sendState(D3DRENDERSTATE_WRAPU, 0);
    sendState(D3DRENDERSTATE_WRAPV, 0);
    sendState(D3DRENDERSTATE_TEXTUREMIN, 1);
    sendState(D3DRENDERSTATE_TEXTUREMAG, 1);
    addressU_ = addressV_ = 1;
    alphaReference_ = 0.5f;
}

// Releases everything in reverse order of creation and may run at any stage or twice. Texture
// surfaces go first, while the device and DirectDraw still exist.
void TeskD3DRenderer::shutdown() {
    forgetTextureSurfaces();
    textures_.clear();
    releaseDeviceObjects();
    d3dRelease(palette_);
    d3dRelease(clipper_);
    d3dRelease(primary_);
    d3dRelease(direct3D_);
    d3dRelease(directDraw2_);
    d3dRelease(directDraw_);
    flags_ = 0;
    inUse_ = nullptr;
    // Differs from the real origin, so the next updateBlitRects does its work again.
    lastOrigin_ = POINT{-1, -1};
}

// Rebuilds the surfaces at a new size, changing device if memory runs short. A failure for another
// reason answers false. If no device has the memory, the old size is rebuilt, and the answer is
// then true only if a change of device was tried.
bool TeskD3DRenderer::resize(uint32_t width, uint32_t height) {
    const RECT old = windowRect_;
    // Limited first, so that the conversion to a signed number cannot turn negative.
    windowRect_ = RECT{0, 0, int32_t(std::min<uint32_t>(width, INT32_MAX)),
                       int32_t(std::min<uint32_t>(height, INT32_MAX))};
    flags_ |= kRectChanged;
    // The size is kept all the same, and a later init builds with it.
    if (!isReady()) return false;
    // Textures are unloaded while their device still exists.
    unloadTextures();
    releaseDeviceObjects();

    TeskD3DDeviceRecord* const start = inUse_;
    bool switchTried = false;
    HRESULT hr;
    if (!foundHardware_ || !allowHardware_) {
        hr = buildRenderSurfaces(*inUse_);
    } else if (inUse_ == &hardware_) {
        hr = buildRenderSurfaces(hardware_);
        // Only a lack of memory sends the work to software; other errors fall through to the check
        // below.
        if (d3dLacksMemory(hr)) {
            switchTried = true;
            inUse_ = &software_;
            hr = buildRenderSurfaces(software_);
        }
    } else {
        // 64-bit products, since large sides would overflow 32 bits. Growing from 640 x 480 to 800
        // x 600 is 307200 to 480000, so software stays in use.
        const int64_t oldArea = int64_t(old.right - old.left) * (old.bottom - old.top);
        const int64_t newArea = int64_t(width) * height;
        if (newArea > oldArea) {
            hr = buildRenderSurfaces(software_);
        } else {
            // A smaller window may fit the hardware's memory again.
            switchTried = true;
            inUse_ = &hardware_;
            hr = buildRenderSurfaces(hardware_);
            if (d3dLacksMemory(hr)) {
                inUse_ = &software_;
                hr = buildRenderSurfaces(software_);
            }
        }
    }

    bool answer = true;
    if (hr != DD_OK) {
        if (!d3dLacksMemory(hr)) return false;
        // Even the last try lacked memory: back to the old size.
        windowRect_ = old;
        flags_ |= kRectChanged;
        // Built on the device tried last, which may be software even if hardware was in use
        // before.
        hr = buildRenderSurfaces(*inUse_);
        if (hr != DD_OK) return false;
        answer = switchTried;
    }
    // Texture surfaces and formats belong to one device, so after a change the surfaces are
    // dropped and the formats listed again.
    if (inUse_ != start) forgetTextureSurfaces();
    if (inUse_ != start && !enumerateTextureFormats()) return false;
    applyInitialStates();
    return answer;
}

// Works out which part of the render surface is copied to which part of the screen. It returns at
// once if neither the origin nor the size has changed, so each frame can call it.
HRESULT TeskD3DRenderer::updateBlitRects() {
    // The window's client origin is the screen's origin on this platform.
    const POINT origin{0, 0};
    if (origin.x == lastOrigin_.x && origin.y == lastOrigin_.y && !(flags_ & kRectChanged))
        return DD_OK;
    if (!isReady()) return com::E_FAIL;
    flags_ |= kVisible;
    DDSURFACEDESC desc;
    // Asked from the surface itself, because its size may have been clamped away from the
    // window's.
    if (renderSurface_->GetSurfaceDesc(&desc) == DD_OK)
        windowRect_ = RECT{0, 0, int32_t(desc.dwWidth), int32_t(desc.dwHeight)};
    int32_t w = 0, h = 0;
    clientSize(&w, &h);
    // A 640 x 480 surface in a 600 x 480 window on a larger screen gives {0, 0, 600, 480} for both
    // rectangles.
    RECT visible = d3dIntersect(RECT{0, 0, w, h}, windowRect_);
    if (!d3dEmpty(visible)) {
        RECT onScreen{visible.left + origin.x, visible.top + origin.y, visible.right + origin.x,
                      visible.bottom + origin.y};
        visible = d3dIntersect(onScreen, screenRect_);
    }
    if (d3dEmpty(visible)) {
        flags_ &= ~kVisible;
        // Empty rectangles also make clear do nothing while no part can be seen.
        sourceRect_ = destRect_ = RECT{};
    } else {
        destRect_ = visible;
        sourceRect_ = RECT{visible.left - origin.x, visible.top - origin.y,
                           visible.right - origin.x, visible.bottom - origin.y};
    }
    lastOrigin_ = origin;
    flags_ &= ~kRectChanged;
    return DD_OK;
}

// The rectangles are refreshed first because clear, called later in the frame, uses sourceRect_.
// Only a successful start sets inScene_, so endScene warns after a failed one.
HRESULT TeskD3DRenderer::beginScene() {
    updateBlitRects();
    if (!device_) return com::E_FAIL;
    HRESULT hr = device_->BeginScene();
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr == DD_OK) inScene_ = true;
    return hr;
}

void TeskD3DRenderer::endScene() {
    if (!inScene_) {
        teskD3DWarn("EndScene with no BeginScene");
        return;
    }
    if (device_) TESK_D3D_LOG(device_->EndScene(), kD3dSource);
    // Cleared even if EndScene failed, so the next frame can begin.
    inScene_ = false;
}

// Busy blitters and lost surfaces are tried again, but only a few times:
// a surface that stays lost would otherwise hold the drawing thread for
// good.
bool TeskD3DRenderer::present() {
    if (!isReady()) return false;
    if (updateBlitRects() != DD_OK) return false;
    // Nothing to show is not a failure.
    if (!(flags_ & kVisible)) return true;
    HRESULT hr = DD_OK;
    for (int attempt = 0; attempt < kPresentAttempts; ++attempt) {
        hr = primary_->Blt(&destRect_, renderSurface_, &sourceRect_, DDBLT_WAIT, nullptr);
        if (hr == DD_OK) return true;
        if (hr == DDERR_SURFACEBUSY || hr == DDERR_WASSTILLDRAWING) continue;
        if (hr != DDERR_SURFACELOST) break;
        hr = restoreSurfaces();
        // A surface still lost uses up another attempt; any other error ends the loop.
        if (hr != DD_OK && hr != DDERR_SURFACELOST) break;
    }
    TESK_D3D_LOG(hr, kD3dSource);
    return false;
}

// Brings lost surfaces back, stopping at the first of the three main ones that fails. Restoring
// returns the memory but not the pixels.
HRESULT TeskD3DRenderer::restoreSurfaces() {
    if (!isReady()) return com::E_FAIL;
    for (IDirectDrawSurface3* s : {primary_, zBuffer_, renderSurface_}) {
        HRESULT hr = s->Restore();
        TESK_D3D_LOG(hr, kD3dSource);
        if (hr != DD_OK) return hr;
    }
    // Lost texture surfaces come back and load again at their next bind.
    for (TeskD3DTexture* t : textures_) {
        if (!t) continue;
        for (IDirectDrawSurface3* s : {t->systemSurface, t->deviceSurface, t->backupSurface})
            if (s && s->IsLost() != DD_OK) TESK_D3D_LOG(s->Restore(), kD3dSource);
        // A texture drawn straight from its system surface keeps its flag; one with a separate
        // device copy has to be filled again.
        if (t->deviceSurface && t->deviceSurface != t->systemSurface) t->loaded = false;
    }
    return DD_OK;
}

void TeskD3DRenderer::realizePalette() {
    teskD3DWarn("TeskD3DRenderer::realizePalette");
    if (!primary_ || !renderSurface_ || !palette_) return;
    TESK_D3D_LOG(primary_->SetPalette(palette_), kD3dSource);
    TESK_D3D_LOG(renderSurface_->SetPalette(palette_), kD3dSource);
}

// Limited to the visible part, in render surface coordinates. flags chooses colour, depth or both.
void TeskD3DRenderer::clear(uint32_t flags) {
    if (!viewport_ || d3dEmpty(sourceRect_)) return;
    D3DRECT r{sourceRect_.left, sourceRect_.top, sourceRect_.right, sourceRect_.bottom};
    TESK_D3D_LOG(viewport_->Clear(1, &r, flags), kD3dSource);
}

// Builds a new material for each colour and swaps it in. The old one is released only after the
// viewport has taken the new handle, so after an error the previous background still works.
void TeskD3DRenderer::setBackgroundColor(const float rgb[3]) {
    if (!direct3D_ || !device_ || !viewport_ || !rgb) return;
    IDirect3DMaterial2* material = nullptr;
    HRESULT hr = direct3D_->CreateMaterial(&material, nullptr);
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) return;
    D3DMATERIAL m;
    m.diffuse = m.ambient = D3DCOLORVALUE{rgb[0], rgb[1], rgb[2], 1};
    m.dwRampSize = 1;
    D3DMATERIALHANDLE handle = 0;
    hr = material->SetMaterial(&m);
    if (hr == DD_OK) hr = material->GetHandle(device_, &handle);
    if (hr == DD_OK) hr = viewport_->SetBackground(handle);
    TESK_D3D_LOG(hr, kD3dSource);
    if (hr != DD_OK) {
        material->Release();
        return;
    }
    d3dRelease(background_);
    background_ = material;
    backgroundHandle_ = handle;
}

// Leaves the caller's rectangle untouched on failure; null just refreshes the rectangles.
HRESULT TeskD3DRenderer::getSourceRect(RECT* rect) {
    HRESULT hr = updateBlitRects();
    if (hr != DD_OK) return hr;
    if (rect) *rect = sourceRect_;
    return DD_OK;
}

void TeskD3DRenderer::setProjection(const float matrix[16]) {
    if (!device_ || !matrix) return;
    D3DMATRIX m;
    // The sixteen values are copied in their own order, without transposing.
    std::memcpy(m.m, matrix, sizeof m.m);
    TESK_D3D_LOG(device_->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &m), kD3dSource);
}

// These vertices are already lit but not transformed: the caller supplies the colours and the
// device applies the matrices.
HRESULT TeskD3DRenderer::drawPrimitive(D3DPRIMITIVETYPE type, const D3DLVERTEX* vertices,
                                       uint32_t count) {
    if (!device_) return com::E_FAIL;
    HRESULT hr = device_->DrawPrimitive(type, D3DVT_LVERTEX, vertices, count, 0);
    TESK_D3D_LOG(hr, kD3dSource);
    return hr;
}

void TeskD3DRenderer::setAlphaTest(bool on) {
    const uint32_t value = on ? 1 : 0;
    if (cache_[D3DRENDERSTATE_ALPHATESTENABLE] == value) return;
    if (inUse_ && inUse_->canTestAlpha)
        sendState(D3DRENDERSTATE_ALPHATESTENABLE, value);
    else
        cache_[D3DRENDERSTATE_ALPHATESTENABLE] = value;
}

void TeskD3DRenderer::setAlphaFunction(uint32_t function, float reference) {
    // Converts to 16.16 fixed point: 0.25 becomes 16384.
    const uint32_t ref = uint32_t(int32_t(reference * 65536.0f));
    alphaReference_ = reference;
    if (!inUse_ || !inUse_->canTestAlpha) {
        cache_[D3DRENDERSTATE_ALPHAFUNC] = function;
        cache_[D3DRENDERSTATE_ALPHAREF] = ref;
        return;
    }
    setState(D3DRENDERSTATE_ALPHAFUNC, function);
    setState(D3DRENDERSTATE_ALPHAREF, ref);
}

void TeskD3DRenderer::setFogEnable(bool on) {
    if (!inUse_ || !inUse_->fogMode) return;
    setState(D3DRENDERSTATE_FOGENABLE, on ? 1 : 0);
    // Vertex fog: the table stays out of the way.
    if (on && inUse_->fogMode == 2) setState(D3DRENDERSTATE_FOGTABLEMODE, D3DFOG_NONE);
}

void TeskD3DRenderer::setFogColor(D3DCOLOR colour) {
    if (inUse_ && inUse_->fogMode) setState(D3DRENDERSTATE_FOGCOLOR, colour);
}

// Table mode, start, end and density reach only devices that use table fog; on others these four
// calls do nothing.
void TeskD3DRenderer::setFogTableMode(uint32_t mode) {
    if (inUse_ && inUse_->fogMode == 1) setState(D3DRENDERSTATE_FOGTABLEMODE, mode);
}

void TeskD3DRenderer::setFogStart(float value) {
    if (inUse_ && inUse_->fogMode == 1) setState(D3DRENDERSTATE_FOGTABLESTART, d3dFloatBits(value));
}

void TeskD3DRenderer::setFogEnd(float value) {
    if (inUse_ && inUse_->fogMode == 1) setState(D3DRENDERSTATE_FOGTABLEEND, d3dFloatBits(value));
}

void TeskD3DRenderer::setFogDensity(float value) {
    if (inUse_ && inUse_->fogMode == 1)
        setState(D3DRENDERSTATE_FOGTABLEDENSITY, d3dFloatBits(value));
}

void TeskD3DRenderer::setTransparency(bool on) {
    if (!inUse_ || !inUse_->hasTransparency) return;
    setState(inUse_->transparencyState, on ? 1 : 0);
}

// On devices without alpha blending this is the same state that setTransparency switches, so the
// later call wins.
void TeskD3DRenderer::setStippleTransparency(bool on) {
    if (!inUse_ || !inUse_->hasTransparency) return;
    setState(inUse_->stippleTransparencyState, on ? 1 : 0);
}

// Does nothing unless the device uses plain stippling. The pattern must hold at least 125 bytes,
// as the last row reads pattern[124].
void TeskD3DRenderer::setStipplePattern(const uint8_t* pattern) {
    if (!inUse_ || !pattern) return;
    if (inUse_->transparencyState != D3DRENDERSTATE_STIPPLEENABLE &&
        inUse_->stippleTransparencyState != D3DRENDERSTATE_STIPPLEENABLE)
        return;
    for (uint32_t row = 0; row < 32; ++row)
        sendState(D3DRENDERSTATE_STIPPLEPATTERN00 + row, pattern[row * 4]);
}

void TeskD3DRenderer::setShading(bool flat) { setState(D3DRENDERSTATE_SHADEMODE, flat ? 1 : 2); }

// Only switching off acts here, by clearing the texture handle.
void TeskD3DRenderer::setTexturing(bool on) {
    if (!on) setState(D3DRENDERSTATE_TEXTUREHANDLE, 0);
}

// Switches testing and writing together; setDepthWrite changes writing alone, for surfaces that
// should be hidden but not hide others.
void TeskD3DRenderer::setDepth(bool on) {
    setState(D3DRENDERSTATE_ZENABLE, on ? 1 : 0);
    setState(D3DRENDERSTATE_ZWRITEENABLE, on ? 1 : 0);
}

void TeskD3DRenderer::setDepthWrite(bool on) { setState(D3DRENDERSTATE_ZWRITEENABLE, on ? 1 : 0); }

// 1 repeats the texture and 3 clamps it at the edge. The states are sent without asking the cache
// so that a refusal can be reported, and each cache entry changes only after the device accepts
// it.
bool TeskD3DRenderer::setTextureAddress(bool repeatS, bool repeatT) {
    if (!device_) return false;
    addressU_ = repeatS ? 1 : 3;
    addressV_ = repeatT ? 1 : 3;
    const std::pair<uint32_t, uint32_t> states[] = {{D3DRENDERSTATE_TEXTUREADDRESSU, addressU_},
                                                    {D3DRENDERSTATE_WRAPU, 0},
                                                    {D3DRENDERSTATE_TEXTUREADDRESSV, addressV_},
                                                    {D3DRENDERSTATE_WRAPV, 0}};
    for (const auto& [state, value] : states) {
        HRESULT hr = device_->SetRenderState(D3DRENDERSTATETYPE(state), value);
        TESK_D3D_LOG(hr, kD3dSource);
        if (hr != DD_OK) return false;
        cache_[state] = value;
    }
    return true;
}

// One filter for shrinking and enlarging. If the second is refused, the first stays changed, and
// the cache shows just that.
bool TeskD3DRenderer::setTextureFilter(uint32_t filter) {
    if (!device_) return false;
    for (uint32_t state : {D3DRENDERSTATE_TEXTUREMIN, D3DRENDERSTATE_TEXTUREMAG}) {
        HRESULT hr = device_->SetRenderState(D3DRENDERSTATETYPE(state), filter);
        TESK_D3D_LOG(hr, kD3dSource);
        if (hr != DD_OK) return false;
        cache_[state] = filter;
    }
    return true;
}

// The strings belong to the renderer and must not be freed. The device name lasts until the record
// is filled anew by another init.
void TeskD3DRenderer::getDriverInfo(const char** device, const char** renderer,
                                    const char** third) const {
    if (device) *device = inUse_ ? inUse_->name.c_str() : "";
    if (renderer) *renderer = kName;
    if (third) *third = noText_.c_str();
}
