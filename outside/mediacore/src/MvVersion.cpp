/*
 * Reports the media core's own version and the system versions that programs ask for. The latter
 * are fixed values unless an override, kept in one process-wide set of atomics, is switched on.
 */
#include <mediacore/MvVersion.h>

#include <atomic>

namespace {
constexpr int kMajor = 1;
constexpr int kMinor = 6;

struct Override {
    std::atomic<bool> on{false};
    std::atomic<uint32_t> directX{0}, windows{0}, activeMovie{0};
};
Override& systemOverride() {
    static Override value;
    return value;
}
}  // namespace

int MvCheckVersion(int major, int minor) {
    // Accepts 1.0 to 1.6; a caller that needs a higher minor version is refused.
    return major == kMajor && minor >= 0 && minor <= kMinor;
}

void MvGetVersion(int* major, int* minor) {
    if (major) *major = kMajor;
    if (minor) *minor = kMinor;
}

void GetDXAndWin32Version(uint32_t* directXVersion, uint32_t* windowsVersion,
                          uint32_t* activeMovie) {
    const Override& o = systemOverride();
    const bool on = o.on;
    if (directXVersion) *directXVersion = on ? o.directX.load() : kMvMediaLayerVersion;
    if (windowsVersion) *windowsVersion = on ? o.windows.load() : kMvWindowsVersion;
    if (activeMovie) *activeMovie = on ? o.activeMovie.load() : 0;
}

void MvOverrideSystemVersions(int enable, uint32_t directXVersion, uint32_t windowsVersion,
                              uint32_t activeMovie) {
    Override& o = systemOverride();
    o.directX = directXVersion;
    o.windows = windowsVersion;
    o.activeMovie = activeMovie;
    // Written last, so a reader that sees it on also sees the three values stored before it.
    o.on = enable != 0;
}
