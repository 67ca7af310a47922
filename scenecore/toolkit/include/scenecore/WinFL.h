#pragma once
// The toolkit's C font interface: font contexts, fonts by Windows face name,
// glyph outlines in units of the font's cell height, glyph bitmaps and font
// metrics, on the platform fonts layer. The 2D and 3D text nodes and the
// VRML97 Text node call it; notices go to the platform font log.

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec2f.h>

#include <cstdint>

// Opaque handles.
struct WinFLContext;
struct WinFLFont;

// One glyph as closed contours; the first point of a contour is not repeated
// at its end. Units: 1.0 is the cell height. Freed with flFreeOutline.
struct WinFLOutline {
    int16_t contourCount;
    int16_t* pointCounts;  // one per contour
    SbVec2f** contours;    // one point array per contour
    float xAdvance;
    float yAdvance;
};

// Ascent and descent in whole percent of the font's height. Freed with
// flFreeFontInfo.
struct WinFLFontInfo {
    int32_t reserved[17];  // always 0
    int32_t ascent;
    int32_t descent;
};

// A glyph in the layout glBitmap takes: rows bottom first, each padded to
// whole bytes, leftmost pixel in the most significant bit. Origins are pixels
// from the lower left corner to the reference point; moves are the advance.
// A glyph without ink is 0 x 0 with null bits. Freed with flFreeBitmap.
struct WinFLBitmap {
    int32_t width;
    int32_t height;
    float xOrigin;
    float yOrigin;
    float xMove;
    float yMove;
    unsigned char* bits;
};

extern "C" {

// The window and the five values are kept but never used. Not made current.
WinFLContext* flCreateContext(int32_t value1, int32_t value2, int32_t value3, float value4,
                              float value5, void* window);
// Clears the current context when it is this one.
void flDestroyContext(WinFLContext* context);
SbBool flMakeCurrentContext(WinFLContext* context);
WinFLContext* flGetCurrentContext(void);

// A font of the current context for a Windows face name ("Arial Bold").
// `scale` points at the pixel size bitmaps are rendered at (only its first
// float is read; may be null when no bitmaps are wanted). The language code
// ("ja", "L2", null, ...) sets the context's code page and ANSI mode, which
// then govern every glyph lookup through that context. Null without a current
// context or when no face can be found.
WinFLFont* flCreateFont(const char* faceName, const float* scale, int32_t value1, int32_t value2,
                        const char* language);
// Clears the current font when it is this one. FALSE for a null font.
SbBool flDestroyFont(WinFLFont* font);
// FALSE without a current context or font; the current font then stays.
SbBool flMakeCurrentFont(WinFLFont* font);
WinFLFont* flGetCurrentFont(void);

// The outline of the character `code`, looked up as the current context
// says: in ANSI mode a code 0-255 is a byte of its code page and a code the
// face lacks gives the hyphen's outline; otherwise codes are Unicode values
// and a missing code gives the face's missing glyph. Null when no glyph can
// be had (or without a current context).
WinFLOutline* flGetOutline(WinFLFont* font, uint32_t code);
void flFreeOutline(WinFLOutline* outline);
// Null without a current context.
WinFLFontInfo* flGetFontInfo(WinFLFont* font);
void flFreeFontInfo(WinFLFontInfo* info);
// The glyph flGetOutline would choose, rendered 1-bit with the font's pixel
// size as cell height. Null without a current context or usable pixel size.
WinFLBitmap* flGetBitmap(WinFLFont* font, uint32_t code);
void flFreeBitmap(WinFLBitmap* bitmap);

// Not provided: each writes "WinFL: Unimplemented function: <name>()" and
// returns nothing, FALSE or null.
void flAAColor(uint32_t color);
void flAACpack(uint32_t packedColor);
void flCpack(uint32_t packedColor);
void flDrawCharacters(const char* text);
void flDrawNCharacters(const char* text, int32_t count);
void flEnumerateFonts(void (*callback)(const char* faceName));
void flEnumerateSizes(const char* faceName, void (*callback)(float size));
void flFreeScalableBitmap(void* bitmap);
void flFreeFontNames(char** names);
void flFreeFontSizes(float* sizes);
void flGetFontBBox(WinFLFont* font, float* box);
void flSetHint(int32_t hint, float value);  // writes its two arguments too
SbBool flGetOutlineBBox(WinFLFont* font, uint32_t code, float* box);
SbBool flGetStringWidth(WinFLFont* font, const char* text, float* width);
SbBool flGetStringWidthN(WinFLFont* font, const char* text, int32_t count, float* width);
SbBool flUniGetOutlineBBox(WinFLFont* font, uint32_t code, float* box);
void* flGetScalableBitmap(WinFLFont* font, uint32_t code);
char** flListFonts(int32_t* count);
float* flListSizes(const char* faceName, int32_t* count);
WinFLFont* flScaleRotateFont(const char* faceName, const float* matrix);
void* flUniGetBitmap(WinFLFont* font, uint32_t code);
WinFLOutline* flUniGetOutline(WinFLFont* font, uint32_t code);
void* flUniGetScalableBitmap(WinFLFont* font, uint32_t code);

}  // extern "C"
