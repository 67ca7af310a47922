/*
 * Serves the font interface's contexts, fonts, outlines, metrics and bitmaps from plat::FontFace.
 * A context has to be made current first, since creating a font and asking for glyph data both
 * fail without one. flCreateFont writes the language's code page and mode into the current
 * context, not into the font, so the latest language applied there governs lookups for all fonts
 * used with it. A glyph call checks font and context, chooses a glyph, asks the face for it and
 * copies the answer into a heap record, which the caller returns through the matching free
 * function.
 */
#include <scenecore/WinFL.h>

#include <platformfonts/CodePage.h>
#include <platformfonts/FlattenContour.h>
#include <platformfonts/FontLog.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "WinFLTypes.h"

namespace {

// Process-wide, as the interface has always been: callers run on the thread
// that traverses the scene.
WinFLContext* currentContext = nullptr;
// Kept only to be handed back by flGetCurrentFont; the glyph calls work on the font they are
// passed.
WinFLFont* currentFont = nullptr;

// The log carries the reason; the caller itself sees only a null result.
void reportMisuse(const char* function, const char* problem) {
    plat::writeFontLog(std::string("WinFL: ") + function + ": " + problem + "\n");
}

// A row of the language table: the character set and code page a language
// code stands for, what it does to the context's ANSI mode, and the
// fontconfig language the face should cover.
struct LanguageRow {
    const char* code;
    int32_t charSet;
    int32_t codePage;
    enum { Unchanged, Set, Cleared } ansi;
    const char* fontLanguage;
};

// Unchanged rows keep whatever mode the context already had: "JA" after "EL" still looks up in
// ANSI mode, while "JA" on a new context is wide. "XX" is the one row that switches the mode off.
const LanguageRow kLanguages[] = {
    {"JA", 128, 932, LanguageRow::Unchanged, "ja"},
    {"RU", 204, 1251, LanguageRow::Unchanged, "ru"},
    {"TR", 162, 1254, LanguageRow::Unchanged, "tr"},
    {"EL", 161, 1253, LanguageRow::Set, "el"},
    {"KO", 130, 949, LanguageRow::Unchanged, "ko"},
    {"LV", 186, 1257, LanguageRow::Unchanged, "lv"},
    {"LT", 186, 1257, LanguageRow::Unchanged, "lt"},
    {"TH", 222, 874, LanguageRow::Unchanged, "th"},
    {"IW", 177, 1255, LanguageRow::Set, "he"},
    {"AR", 178, 1256, LanguageRow::Unchanged, "ar"},
    {"ZH", 136, 950, LanguageRow::Unchanged, "zh-tw"},
    {"L1", 0, 1252, LanguageRow::Set, ""},
    {"L2", 238, 1250, LanguageRow::Set, "pl"},
    {"XX", 0, 1252, LanguageRow::Cleared, ""},
};
const LanguageRow kOtherLanguage = {"", 0, 1252, LanguageRow::Set, ""};

// Codes shorter than two characters, and unknown ones, mean Western ANSI;
// only the first two characters count, in any case.
const LanguageRow& languageRow(const char* language) {
    if (!language || std::strlen(language) < 2) return kOtherLanguage;
    // "japanese" and "ja" both become "JA". The casts matter because toupper is undefined for
    // negative char values.
    char code[3] = {static_cast<char>(std::toupper(static_cast<unsigned char>(language[0]))),
                    static_cast<char>(std::toupper(static_cast<unsigned char>(language[1]))), 0};
    for (const LanguageRow& row : kLanguages)
        if (std::strcmp(row.code, code) == 0) return row;
    return kOtherLanguage;
}

// The code page is replaced each time, the mode only when the row asks for it.
void applyLanguage(WinFLContext* context, const LanguageRow& row) {
    context->codePage = row.codePage;
    if (row.ansi == LanguageRow::Set) context->ansi = 1;
    if (row.ansi == LanguageRow::Cleared) context->ansi = 0;
}

// The face's glyph for `code` under the context's mode. In ANSI mode codes
// 0-255 are bytes of the context's code page and a failed lookup falls back
// to '-'; larger codes are Unicode values in either mode. False when not even
// the fallback exists; glyph 0 (the face's missing glyph) is a valid answer
// in wide mode.
bool chooseGlyph(const WinFLContext& context, const WinFLFont& font, uint32_t code,
                 unsigned* glyph) {
    bool ansi = context.ansi != 0;
    char32_t unicode = code;
    // Only bytes in ANSI mode are decoded; the tests before the call let other codes through as
    // they are. With code page 1253, byte 0xE1 is looked up as U+03B1.
    bool decoded =
        !ansi || code > 0xFF ||
        plat::decodeCodePageByte(context.codePage, static_cast<unsigned char>(code), &unicode);
    *glyph = decoded ? font.face->glyphIndex(unicode) : 0;
    if (*glyph == 0 && ansi) *glyph = font.face->glyphIndex(U'-');
    // In ANSI mode a glyph still 0 here means that '-' is absent too.
    return *glyph != 0 || !ansi;
}

// The shared first steps of the glyph calls: a font and a current context.
const WinFLContext* contextForGlyphs(const char* function, WinFLFont* font) {
    // The font is tested first, so when both are absent only the font is logged. A null return
    // means the caller must stop, whichever was missing.
    if (!font) {
        reportMisuse(function, "no font");
        return nullptr;
    }
    if (!currentContext) reportMisuse(function, "no current context");
    return currentContext;
}

// Flattens every contour and moves the points from the 128-unit cell to 1.0.
WinFLOutline* makeOutlineRecord(const plat::GlyphOutline& glyph) {
    // The record counts contours and points in int16_t. All sizes are checked before the record is
    // allocated, so a refusal at 32768 points has nothing to free.
    constexpr size_t kLimit = std::numeric_limits<int16_t>::max();
    std::vector<std::vector<plat::FontPoint>> contours;
    for (const auto& nodes : glyph.contours) {
        contours.push_back(plat::flFlattenContour(nodes));
        if (contours.back().size() > kLimit) return nullptr;
    }
    if (contours.size() > kLimit) return nullptr;

    auto* outline = new WinFLOutline{};
    outline->contourCount = static_cast<int16_t>(contours.size());
    // Advances are scaled like the points, so 64 units of the 128-unit cell become 0.5.
    outline->xAdvance = glyph.advanceX / plat::FontFace::kCellHeight;
    outline->yAdvance = glyph.advanceY / plat::FontFace::kCellHeight;
    // A glyph without contours, such as a space, still yields a record with its advances;
    // flFreeOutline accepts the missing arrays.
    if (contours.empty()) return outline;
    outline->pointCounts = new int16_t[contours.size()];
    outline->contours = new SbVec2f*[contours.size()];
    for (size_t c = 0; c < contours.size(); ++c) {
        const auto& points = contours[c];
        outline->pointCounts[c] = static_cast<int16_t>(points.size());
        outline->contours[c] = new SbVec2f[points.size()];
        for (size_t i = 0; i < points.size(); ++i)
            outline->contours[c][i].setValue(points[i].x / plat::FontFace::kCellHeight,
                                             points[i].y / plat::FontFace::kCellHeight);
    }
    return outline;
}

WinFLBitmap* makeBitmapRecord(const plat::GlyphBitmap& glyph) {
    auto* bitmap = new WinFLBitmap{};
    bitmap->width = glyph.width;
    bitmap->height = glyph.height;
    bitmap->xOrigin = glyph.xOrigin;
    bitmap->yOrigin = glyph.yOrigin;
    bitmap->xMove = glyph.xMove;
    bitmap->yMove = glyph.yMove;
    // `bits` stays null for a glyph without pixels, while size, origin and move are still filled
    // in.
    if (!glyph.bits.empty()) {
        bitmap->bits = new unsigned char[glyph.bits.size()];
        std::memcpy(bitmap->bits, glyph.bits.data(), glyph.bits.size());
    }
    return bitmap;
}

}  // namespace

extern "C" {

// The new context is not made current, and its mode and code page stay 0 until a font is created
// under it.
WinFLContext* flCreateContext(int32_t value1, int32_t value2, int32_t value3, float value4,
                              float value5, void* window) {
    auto* context = new WinFLContext;
    context->window = window;
    context->values[0] = value1;
    context->values[1] = value2;
    context->values[2] = value3;
    context->scales[0] = value4;
    context->scales[1] = value5;
    return context;
}

void flDestroyContext(WinFLContext* context) {
    if (!context) return;
    // Keeps the global from pointing at freed memory. Fonts are not tied to a context and outlive
    // it.
    if (context == currentContext) currentContext = nullptr;
    delete context;
}

SbBool flMakeCurrentContext(WinFLContext* context) {
    // Null is accepted and leaves no context current; font creation and glyph calls then fail
    // until another is set.
    currentContext = context;
    return TRUE;
}

WinFLContext* flGetCurrentContext(void) { return currentContext; }

WinFLFont* flCreateFont(const char* faceName, const float* scale, int32_t, int32_t,
                        const char* language) {
    if (!currentContext) {
        reportMisuse("flCreateFont", "no current context");
        return nullptr;
    }
    if (!faceName) {
        reportMisuse("flCreateFont", "no face name");
        return nullptr;
    }
    const LanguageRow& row = languageRow(language);
    // Applied before the face is opened, so the context keeps the new language even when opening
    // fails.
    applyLanguage(currentContext, row);
    std::string error;
    auto face = plat::FontFace::open(faceName, row.fontLanguage, &error);
    if (!face) {
        reportMisuse("flCreateFont", error.c_str());
        return nullptr;
    }
    auto* font = new WinFLFont;
    font->face = std::move(face);
    // Only the first float of `scale` is read; without a scale the size is 0. The size matters to
    // bitmaps alone, as outlines are scaled to the cell.
    font->pixelSize = scale ? scale[0] : 0;
    font->charSet = row.charSet;
    font->language = row.fontLanguage;
    return font;
}

// FALSE only for null. A current font is first dropped as current, so flGetCurrentFont cannot
// return a deleted one.
SbBool flDestroyFont(WinFLFont* font) {
    if (!font) return FALSE;
    if (font == currentFont) currentFont = nullptr;
    delete font;
    return TRUE;
}

SbBool flMakeCurrentFont(WinFLFont* font) {
    // Unlike a context, a font cannot be unset by passing null: the call fails and the earlier
    // font stays current.
    if (!currentContext || !font) return FALSE;
    currentFont = font;
    return TRUE;
}

WinFLFont* flGetCurrentFont(void) { return currentFont; }

// Null covers every failure: no font, no context, no glyph, no outline from the face, or one too
// large for the record. Only the first two are logged here.
WinFLOutline* flGetOutline(WinFLFont* font, uint32_t code) {
    const WinFLContext* context = contextForGlyphs("flGetOutline", font);
    unsigned glyph = 0;
    if (!context || !chooseGlyph(*context, *font, code, &glyph)) return nullptr;
    plat::GlyphOutline outline;
    if (!font->face->outline(glyph, &outline)) return nullptr;
    return makeOutlineRecord(outline);
}

void flFreeOutline(WinFLOutline* outline) {
    if (!outline) return;
    // The contours are separate arrays, so they are released before the array that points to them.
    for (int c = 0; c < outline->contourCount && outline->contours; ++c)
        delete[] outline->contours[c];
    delete[] outline->contours;
    delete[] outline->pointCounts;
    delete outline;
}

WinFLFontInfo* flGetFontInfo(WinFLFont* font) {
    // The context's values are not used here, but one must still be current.
    if (!contextForGlyphs("flGetFontInfo", font)) return nullptr;
    // GDI's text metrics are whole units of the 128-unit cell.
    int32_t ascent = static_cast<int32_t>(std::lround(font->face->ascent()));
    int32_t descent = static_cast<int32_t>(std::lround(font->face->descent()));
    int32_t height = ascent + descent;
    auto* info = new WinFLFontInfo{};
    if (height > 0) {
        // Percentages of the height, with fractions cut: ascent 98 and descent 30 give 76 and 23,
        // so the two need not add up to 100. Without a positive height both stay 0, which avoids
        // the division.
        info->ascent = ascent * 100 / height;
        info->descent = descent * 100 / height;
    }
    return info;
}

void flFreeFontInfo(WinFLFontInfo* info) { delete info; }

// Renders at the size fixed when the font was created; another size needs another font.
WinFLBitmap* flGetBitmap(WinFLFont* font, uint32_t code) {
    const WinFLContext* context = contextForGlyphs("flGetBitmap", font);
    unsigned glyph = 0;
    if (!context || !chooseGlyph(*context, *font, code, &glyph)) return nullptr;
    plat::GlyphBitmap bitmap;
    if (!font->face->bitmap(glyph, font->pixelSize, &bitmap)) return nullptr;
    return makeBitmapRecord(bitmap);
}

void flFreeBitmap(WinFLBitmap* bitmap) {
    if (!bitmap) return;
    delete[] bitmap->bits;
    delete bitmap;
}

}  // extern "C"
