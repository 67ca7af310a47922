/*
 * Creates the back-end's render objects by type number, with itself as the factory handed to each
 * view. It also holds the process-wide warning hook and the entry points that register and
 * unregister the library.
 */
#include <render_gl/TeskGlFactory.h>

#include <render_gl/TeskGlBackground.h>
#include <render_gl/TeskGlFaceSet.h>
#include <render_gl/TeskGlFog.h>
#include <render_gl/TeskGlLight.h>
#include <render_gl/TeskGlLineSet.h>
#include <render_gl/TeskGlMaterial.h>
#include <render_gl/TeskGlPointSet.h>
#include <render_gl/TeskGlTexture.h>
#include <render_gl/TeskGlWarnings.h>
#include <render_gl/TeskGlWin32View.h>

#include <renderutil/TeskRegistration.h>

#include <atomic>
#include <new>

extern "C" {
// C linkage keeps the symbol unmangled, so it can be found by its plain name.
TeskGlFactory StaticTeskFactory;
}

TeskObject* TeskGlFactory::create(int32_t type) {
    try {
        switch (type) {
            case TESK_VIEW: return new TeskGlWin32View(this);
            case TESK_TEXTURE: return new TeskGlTexture;
            case TESK_MATERIAL: return new TeskGlMaterial;
            case TESK_FACE_SET: return new TeskGlFaceSet;
            case TESK_LIGHT: return new TeskGlLight;
            case TESK_FOG: return new TeskGlFog;
            case TESK_LINE_SET: return new TeskGlLineSet;
            case TESK_POINT_SET: return new TeskGlPointSet;
            case TESK_BACKGROUND: return new TeskGlBackground;
            // Types without an OpenGL class of their own are left to createShared.
            default: return createShared(type);
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory is answered with null instead of an exception.
        return nullptr;
    }
}

namespace {

// Atomic, so a hook can be exchanged while another thread sends a warning.
std::atomic<TeskGlWarningHook> warningHook{nullptr};

// An address inside this library. The factory's own address will not do: a
// program that names StaticTeskFactory may hold the object itself (a copy
// relocation), and its address then names the program.
const char moduleAnchor = 0;

}  // namespace

void teskGlWarning(const char* text) {
    // Loaded once into a local: a hook removed between the test and the call cannot turn into a
    // null call. A null text arrives as an empty one.
    if (TeskGlWarningHook hook = warningHook.load()) hook(text ? text : "");
}

TeskGlWarningHook teskGlSetWarningHook(TeskGlWarningHook hook) {
    return warningHook.exchange(hook);
}

int32_t DllRegisterServer() {
    return teskRegisterBackEnd(kTeskGlRegistryKey, kTeskGlUIName, &moduleAnchor);
}

int32_t DllUnregisterServer() { return teskUnregisterBackEnd(kTeskGlRegistryKey); }
