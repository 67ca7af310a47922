// render_d3dcaps: tells the player's renderer manager, before any back-end is
// loaded, whether Direct3D is there, whether it runs on hardware, and
// whether that hardware does what the player needs.

#include <directx/Direct3D.h>

#include <cstdint>

namespace {

struct CapsProbe {
    bool hardware = false;
    bool sufficient = false;
};

// The last hardware device decides, as the back-end's own choice does.
HRESULT capsProbeDevice(com::Guid*, const char*, const char*, D3DDEVICEDESC* hardware,
                        D3DDEVICEDESC*, void* context) {
    if (!hardware || hardware->dcmColorModel == 0) return 1;
    auto* probe = static_cast<CapsProbe*>(context);
    const D3DPRIMCAPS& tri = hardware->dpcTriCaps;
    const bool blends =
        (tri.dwShadeCaps & (D3DPSHADECAPS_ALPHAFLATBLEND | D3DPSHADECAPS_ALPHAGOURAUDBLEND)) != 0;
    const bool alphaTextures = (tri.dwTextureCaps & D3DPTEXTURECAPS_ALPHA) != 0;
    probe->hardware = true;
    probe->sufficient = blends && alphaTextures && hardware->dwDeviceZBufferBitDepth != 0;
    return 1;
}

}  // namespace

extern "C" void GetRendererCaps(int32_t* available, int32_t* hardware, int32_t* sufficient,
                                int32_t* unused) {
    int32_t a = 0, h = 0, s = 0;
    IDirectDraw* directDraw = nullptr;
    if (DirectDrawCreate(nullptr, &directDraw, nullptr) == DD_OK) {
        IDirectDrawSurface3* primary = nullptr;
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        if (directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL) == DD_OK &&
            directDraw->CreateSurface(&desc, &primary, nullptr) == DD_OK) {
            a = 1;
            primary->Release();
            IDirect3D2* d3d = nullptr;
            if (directDraw->QueryInterface(IID_IDirect3D2, reinterpret_cast<void**>(&d3d)) ==
                DD_OK) {
                CapsProbe probe;
                d3d->EnumDevices(capsProbeDevice, &probe);
                h = probe.hardware;
                s = probe.sufficient;
                d3d->Release();
            }
        }
        directDraw->Release();
    }
    if (available) *available = a;
    if (hardware) *hardware = h;
    if (sufficient) *sufficient = s;
    if (unused) *unused = 0;
}
