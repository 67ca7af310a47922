// The font interface's functions that do nothing but say so.

#include <scenecore/WinFL.h>

#include <platformfonts/FontLog.h>

#include <cstdio>
#include <string>

namespace {

// Logs on every call, not just the first, so a caller that loops over one of these fills the log.
void unimplemented(const char* name) {
    plat::writeFontLog(std::string("WinFL: Unimplemented function: ") + name + "()\n");
}

}  // namespace

extern "C" {

void flAAColor(uint32_t) { unimplemented("flAAColor"); }
void flAACpack(uint32_t) { unimplemented("flAACpack"); }
void flCpack(uint32_t) { unimplemented("flCpack"); }
void flDrawCharacters(const char*) { unimplemented("flDrawCharacters"); }
void flDrawNCharacters(const char*, int32_t) { unimplemented("flDrawNCharacters"); }
// The callback is never called, so a caller collecting names ends up with none.
void flEnumerateFonts(void (*)(const char*)) { unimplemented("flEnumerateFonts"); }
void flEnumerateSizes(const char*, void (*)(float)) { unimplemented("flEnumerateSizes"); }
// Releases nothing, which fits the calls that would supply such memory: they return null.
void flFreeScalableBitmap(void*) { unimplemented("flFreeScalableBitmap"); }
void flFreeFontNames(char**) { unimplemented("flFreeFontNames"); }
void flFreeFontSizes(float*) { unimplemented("flFreeFontSizes"); }
// The box is left unwritten and no result says so; callers must not read it afterwards.
void flGetFontBBox(WinFLFont*, float*) { unimplemented("flGetFontBBox"); }

// Formats its own line so that the log shows the arguments. Even the largest float, 39 digits
// before the point, fits in the buffer.
void flSetHint(int32_t hint, float value) {
    char line[160];
    std::snprintf(line, sizeof line, "WinFL: Unimplemented function: flSetHint(%d, %f)\n", hint,
                  static_cast<double>(value));
    plat::writeFontLog(line);
}

// FALSE tells the caller that the output array was not filled.
SbBool flGetOutlineBBox(WinFLFont*, uint32_t, float*) {
    unimplemented("flGetOutlineBBox");
    return FALSE;
}

SbBool flGetStringWidth(WinFLFont*, const char*, float*) {
    unimplemented("flGetStringWidth");
    return FALSE;
}

SbBool flGetStringWidthN(WinFLFont*, const char*, int32_t, float*) {
    unimplemented("flGetStringWidthN");
    return FALSE;
}

SbBool flUniGetOutlineBBox(WinFLFont*, uint32_t, float*) {
    unimplemented("flUniGetOutlineBBox");
    return FALSE;
}

void* flGetScalableBitmap(WinFLFont*, uint32_t) {
    unimplemented("flGetScalableBitmap");
    return nullptr;
}

// The count is not set to 0, so callers must test the pointer before reading it.
char** flListFonts(int32_t*) {
    unimplemented("flListFonts");
    return nullptr;
}

float* flListSizes(const char*, int32_t*) {
    unimplemented("flListSizes");
    return nullptr;
}

WinFLFont* flScaleRotateFont(const char*, const float*) {
    unimplemented("flScaleRotateFont");
    return nullptr;
}

void* flUniGetBitmap(WinFLFont*, uint32_t) {
    unimplemented("flUniGetBitmap");
    return nullptr;
}

// flGetOutline does work, and takes codes above 0xFF as Unicode values.
WinFLOutline* flUniGetOutline(WinFLFont*, uint32_t) {
    unimplemented("flUniGetOutline");
    return nullptr;
}

void* flUniGetScalableBitmap(WinFLFont*, uint32_t) {
    unimplemented("flUniGetScalableBitmap");
    return nullptr;
}

}  // extern "C"
