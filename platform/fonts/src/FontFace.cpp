/*
 * Loads TrueType faces through FreeType and answers metrics, outlines and mono bitmaps for their
 * glyphs. open asks matchFaces for candidates and takes the first that openFile accepts; openFile
 * checks the face and fixes the scale at which the cell height becomes kCellHeight. Widths,
 * kerning and outlines are read unscaled and multiplied by that scale, while bitmap sets a pixel
 * size on the face and renders. advanceWidth, outline and bitmap load into the face's one glyph
 * slot, so each overwrites what the last one loaded, and they write their output only on success.
 */
#include <platformfonts/FontFace.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <cmath>
#include <cstring>

#include "FaceMatch.h"

namespace plat {

struct FontFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string family;
    std::string style;
    std::string path;
    // Set when only the symbol map could be selected; glyphIndex then tries a second code.
    bool symbolMap = false;
    float cellUnits = 0;  // font units of the cell height
    float scale = 0;      // cell units per font unit
    float ascent = 0;
    float descent = 0;

    ~Impl() {
        // The face goes first: FT_Done_FreeType also frees the faces of its library, so the other
        // order would free this one twice. Null handles are skipped, which lets openFile give up
        // at any step.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

std::string freetypeError(const char* what, FT_Error code) {
    return std::string(what) + " (FreeType error " + std::to_string(code) + ")";
}

// Only faces with quadratic outlines behave as GDI's TrueType-only fonts.
bool hasTrueTypeOutlines(FT_Face face) {
    if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face)) return false;
    FT_ULong length = 0;
    // With no buffer and a length of 0, FreeType only reports the table's size. Fonts with CFF
    // outlines have no glyf table and are refused here.
    return FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &length) == 0 && length > 0;
}

// GDI's cell height is the Windows ascent plus descent of the OS/2 table;
// faces without them fall back to the horizontal header's values. In font
// units.
void measureCell(FT_Face face, float* above, float* below) {
    *above = face->ascender;
    *below = -face->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        *above = os2->usWinAscent;
        *below = os2->usWinDescent;
    }
    // Keeps the cell height above zero, since openFile divides by it.
    if (*above + *below <= 0) {
        *above = face->units_per_EM;
        *below = 0;
    }
}

// Unicode, else the symbol map of symbol faces.
bool selectCharmap(FT_Face face, bool* symbolMap) {
    *symbolMap = false;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) return true;
    *symbolMap = FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
    return *symbolMap;
}

// Collects FT_Outline_Decompose's segments as contour nodes in cell units.
struct OutlineBuilder {
    float scale;
    std::vector<std::vector<ContourNode>>* contours;
    std::vector<ContourNode> current;

    FontPoint point(const FT_Vector* v) const {
        return {static_cast<float>(v->x) * scale, static_cast<float>(v->y) * scale};
    }

    // The decomposer ends every contour back at its start; the closing point
    // is implied, so it is not kept.
    void finishContour() {
        // A square arrives as A, B, C, D, A and is kept as A, B, C, D. If a curve closed the
        // contour, its control point sits on the node before the dropped one, so the curve now
        // leads back to the first node.
        while (current.size() > 1 && current.back().point == current.front().point)
            current.pop_back();
        if (!current.empty()) contours->push_back(std::move(current));
        current.clear();
    }

    // The start of a contour also completes the previous one; on the first call `current` is empty
    // and nothing is stored.
    static int moveTo(const FT_Vector* to, void* user) {
        auto* self = static_cast<OutlineBuilder*>(user);
        self->finishContour();
        self->current.push_back({self->point(to), {}, false});
        return 0;
    }
    static int lineTo(const FT_Vector* to, void* user) {
        auto* self = static_cast<OutlineBuilder*>(user);
        // A nonzero answer stops FT_Outline_Decompose, and outline then reports a bad outline.
        if (self->current.empty()) return 1;
        self->current.push_back({self->point(to), {}, false});
        return 0;
    }
    static int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* self = static_cast<OutlineBuilder*>(user);
        if (self->current.empty()) return 1;
        // The curve belongs to the node it leaves from, so the node already stored gets the
        // control point and the end point becomes a new plain node.
        self->current.back().curveStart = true;
        self->current.back().control = self->point(control);
        self->current.push_back({self->point(to), {}, false});
        return 0;
    }
    // TrueType has no cubic segments.
    static int cubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) { return 1; }
};

// Copies FreeType's top-down mono rows into glBitmap's bottom-up layout.
void copyMonoRows(const FT_Bitmap& source, GlyphBitmap* out) {
    size_t rowBytes = (source.width + 7) / 8;
    out->bits.assign(rowBytes * source.rows, 0);
    for (unsigned row = 0; row < source.rows; ++row) {
        // Steps by the pitch, which may include padding, but copies only the bytes that hold
        // pixels: 9 pixels take 2 bytes. With 10 rows, source row 0 lands in row 9.
        const unsigned char* from = source.buffer + static_cast<size_t>(row) * source.pitch;
        std::memcpy(&out->bits[(source.rows - 1 - row) * rowBytes], from, rowBytes);
    }
}

}  // namespace

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, as std::unique_ptr needs the full type to delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::openFile(const std::string& path, int index,
                                             std::string* error) {
    auto refuse = [&](const std::string& text) {
        fail(error, "FontFace::openFile: " + text);
        return nullptr;
    };
    // FreeType takes a negative index as a query about the file, not as a face to load.
    if (index < 0) return refuse("negative face index");
    auto impl = std::make_unique<Impl>();
    if (FT_Error e = FT_Init_FreeType(&impl->library)) {
        impl->library = nullptr;
        return refuse(freetypeError("cannot start FreeType", e));
    }
    if (FT_Error e = FT_New_Face(impl->library, path.c_str(), index, &impl->face)) {
        impl->face = nullptr;
        return refuse(freetypeError(("cannot open \"" + path + "\"").c_str(), e));
    }
    if (!hasTrueTypeOutlines(impl->face)) return refuse("\"" + path + "\" is not a TrueType face");
    if (!selectCharmap(impl->face, &impl->symbolMap))
        return refuse("\"" + path + "\" has no Unicode map");
    // Has to come before measureCell, whose last resort is the em size: with 0 there, the cell
    // height could be 0 and the scale a division by zero.
    if (impl->face->units_per_EM == 0) return refuse("\"" + path + "\" has no em size");
    float above, below;
    measureCell(impl->face, &above, &below);
    impl->cellUnits = above + below;
    // With 1800 units above and 400 below, the cell is 2200 units and the ascent becomes 1800/2200
    // of kCellHeight; ascent and descent together make up kCellHeight.
    impl->scale = kCellHeight / impl->cellUnits;
    impl->ascent = above * impl->scale;
    impl->descent = below * impl->scale;
    impl->path = path;
    if (impl->face->family_name) impl->family = impl->face->family_name;
    if (impl->face->style_name) impl->style = impl->face->style_name;
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

std::unique_ptr<FontFace> FontFace::open(const std::string& name, const std::string& language,
                                         std::string* error, bool namedOnly) {
    std::vector<FaceFile> files = matchFaces(parseFaceName(name), language, namedOnly);
    // openFile gets no error string here, so the refusal of a single candidate is not reported,
    // only that none was left.
    for (const FaceFile& file : files)
        if (auto face = openFile(file.path, file.index)) return face;
    fail(error, "FontFace::open: no TrueType face for \"" + name + "\"");
    return nullptr;
}

const std::string& FontFace::familyName() const { return impl_->family; }
const std::string& FontFace::styleName() const { return impl_->style; }
const std::string& FontFace::filePath() const { return impl_->path; }
float FontFace::ascent() const { return impl_->ascent; }
float FontFace::descent() const { return impl_->descent; }

float FontFace::emHeight() const {
    return static_cast<float>(impl_->face->units_per_EM) * impl_->scale;
}

bool FontFace::advanceWidth(unsigned glyph, float* out, std::string* error) const {
    if (!out) return fail(error, "FontFace::advanceWidth: no output");
    FT_Face face = impl_->face;
    if (glyph >= static_cast<unsigned>(face->num_glyphs))
        return fail(error,
                    "FontFace::advanceWidth: glyph " + std::to_string(glyph) + " out of range");
    if (FT_Error e = FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE))
        return fail(error, freetypeError("FontFace::advanceWidth: cannot load the glyph", e));
    *out = static_cast<float>(face->glyph->metrics.horiAdvance) * impl_->scale;
    return true;
}

float FontFace::kerning(unsigned left, unsigned right) const {
    FT_Face face = impl_->face;
    const auto count = static_cast<unsigned>(face->num_glyphs);
    // Zero stands for no kerning as well as for a glyph out of range or a failed lookup.
    if (!FT_HAS_KERNING(face) || left >= count || right >= count) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta) != 0) return 0;
    return static_cast<float>(delta.x) * impl_->scale;
}

unsigned FontFace::glyphIndex(char32_t code) const {
    // Glyph 0 means the map has no entry for the code. A symbol face asked for 0x41 tries 0x41,
    // then 0xF041.
    unsigned glyph = FT_Get_Char_Index(impl_->face, code);
    // Symbol faces keep their 8-bit codes in the private area at 0xF000.
    if (glyph == 0 && impl_->symbolMap && code < 0x100)
        glyph = FT_Get_Char_Index(impl_->face, 0xF000 + code);
    return glyph;
}

bool FontFace::outline(unsigned glyph, GlyphOutline* out, std::string* error) const {
    if (!out) return fail(error, "FontFace::outline: no output");
    FT_Face face = impl_->face;
    if (glyph >= static_cast<unsigned>(face->num_glyphs))
        return fail(error, "FontFace::outline: glyph " + std::to_string(glyph) + " out of range");
    if (FT_Error e = FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE))
        return fail(error, freetypeError("FontFace::outline: cannot load the glyph", e));
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return fail(error, "FontFace::outline: the glyph has no outline");

    GlyphOutline result;
    OutlineBuilder builder{impl_->scale, &result.contours, {}};
    FT_Outline_Funcs funcs = {&OutlineBuilder::moveTo,
                              &OutlineBuilder::lineTo,
                              &OutlineBuilder::conicTo,
                              &OutlineBuilder::cubicTo,
                              0,
                              0};
    if (FT_Error e = FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder))
        return fail(error, freetypeError("FontFace::outline: bad outline", e));
    // No callback marks the end of the last contour, so it is stored here.
    builder.finishContour();
    // Unscaled loads give metrics in font units.
    result.advanceX =
        std::round(static_cast<float>(face->glyph->metrics.horiAdvance) * impl_->scale);
    result.advanceY = 0;
    *out = std::move(result);
    return true;
}

bool FontFace::bitmap(unsigned glyph, float pixelSize, GlyphBitmap* out, std::string* error) const {
    if (!out) return fail(error, "FontFace::bitmap: no output");
    // Written as a negated range so that NaN is refused too.
    if (!(pixelSize > 0 && pixelSize <= kMaxPixelSize))
        return fail(error, "FontFace::bitmap: pixel size out of range");
    FT_Face face = impl_->face;
    if (glyph >= static_cast<unsigned>(face->num_glyphs))
        return fail(error, "FontFace::bitmap: glyph " + std::to_string(glyph) + " out of range");
    // pixelSize is the height of the cell, while FreeType wants the em: 22 pixels with a 2048-unit
    // em and a 2200-unit cell give 20.48, or 1311 in 64ths. At 72 dpi a point is a pixel.
    float ppem = pixelSize * face->units_per_EM / impl_->cellUnits;
    FT_F26Dot6 size = std::max<FT_F26Dot6>(1, std::lround(ppem * 64.0f));
    if (FT_Error e = FT_Set_Char_Size(face, 0, size, 72, 72))
        return fail(error, freetypeError("FontFace::bitmap: cannot set the size", e));
    if (FT_Error e = FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP))
        return fail(error, freetypeError("FontFace::bitmap: cannot load the glyph", e));
    FT_GlyphSlot slot = face->glyph;
    GlyphBitmap result;
    result.xMove = static_cast<float>(slot->advance.x) / 64.0f;
    result.yMove = 0;
    // A glyph without contours (a space) has no ink: only its advance counts.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_contours > 0) {
        if (FT_Error e = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO))
            return fail(error, freetypeError("FontFace::bitmap: cannot render the glyph", e));
        const FT_Bitmap& source = slot->bitmap;
        // The signed comparison also turns away a negative pitch, which would mean bottom-up rows;
        // copyMonoRows relies on top-down ones.
        if (source.pixel_mode != FT_PIXEL_MODE_MONO ||
            source.pitch < static_cast<int>((source.width + 7) / 8))
            return fail(error, "FontFace::bitmap: unexpected bitmap layout");
        result.width = static_cast<int>(source.width);
        result.height = static_cast<int>(source.rows);
        result.xOrigin = static_cast<float>(-slot->bitmap_left);
        // A bitmap 12 rows high whose top is 9 above the baseline gives 3, the rows below the
        // baseline.
        result.yOrigin = static_cast<float>(result.height - slot->bitmap_top);
        copyMonoRows(source, &result);
    }
    *out = std::move(result);
    return true;
}

}  // namespace plat
