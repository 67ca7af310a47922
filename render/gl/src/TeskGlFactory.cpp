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

#include <platform/Module.h>
#include <platform/Registry.h>

#include <atomic>
#include <new>

extern "C" {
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
            default: return createShared(type);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

std::atomic<TeskGlWarningHook> warningHook{nullptr};

// An address inside this library. The factory's own address will not do: a
// program that names StaticTeskFactory may hold the object itself (a copy
// relocation), and its address then names the program.
const char moduleAnchor = 0;

}  // namespace

void teskGlWarning(const char* text) {
    if (TeskGlWarningHook hook = warningHook.load()) hook(text ? text : "");
}

TeskGlWarningHook teskGlSetWarningHook(TeskGlWarningHook hook) {
    return warningHook.exchange(hook);
}

int32_t DllRegisterServer() {
    std::string path = plat::moduleFileName(&moduleAnchor);
    if (path.empty()) return kTeskE_FAIL;
    plat::Registry& registry = plat::Registry::instance();
    if (!registry.createKey(kTeskGlRegistryKey)) return kTeskE_FAIL;
    bool ok = registry.setString(kTeskGlRegistryKey, "path", path) &&
              registry.setString(kTeskGlRegistryKey, "UIName", kTeskGlUIName);
    return ok ? kTeskS_OK : kTeskE_FAIL;
}

int32_t DllUnregisterServer() {
    plat::Registry& registry = plat::Registry::instance();
    if (!registry.keyExists(kTeskGlRegistryKey)) return kTeskE_FAIL;
    if (!registry.deleteValue(kTeskGlRegistryKey, "path")) return kTeskE_FAIL;
    std::vector<std::string> names = registry.valueNames(kTeskGlRegistryKey);
    // A developer's "debug_path" keeps the rest of the key as it is.
    for (const std::string& name : names)
        if (name == "debug_path") return kTeskS_OK;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        registry.deleteValue(kTeskGlRegistryKey, *it);
    return kTeskS_OK;
}
