/*
 * Finds the installed renderer back-ends, picks one and loads its library. readList fills three
 * parallel lists from the registry at creation; openRenderer takes the preferred name, or AUTO,
 * through openByName, getPath and loadFactory, and tries AUTO when a named one fails. The
 * automatic choice rests on the Direct3D flags set by probeD3D and on what isOpenGLAccelerated
 * learns from the window of the current request. Loaded libraries are shared and counted, so a
 * successful openRenderer is to be paired with releaseFactory.
 */
#include <playercore/YpPrefs.h>
#include <playercore/YpTeskManager.h>
#include <playercore/YpWin32TeskManager.h>
#include <playercore/YpWindowDescription.h>

#include "RenderLog.h"

#include <platform/Module.h>
#include <platform/Registry.h>
#include <platformgl/Gl.h>
#include <platformgl/GlOffscreen.h>
#include <renderutil/TeskFactory.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr const char* kAuto = "AUTO";
constexpr const char* kOpenGL = "OpenGL";
constexpr const char* kD3D = "D3D";
// Longest user-interface name the registry read takes (a 60-byte buffer).
constexpr size_t kMaxUINameLength = 59;

// The outputs of the Direct3D capability library's probe.
using GetRendererCapsProc = void (*)(int32_t* available, int32_t* hardware, int32_t* sufficient,
                                     int32_t* unused);

// The engine's own folder, where its companion libraries live.
std::string engineFolder() {
    // A static of this library: its address tells moduleFileName which loaded file to name.
    static const int anchor = 0;
    return plat::directoryOf(plat::moduleFileName(&anchor));
}
}  // namespace

// ---- YpTeskManager

YpTeskManager::YpTeskManager() = default;

YpTeskManager::~YpTeskManager() = default;

// Returns the factory object the library exports, or null. A library that fails a check is closed
// again when its Module goes out of scope and is not remembered, so the next request tries it
// afresh.
TeskFactory* YpTeskManager::loadFactory(const std::string& path) {
    // One load per library, however many windows use it.
    for (YpTeskLibrary& entry : libraries_) {
        if (entry.path == path) {
            ++entry.useCount;
            return entry.factory;
        }
    }
    std::unique_ptr<plat::Module> library = plat::Module::open(path);
    if (!library) return nullptr;
    auto* factory = static_cast<TeskFactory*>(library->symbol("StaticTeskFactory"));
    if (!factory) {
        renderError(0xC000066D, "Tesk library had no StaticTeskFactory object.");
        return nullptr;
    }
    if (!factory->isAvailable()) {
        renderWarning(0x8000066E, "Loaded Tesk library is not workable.");
        return nullptr;
    }
    if (!factory->isCompatible(kPlayerVersion)) {
        renderWarning(0x8000066F,
                      "Loaded Tesk library version %x incompatible with NimbraPlayer "
                      "version %x .",
                      unsigned(factory->version()), unsigned(kPlayerVersion));
        return nullptr;
    }
    YpTeskLibrary entry;
    entry.path = path;
    // The factory lives inside the library, so the entry has to own the Module for as long as the
    // pointer is in use.
    entry.library = std::move(library);
    entry.factory = factory;
    libraries_.push_back(std::move(entry));
    return factory;
}

void YpTeskManager::releaseFactory(TeskFactory* factory) {
    auto it = std::find_if(libraries_.begin(), libraries_.end(),
                           [factory](const YpTeskLibrary& e) { return e.factory == factory; });
    // An unknown factory is ignored. A count of 2 drops to 1 and the library stays; a count of 1
    // drops to 0 and the entry goes, after which the factory pointer must not be used.
    if (it == libraries_.end() || --it->useCount > 0) return;
    libraries_.erase(it);  // unloads the library
}

int YpTeskManager::getUseCount(const TeskFactory* factory) const {
    for (const YpTeskLibrary& entry : libraries_)
        if (entry.factory == factory) return entry.useCount;
    return 0;
}

// ---- YpWin32TeskManager

YpWin32TeskManager::YpWin32TeskManager(YpPrefs* prefs, std::string capsLibrary)
    : prefs_(prefs), capsLibrary_(std::move(capsLibrary)) {
    if (capsLibrary_.empty())
        capsLibrary_ = engineFolder() + "/" + plat::libraryFileName("render_d3dcaps");
}

YpWin32TeskManager::~YpWin32TeskManager() = default;

YpWin32TeskManager* YpWin32TeskManager::create(YpPrefs* prefs, const std::string& capsLibrary) {
    // Held by a unique_ptr so that the manager is freed if readList throws.
    std::unique_ptr<YpWin32TeskManager> manager(new YpWin32TeskManager(prefs, capsLibrary));
    manager->readList();
    return manager.release();
}

bool YpWin32TeskManager::isForced() const { return prefs_ && prefs_->forceSoftwareRendering; }

// Entry 0 is the automatic choice; then every usable subkey in the
// registry's order.
void YpWin32TeskManager::readList() {
    plat::Registry& registry = plat::Registry::instance();
    if (!registry.keyExists(kRendererKey))
        renderFatal(1640, " No Renderers are in registry.  Reinstall required.");
    // The three lists share one index, so every accepted key must add to all of them.
    keyNames_ = {kAuto};
    uiNames_ = {"Automatic Renderer Choice"};
    paths_ = {""};
    for (const std::string& key : registry.subKeys(kRendererKey)) {
        const std::string full = std::string(kRendererKey) + "\\" + key;
        std::string path, uiName;
        if (!registry.getString(full, "path", &path)) continue;
        // A name of 59 characters is kept; one of 60 is replaced whole by the key, not cut short.
        if (!registry.getString(full, "UIName", &uiName) || uiName.size() > kMaxUINameLength)
            uiName = key;
        if (!acceptEntry(key, path)) continue;
        keyNames_.push_back(key);
        uiNames_.push_back(uiName);
        paths_.push_back(path);
    }
}

// Only a full path to a readable file is loaded (a relative one would depend
// on the working folder); Direct3D only when its capability library says
// it is there.
bool YpWin32TeskManager::acceptEntry(const std::string& key, const std::string& path) {
    // The path is checked first, so a Direct3D entry without a readable library is never probed
    // and leaves the capability flags as they were.
    if (path.empty() || path[0] != '/' || access(path.c_str(), R_OK) != 0) return false;
    return key != kD3D || probeD3D();
}

// Only the first output decides whether Direct3D is listed; the hardware and sufficient flags are
// kept for chooseAutomatic and openByName. Without the library or its entry point, available stays
// 0 and Direct3D is left out. The library is closed on return, as only numbers are taken from it.
bool YpWin32TeskManager::probeD3D() {
    int32_t available = 0, hardware = 0, sufficient = 0, unused = 0;
    std::unique_ptr<plat::Module> caps = plat::Module::open(capsLibrary_);
    auto proc =
        caps ? reinterpret_cast<GetRendererCapsProc>(caps->symbol("GetRendererCaps")) : nullptr;
    if (proc) {
        proc(&available, &hardware, &sufficient, &unused);
        d3dHardwareDetected_ = hardware != 0;
        d3dCapsSufficient_ = sufficient != 0;
    }
    return available != 0;
}

int YpWin32TeskManager::hasRenderer(const char* name) const {
    if (!name) return 0;
    // Starts at 1 because entry 0 is AUTO, which is a choice and not a renderer.
    for (size_t i = 1; i < keyNames_.size(); ++i)
        if (keyNames_[i] == name) return 1;
    return 0;
}

const char* YpWin32TeskManager::getKeyName(int i) const {
    // The pointer belongs to the list and is good while the manager lives and its lists are not
    // refilled; an index out of range gives null.
    return i >= 0 && size_t(i) < keyNames_.size() ? keyNames_[size_t(i)].c_str() : nullptr;
}

const char* YpWin32TeskManager::getUIName(int i) const {
    return i >= 0 && size_t(i) < uiNames_.size() ? uiNames_[size_t(i)].c_str() : nullptr;
}

const char* YpWin32TeskManager::getPath(const char* name) {
    if (!name) return nullptr;
    if (std::strcmp(name, kAuto) == 0) name = chooseAutomatic();
    for (size_t i = 1; i < keyNames_.size(); ++i)
        if (keyNames_[i] == name) return paths_[i].c_str();
    return nullptr;
}

// Tries accelerated OpenGL, then capable Direct3D hardware, both skipped when software rendering
// is forced; then OpenGL of any kind, then Direct3D without hardware, then the first entry listed.
// With unaccelerated OpenGL and weak Direct3D hardware the answer is OpenGL; with weak Direct3D as
// the sole entry, the last step still returns it.
const char* YpWin32TeskManager::chooseAutomatic() {
    const bool haveGL = hasRenderer(kOpenGL), haveD3D = hasRenderer(kD3D);
    if (!isForced()) {
        if (haveGL && isOpenGLAccelerated()) return kOpenGL;
        if (haveD3D && d3dHardwareDetected_ && d3dCapsSufficient_) return kD3D;
    }
    if (haveGL) return kOpenGL;
    if (haveD3D && !d3dHardwareDetected_) return kD3D;  // software Direct3D
    if (keyNames_.size() > 1) return keyNames_[1].c_str();
    // Nothing is returned after this, so renderFatal must not come back.
    renderFatal(1648, "No renderers available.  Reinstall.");
}

TeskFactory* YpWin32TeskManager::openRenderer(const YpWindowDescription* window) {
    // The window is asked only during this request.
    window_ = window;
    // Clears window_ on every way out, including a throw from renderFatal, so that no later call
    // asks a window that may be gone.
    struct EndRequest {
        const YpWindowDescription*& slot;
        ~EndRequest() { slot = nullptr; }
    } endRequest{window_};
    const std::string name = prefs_ ? prefs_->renderer.getString() : kAuto;
    TeskFactory* factory = openByName(name.c_str());
    // A chosen back-end that is not there gives way to the automatic choice,
    // not to a window that draws nothing.
    if (!factory && name != kAuto) {
        renderInfo(0x400006C4, "Choosing a renderer automatically instead of %s.", name.c_str());
        factory = openByName(kAuto);
    }
    if (!factory) renderFatal(1729, "Unable to open renderer");
    return factory;
}

TeskFactory* YpWin32TeskManager::openByName(const char* name) {
    if (!name) name = "";
    const bool isAuto = std::strcmp(name, kAuto) == 0;
    // Hardware is there but falls short. This matters only when hardware may be used, so forced
    // software rendering switches both messages off.
    const bool weakD3D =
        !isForced() && hasRenderer(kD3D) && d3dHardwareDetected_ && !d3dCapsSufficient_;
    if (isAuto && weakD3D)
        renderInfo(0x400006C2,
                   "Direct3D hardware has been detected but its reported capabilities are not "
                   "sufficient for all NimbraPlayer requirements.  Since the rendering quality "
                   "may therefore be less than desirable, another renderer will be chosen.");
    // The override is settled before loadFactory runs below, whether OpenGL was named or is what
    // AUTO comes to.
    if (std::strcmp(name, kOpenGL) == 0 || (isAuto && std::strcmp(chooseAutomatic(), kOpenGL) == 0))
        applyOpenGLOverride();
    // A user who names Direct3D still gets it, with this notice; only AUTO looks for something
    // else first.
    if (std::strcmp(name, kD3D) == 0 && weakD3D)
        renderInfo(0x400006C3,
                   "The Direct3D hardware's reported capabilities are not sufficient "
                   "for all NimbraPlayer requirements.  Therefore, the rendering "
                   "quality may be less than desirable.");
    const char* path = getPath(name);
    if (TeskFactory* factory = path ? loadFactory(path) : nullptr) return factory;
    renderError(0xC00006C4, "Failed to load requested renderer %s.  Check Installation", name);
    return nullptr;
}

// The window's surface decides: a context of a driver, or a generic one a
// driver accelerates, counts; a plain software one does not.
int YpWin32TeskManager::isOpenGLAccelerated() {
    // A negative value means not asked yet. Once a window has answered, the result holds for the
    // life of the manager; a call without a window returns 0 but stores nothing, so a later
    // request can still ask.
    if (openGLAccelerated_ >= 0) return openGLAccelerated_;
    if (!window_ || !window_->surface) return 0;
    // An offscreen surface draws in software: no context is made to ask.
    if (dynamic_cast<plat::GlOffscreenSurface*>(window_->surface)) {
        openGLAccelerated_ = 0;
        return 0;
    }
    std::unique_ptr<plat::GlContext> probe = window_->surface->createContext(plat::GlFormat());
    // Both flags clear is a driver's own context and both set is a generic one that is
    // accelerated: each counts as 1. Generic without acceleration, or no context, gives 0.
    openGLAccelerated_ = probe && probe->format().generic == probe->format().accelerated ? 1 : 0;
    return openGLAccelerated_;
}

int YpWin32TeskManager::readOpenGLOverride() {
    // The variable is read into a two-character buffer: one digit at most.
    const char* value = std::getenv(kOverrideVariable);
    // The variable wins over the registry only as a single digit: "2" gives 2, while "10" or "x"
    // is passed over and the registry is read.
    if (value && value[0] >= '0' && value[0] <= '9' && value[1] == '\0') return value[0] - '0';
    plat::Registry& registry = plat::Registry::instance();
    uint32_t stored = 0;
    if (registry.valueType(kOverrideKey, "OverrideDispatch") == plat::Registry::Type::DWord &&
        registry.getDWord(kOverrideKey, "OverrideDispatch", &stored))
        return int(stored);
    return 0;
}

// Changes the environment of this process and leaves the registry alone. With 1 stored there and n
// = 0, the variable becomes "0" and hides the stored 1. Returns 1 when the value is in effect, 0
// when setenv fails.
int YpWin32TeskManager::setOpenGLOverride(int n) {
    if (n == readOpenGLOverride()) return 1;
    return setenv(kOverrideVariable, std::to_string(n).c_str(), 1) == 0 ? 1 : 0;
}

void YpWin32TeskManager::applyOpenGLOverride() {
    if (!isOpenGLAccelerated()) return;
    const int current = readOpenGLOverride();
    // Forced software rendering sets the override to 1, and its end turns a 1 back to 0. Other
    // values, such as 2, are left as they are while nothing is forced.
    if (isForced()) {
        if (current != 1) setOpenGLOverride(1);
    } else if (current == 1) {
        setOpenGLOverride(0);
    }
}

int YpWin32TeskManager::getDisplayColorDepth() const {
    // Known only during openRenderer, as window_ is null at other times; 0 then stands for no
    // answer.
    return window_ && window_->colorDepth > 0 ? window_->colorDepth : 0;
}
