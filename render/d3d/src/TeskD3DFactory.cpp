/*
 * Creates the Direct3D back-end's objects from integer type codes, checks whether the machine
 * offers what the back-end needs, and adds or removes the back-end's registration. The
 * availability check stands apart from create: it opens the DirectDraw library itself, makes its
 * own short-lived interfaces and lets them go before it answers. The two exported functions
 * register under one shared key, so the second undoes the first.
 */
#include <render_d3d/TeskD3DFactory.h>

#include <render_d3d/TeskD3DFog.h>
#include <render_d3d/TeskD3DGeometry.h>
#include <render_d3d/TeskD3DLight.h>
#include <render_d3d/TeskD3DMaterial.h>
#include <render_d3d/TeskD3DTexture.h>
#include <render_d3d/TeskD3DView.h>

#include <directx/DirectDraw.h>

#include <renderutil/TeskRegistration.h>

#include <platform/Module.h>

#include <new>

extern "C" {
TeskD3DFactory StaticTeskFactory;
}

namespace {

// An address inside this library (the factory's may be a program's copy).
const char d3dModuleAnchor = 0;

// Nulls the pointer after the release, so it accepts one that was never filled, and a repeated
// call does nothing.
template <class T>
void d3dReleaseOnce(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

}  // namespace

TeskObject* TeskD3DFactory::create(int32_t type) {
    try {
        switch (type) {
            case TESK_VIEW: return new TeskD3DView(this);
            case TESK_LIGHT: return new TeskD3DLight;
            case TESK_FOG: return new TeskD3DFog;
            case TESK_TEXTURE: return new TeskD3DTexture;
            case TESK_MATERIAL: return new TeskD3DMaterial;
            case TESK_FACE_SET: return new TeskD3DFaceSet;
            case TESK_LINE_SET: return new TeskD3DLineSet;
            case TESK_POINT_SET: return new TeskD3DPointSet;
            case TESK_BACKGROUND: return new TeskD3DBackground;
            // Inside the try as well, so running out of memory in the shared creator also ends as
            // null.
            default: return createShared(type);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Every step that fails answers false after letting go of what it got.
bool TeskD3DFactory::isAvailable() const {
    // Held until the function returns, so the interfaces are released below while the library is
    // still open.
    std::unique_ptr<plat::Module> library = plat::Module::open(plat::libraryFileName("ddraw"));
    auto create = library
                      ? reinterpret_cast<DirectDrawCreateProc>(library->symbol("DirectDrawCreate"))
                      : nullptr;
    if (!create) return false;
    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface3* primary = nullptr;
    IDirectDrawSurface3* third = nullptr;
    bool available = false;
    if (create(nullptr, &directDraw, nullptr) == DD_OK &&
        directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL) == DD_OK) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        // The test proper: a primary surface that answers for the third surface interface, which
        // init of the renderer also requires.
        if (directDraw->CreateSurface(&desc, &primary, nullptr) == DD_OK)
            available = primary->QueryInterface(IID_IDirectDrawSurface3,
                                                reinterpret_cast<void**>(&third)) == DD_OK;
    }
    // Reached on failure too, with the pointers not yet filled still null. The order is the
    // reverse of creation.
    d3dReleaseOnce(third);
    d3dReleaseOnce(primary);
    d3dReleaseOnce(directDraw);
    return available;
}

int32_t DllRegisterServer() {
    return teskRegisterBackEnd(kTeskD3DRegistryKey, kTeskD3DUIName, &d3dModuleAnchor);
}

int32_t DllUnregisterServer() { return teskUnregisterBackEnd(kTeskD3DRegistryKey); }
