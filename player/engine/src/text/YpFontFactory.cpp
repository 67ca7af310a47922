/*
 * Opens font faces and hands out metrics in percent and glyph outlines in font-size units, with
 * its state behind one mutex. A caller takes lock() first and passes the Lock to the other calls,
 * where check() verifies it. The calls also meet in a current context: createFont writes the
 * language's code page and narrow flag into it and getOutline reads the flag back, so the right
 * context has to be current before either call. Contexts and fonts are raw pointers that the
 * caller gives back through destroyContext and deleteFont.
 */
#include <playercore/YpFontFactory.h>

#include <platformfonts/FlattenContour.h>
#include <platformfonts/FontFace.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// Sole owner of an opened face, so deleteFont releases the face together with the handle.
class YpFontHandle {
public:
    explicit YpFontHandle(std::unique_ptr<plat::FontFace> opened) : face(std::move(opened)) {}
    std::unique_ptr<plat::FontFace> face;
};

namespace {

// What a language code selects: the language the face should cover, the
// code page, and the narrow-glyph flag (set, left alone, or cleared).
enum NarrowRule { kSetNarrow, kKeepNarrow, kClearNarrow };
struct Language {
    const char code[3];
    const char* fontLanguage;
    int codePage;
    NarrowRule narrow;
};
constexpr Language kLanguages[] = {
    {"EN", "", 1252, kSetNarrow},    {"JA", "ja", 932, kKeepNarrow},
    {"RU", "ru", 1251, kKeepNarrow}, {"TR", "tr", 1254, kKeepNarrow},
    {"EL", "el", 1253, kSetNarrow},  {"KO", "ko", 949, kKeepNarrow},
    {"LV", "lv", 1257, kKeepNarrow}, {"LT", "lt", 1257, kKeepNarrow},
    {"TH", "th", 874, kKeepNarrow},  {"IW", "he", 1255, kSetNarrow},
    {"AR", "ar", 1256, kKeepNarrow}, {"ZH", "zh-tw", 950, kKeepNarrow},
    {"L1", "", 1252, kSetNarrow},    {"L2", "pl", 1250, kSetNarrow},
    {"SX", "", 1252, kSetNarrow},    {"XX", "", 1252, kClearNarrow},
};
constexpr Language kOtherLanguage = {"", "", 1252, kSetNarrow};

// Shorter than two characters counts as English.
const Language& languageOf(const char* language) {
    // The third element stays 0 so that strcmp finds an end. Case and whatever follows the second
    // character are ignored: "ja-JP" gives JA with code page 932, while "fr" is not in the table
    // and falls to kOtherLanguage with 1252.
    char code[3] = {'E', 'N', 0};
    if (language && language[0] && language[1]) {
        code[0] = char(std::toupper(static_cast<unsigned char>(language[0])));
        code[1] = char(std::toupper(static_cast<unsigned char>(language[1])));
    }
    for (const Language& l : kLanguages)
        if (std::strcmp(l.code, code) == 0) return l;
    return kOtherLanguage;
}

// The glyph to draw for a code: by its full value; '-' in place of a
// missing one when the context asks for it (0 then means none at all).
bool chooseGlyph(const plat::FontFace& face, const YpFontContext& context, uint16_t code,
                 unsigned* glyph) {
    *glyph = face.glyphIndex(char32_t(code));
    // With the flag off, a missing glyph still counts as a success and glyph 0 goes on to the
    // outline call. Only with the flag on can a missing code end in false.
    if (*glyph != 0 || !context.narrowGlyphCalls) return true;
    *glyph = face.glyphIndex(U'-');
    return *glyph != 0;
}

// Contours flattened and scaled from cell units to font-size units.
void convertContours(const plat::GlyphOutline& glyph, YpFontOutline* out) {
    const float k = 1.0f / YpFontFactory::kCellHeight;
    for (const auto& nodes : glyph.contours) {
        std::vector<plat::FontPoint> points = plat::flFlattenContour(nodes);
        // A contour that flattens to nothing is dropped, so the result holds no empty point lists.
        if (points.empty()) continue;
        std::vector<float> contour;
        contour.reserve(points.size() * 2);
        for (const plat::FontPoint& p : points) {
            contour.push_back(p.x * k);
            contour.push_back(p.y * k);
        }
        out->contours.push_back(std::move(contour));
    }
}

}  // namespace

YpFontFactory::YpFontFactory() = default;
YpFontFactory::~YpFontFactory() = default;

YpFontFactory::Lock YpFontFactory::lock() { return Lock(mutex_); }

void YpFontFactory::check(const Lock& held) const {
    // A call without the factory's lock is a programming error.
    if (held.mutex() != &mutex_ || !held.owns_lock()) std::abort();
}

YpFontContext* YpFontFactory::createContext(const Lock& held) {
    check(held);
    return new YpFontContext;
}

void YpFontFactory::destroyContext(const Lock& held, YpFontContext* context) {
    check(held);
    if (!context) return;
    // Cleared before the delete so that no later call reads a dead context.
    if (currentContext_ == context) currentContext_ = nullptr;
    delete context;
}

YpFontHandle* YpFontFactory::createFont(const Lock& held, const char* faceName,
                                        const char* language) {
    check(held);
    if (!faceName) return nullptr;
    const Language& lang = languageOf(language);
    // Applied before the face is opened, so the context changes even when the result is null. When
    // one context serves several createFont calls, the last code page stands, and kKeepNarrow
    // leaves the flag as an earlier call set it.
    if (currentContext_) {
        currentContext_->codePage = lang.codePage;
        if (lang.narrow == kSetNarrow) currentContext_->narrowGlyphCalls = true;
        if (lang.narrow == kClearNarrow) currentContext_->narrowGlyphCalls = false;
    }
    std::string name(faceName);
    if (name.size() > kMaxFaceName) name.resize(kMaxFaceName);
    auto face = plat::FontFace::open(name, lang.fontLanguage, nullptr, true);
    return face ? new YpFontHandle(std::move(face)) : nullptr;
}

void YpFontFactory::deleteFont(const Lock& held, YpFontHandle* font) {
    check(held);
    if (!font) return;
    if (currentFont_ == font) currentFont_ = nullptr;
    delete font;
}

std::optional<YpFontMetrics> YpFontFactory::getFontMetrics(const Lock& held, YpFontHandle* font) {
    check(held);
    if (!font) return std::nullopt;
    // Whole cell units, as the device's text metrics give them.
    const int ascent = int(std::lround(font->face->ascent()));
    const int descent = int(std::lround(font->face->descent()));
    const int height = ascent + descent;
    if (height <= 0) return std::nullopt;
    // Integer division drops the fraction, so the two may add up to 99: ascent 905 and descent 212
    // make a height of 1117 and give 81 and 18.
    return YpFontMetrics{ascent * 100 / height, descent * 100 / height};
}

// Works from the font passed in and the current context; currentFont_ plays no part. Null stands
// for a missing font or context, for no glyph to show, and for a face that gives no outline.
std::unique_ptr<YpFontOutline> YpFontFactory::getOutline(const Lock& held, YpFontHandle* font,
                                                         uint16_t code) {
    check(held);
    if (!font || !currentContext_) return nullptr;
    unsigned glyph = 0;
    if (!chooseGlyph(*font->face, *currentContext_, code, &glyph)) return nullptr;
    plat::GlyphOutline native;
    if (!font->face->outline(glyph, &native)) return nullptr;
    auto out = std::make_unique<YpFontOutline>();
    out->advanceX = native.advanceX / kCellHeight;
    out->advanceY = native.advanceY / kCellHeight;
    convertContours(native, out.get());
    return out;
}

bool YpFontFactory::makeCurrentFont(const Lock& held, YpFontHandle* font) {
    check(held);
    if (!currentContext_ || !font) return false;
    currentFont_ = font;
    return true;
}

// Null is accepted and leaves no context current; after that getOutline returns null and
// createFont skips the language settings.
bool YpFontFactory::makeCurrentContext(const Lock& held, YpFontContext* context) {
    check(held);
    currentContext_ = context;
    return true;
}

YpFontContext* YpFontFactory::getCurrentContext(const Lock& held) const {
    check(held);
    return currentContext_;
}

YpFontHandle* YpFontFactory::getCurrentFont(const Lock& held) const {
    check(held);
    return currentFont_;
}

YpFontFactory& ypGetFontFactory() {
    // Built on the first call, and only once even when several threads arrive together.
    static YpFontFactory factory;
    return factory;
}
