/*
 * Keeps one process-wide state for the DirectDraw and Direct3D layer: the profile in force, the
 * faults waiting to be returned, the recorded lines, the registers of surfaces and texture
 * handles, and the count of video memory in use. The dx functions set up and inspect that state
 * from outside, while those in dxi serve the layer's own objects. Functions that touch the state
 * hold its one mutex until they return. The mutex is not recursive, so nothing called under it may
 * call back into a function that locks.
 */
#include <directx/DxProfile.h>

#include "DxInternal.h"

#include <map>
#include <mutex>
#include <set>

namespace {

struct DxFault {
    HRESULT result;
    int times;  // < 0: every call
};

struct DxState {
    std::mutex mutex;
    DxProfile profile;
    std::map<std::string, DxFault> faults;
    std::vector<std::string> lines;
    // Plain pointers without a reference, here and in textures, so a surface must pass through
    // surfaceDestroyed before its memory goes.
    std::set<dxi::Surface*> surfaces;
    std::map<D3DTEXTUREHANDLE, dxi::Surface*> textures;
    // Starts at 1 because a surface with handle 0 counts as unregistered.
    D3DTEXTUREHANDLE nextTexture = 1;
    uint64_t videoUsed = 0;
    bool profileSet = false;
};

// Built on the first call, so other static initialisers can use it whatever their order.
DxState& dxState() {
    static DxState state;
    return state;
}

// Runs with the mutex already held, so it must not lock. Only the software device is listed; a
// hardware one has to be added through dxSetProfile.
DxProfile dxDefaultProfile() {
    DxProfile p;
    p.devices.push_back(dxSoftwareDevice());
    p.textureFormats = dxDefaultTextureFormats();
    return p;
}

D3DDEVICEDESC dxBaseDescription() {
    D3DDEVICEDESC d;
    d.dwFlags = D3DDD_COLORMODEL | D3DDD_DEVCAPS | D3DDD_TRICAPS | D3DDD_DEVICERENDERBITDEPTH |
                D3DDD_DEVICEZBUFFERBITDEPTH;
    d.dcmColorModel = D3DCOLOR_RGB;
    d.dwDevCaps = D3DDEVCAPS_TEXTURESYSTEMMEMORY;
    D3DPRIMCAPS& t = d.dpcTriCaps;
    t.dwRasterCaps = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGVERTEX;
    t.dwZCmpCaps = 0xFF;
    t.dwSrcBlendCaps = D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_INVSRCALPHA;
    t.dwDestBlendCaps = D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_INVSRCALPHA;
    t.dwAlphaCmpCaps = 0xFF;
    t.dwShadeCaps = D3DPSHADECAPS_COLORFLATRGB | D3DPSHADECAPS_COLORGOURAUDRGB |
                    D3DPSHADECAPS_ALPHAFLATBLEND | D3DPSHADECAPS_ALPHAGOURAUDBLEND |
                    D3DPSHADECAPS_FOGGOURAUD;
    t.dwTextureCaps =
        D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_TRANSPARENCY;
    t.dwTextureBlendCaps = D3DPTBLENDCAPS_MODULATE;
    // Copies the triangle caps as they stand here; t refers into d, so a bit added to t below this
    // line would miss the line caps.
    d.dpcLineCaps = t;
    d.dwDeviceRenderBitDepth = DDBD_16 | DDBD_24 | DDBD_32;
    d.dwDeviceZBufferBitDepth = DDBD_16 | DDBD_24 | DDBD_32;
    d.dwMinTextureWidth = d.dwMinTextureHeight = 1;
    d.dwMaxTextureWidth = d.dwMaxTextureHeight = 2048;
    return d;
}

}  // namespace

std::vector<DDPIXELFORMAT> dxDefaultTextureFormats() {
    struct Masks {
        uint32_t bits, a, r, g, b;
    };
    static const Masks kFormats[] = {
        {16, 0, 0x7C00, 0x03E0, 0x001F},          {16, 0, 0xF800, 0x07E0, 0x001F},
        {16, 0x8000, 0x7C00, 0x03E0, 0x001F},     {16, 0xF000, 0x0F00, 0x00F0, 0x000F},
        {32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF},
    };
    std::vector<DDPIXELFORMAT> formats;
    for (const Masks& m : kFormats) {
        DDPIXELFORMAT f;
        // An alpha mask of 0 means no alpha: 0x7C00, 0x03E0, 0x001F appears once as plain 5-5-5
        // and once with 0x8000 as its alpha bit.
        f.dwFlags = DDPF_RGB | (m.a ? DDPF_ALPHAPIXELS : 0);
        f.dwRGBBitCount = m.bits;
        f.dwRGBAlphaBitMask = m.a;
        f.dwRBitMask = m.r;
        f.dwGBitMask = m.g;
        f.dwBBitMask = m.b;
        formats.push_back(f);
    }
    DDPIXELFORMAT palette;
    palette.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    palette.dwRGBBitCount = 8;
    formats.push_back(palette);
    return formats;
}

DxDevice dxSoftwareDevice() {
    DxDevice d;
    d.guid = {0xA4665C60, 0x2673, 0x11CF, {0xA3, 0x1A, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
    d.description = "Microsoft Direct3D RGB Emulation";
    d.name = "RGB Emulation";
    d.emulation = dxBaseDescription();
    // No flags means no hardware field is valid; the capabilities are in the emulation half.
    d.hardware.dwFlags = 0;
    return d;
}

DxDevice dxHardwareDevice() {
    DxDevice d;
    d.guid = {0x84E63DE0, 0x46AA, 0x11CF, {0x81, 0x6F, 0x00, 0x00, 0xC0, 0x20, 0x15, 0x6E}};
    d.description = "Direct3D HAL";
    d.name = "Direct3D HAL";
    // GetRendererCaps finds sufficient hardware through the colour model, alpha shading, alpha
    // texture and Z depth bits set here.
    d.hardware = dxBaseDescription();
    // Replaces the base value, so textures come from video memory and not from system memory.
    d.hardware.dwDevCaps = D3DDEVCAPS_TEXTUREVIDEOMEMORY;
    d.hardware.dwDeviceRenderBitDepth = DDBD_16 | DDBD_32;
    d.emulation.dwFlags = 0;
    return d;
}

DxProfile dxGetProfile() { return dxi::profile(); }

void dxSetProfile(const DxProfile& p) {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    s.profile = p;
    s.profileSet = true;
}

// Surfaces, handles and the video memory count stay, since objects still alive depend on them.
void dxResetProfile() {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    s.profile = dxDefaultProfile();
    s.profileSet = true;
    s.faults.clear();
    s.lines.clear();
}

void dxInjectFault(const std::string& operation, HRESULT result, int times) {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    // Zero cancels the fault; another value replaces the result and the remaining count of an
    // earlier one.
    if (times == 0)
        s.faults.erase(operation);
    else
        s.faults[operation] = {result, times};
}

void dxLoseSurfaces() {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    for (dxi::Surface* surface : s.surfaces) surface->markLost();
}

std::vector<std::string> dxRecordedLines() {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    return s.lines;
}

void dxClearRecord() {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void dxGetSystemPaletteEntries(PALETTEENTRY entries[256]) {
    // A 3-3-2 colour cube stands for the system palette.
    for (int i = 0; i < 256; ++i) {
        // Multiplying first lets the top level reach 255. Entry 182 has levels 5, 5 and 2, giving
        // 182, 182 and 170.
        entries[i].peRed = uint8_t(((i >> 5) & 7) * 255 / 7);
        entries[i].peGreen = uint8_t(((i >> 2) & 7) * 255 / 7);
        entries[i].peBlue = uint8_t((i & 3) * 255 / 3);
        entries[i].peFlags = 0;
    }
}

DxWindowMetrics dxGetWindowMetrics() {
    // X11 windows may be as small as one pixel.
    DxProfile p = dxi::profile();
    return {1, 1, p.screenWidth, p.screenHeight};
}

namespace dxi {

DxProfile profile() {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    if (!s.profileSet) {
        s.profile = dxDefaultProfile();
        s.profileSet = true;
    }
    return s.profile;
}

HRESULT takeFault(const std::string& operation) {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    auto it = s.faults.find(operation);
    if (it == s.faults.end()) return DD_OK;
    HRESULT result = it->second.result;
    // With times 2, the first call leaves 1, the second erases the entry and the third gets DD_OK.
    // A negative count is never lowered. The result is copied beforehand because erasing destroys
    // it.
    if (it->second.times > 0 && --it->second.times == 0) s.faults.erase(it);
    return result;
}

void record(const std::string& line) {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    s.lines.push_back(line);
}

bool reserveVideoMemory(uint64_t bytes) {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    if (!s.profileSet) {
        s.profile = dxDefaultProfile();
        s.profileSet = true;
    }
    // Test and addition share one lock, so two callers cannot both take the last bytes. With 60 of
    // 100 used, 40 fits and 41 does not.
    if (s.videoUsed + bytes > s.profile.videoMemory) return false;
    s.videoUsed += bytes;
    return true;
}

void returnVideoMemory(uint64_t bytes) {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    // Stops at zero instead of wrapping round: returning 50 with 30 in use takes off 30.
    s.videoUsed -= bytes < s.videoUsed ? bytes : s.videoUsed;
}

uint32_t freeVideoMemory() {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    uint64_t total = s.profile.videoMemory;
    // A smaller profile may be set while surfaces hold memory, so use above the total reads as 0.
    return uint32_t(total > s.videoUsed ? total - s.videoUsed : 0);
}

void surfaceCreated(Surface* surface) {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    s.surfaces.insert(surface);
}

void surfaceDestroyed(Surface* surface) {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    s.surfaces.erase(surface);
    // Reads the handle from the surface, which must therefore still be intact when this is called.
    if (D3DTEXTUREHANDLE handle = surface->textureHandle()) s.textures.erase(handle);
}

D3DTEXTUREHANDLE registerTexture(Surface* surface) {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    const D3DTEXTUREHANDLE handle = s.nextTexture++;
    s.textures[handle] = surface;
    return handle;
}

std::set<uint64_t> liveTextureSerials() {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    std::set<uint64_t> live;
    // Goes by the surfaces and not the handles, so a texture that never asked for a handle is
    // included.
    for (Surface* surface : s.surfaces)
        if (surface->isTexture()) live.insert(surface->serial());
    return live;
}

Surface* findTexture(D3DTEXTUREHANDLE handle) {
    DxState& s = dxState();
    std::lock_guard lock(s.mutex);
    auto it = s.textures.find(handle);
    if (it == s.textures.end()) return nullptr;
    it->second->AddRef();
    return it->second;
}

}  // namespace dxi
