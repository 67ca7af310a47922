/*
 * Answers version queries from two constants: with 1.15 here, 1.0 to 1.15 pass and 1.16 or 2.0
 * fail.
 */
#include <portbasic/KqrVersion.h>

namespace {
constexpr int kMajor = 1;
constexpr int kMinor = 15;
}  // namespace

int KqrCheckVersion(int major, int minor) {
    return major == kMajor && minor >= 0 && minor <= kMinor;
}

void KqrGetVersion(int* major, int* minor) {
    if (major) *major = kMajor;
    if (minor) *minor = kMinor;
}
