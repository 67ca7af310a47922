#pragma once
// What the font interface's opaque handles hold.

#include <platformfonts/FontFace.h>

#include <cstdint>
#include <memory>
#include <string>

struct WinFLContext {
    void* window = nullptr;  // kept, never used: there are no device contexts
    int32_t values[3] = {};
    float scales[2] = {};
    // Set by each flCreateFont from its language code; govern every lookup.
    int32_t ansi = 0;
    int32_t codePage = 0;
};

struct WinFLFont {
    std::unique_ptr<plat::FontFace> face;
    float pixelSize = 0;   // first float of the scale argument
    int32_t charSet = 0;   // GDI character set of the language code
    std::string language;  // fontconfig language preference, empty for none
};
