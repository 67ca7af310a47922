#pragma once
// One TrueType face found for a Windows face name, with unhinted glyph
// outlines scaled to a 128-unit cell height and 1-bit glyph bitmaps: the
// Linux stand-in for GDI fonts, used by the toolkit's font interface and the
// player's font library.
//
// Face names go through fontconfig: "Times New Roman", "Arial" and "Courier
// New" become Liberation Serif, Sans and Mono; a trailing " Bold", " Italic"
// or " Bold Italic" asks for that style; other names are matched by
// fontconfig with DejaVu Sans as the last resort. Only faces with TrueType
// (quadratic) outlines are taken. A face may be used from one thread at a
// time; different faces may be used from different threads.

#include <platformfonts/FlattenContour.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// A glyph's outline in cell units (cell height 128), origin at the reference
// point on the baseline, y up. Contours are closed implicitly.
struct GlyphOutline {
    std::vector<std::vector<ContourNode>> contours;
    float advanceX = 0;  // whole cell units, as GDI's cell increment
    float advanceY = 0;
};

// A glyph rendered 1-bit in the layout glBitmap takes: rows bottom first,
// each (width + 7) / 8 bytes, leftmost pixel in the most significant bit.
// A glyph without ink has width and height 0 and no bits but its advance.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    float xOrigin = 0;  // pixels from the bitmap's lower left corner to the reference point
    float yOrigin = 0;
    float xMove = 0;  // advance in pixels
    float yMove = 0;
    std::vector<unsigned char> bits;
};

class FontFace {
public:
    // The cell height every outline is scaled to.
    static constexpr float kCellHeight = 128.0f;
    // Largest pixel size a bitmap is rendered at.
    static constexpr float kMaxPixelSize = 2048.0f;

    // The face that stands for `name`. `language` is a fontconfig language
    // ("ja", "ru", ...) the face should cover, or empty. Null, with `error`
    // set, when no TrueType face can be found or opened. With `namedOnly`
    // only a face of the family the name asks for is taken (the Windows
    // names count as their stand-ins), never a substitute.
    static std::unique_ptr<FontFace> open(const std::string& name, const std::string& language,
                                          std::string* error = nullptr, bool namedOnly = false);
    // The face at `index` in the font file `path`; refuses a face that is not
    // TrueType.
    static std::unique_ptr<FontFace> openFile(const std::string& path, int index,
                                              std::string* error = nullptr);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& familyName() const;
    const std::string& styleName() const;
    const std::string& filePath() const;

    // Ascent above and descent below the baseline in cell units; they add up
    // to the cell height. From the face's Windows metrics when it has them.
    float ascent() const;
    float descent() const;

    // The em square's height in cell units (at most the cell height).
    float emHeight() const;

    // The face's glyph for a Unicode value; 0 (the missing glyph) when none.
    unsigned glyphIndex(char32_t code) const;
    // The unhinted outline of glyph `glyph` (0 is the missing glyph).
    bool outline(unsigned glyph, GlyphOutline* out, std::string* error = nullptr) const;
    // The advance width of glyph `glyph` in cell units, unrounded; false for
    // a glyph out of range.
    bool advanceWidth(unsigned glyph, float* out, std::string* error = nullptr) const;
    // The pair kerning of glyph `left` followed by glyph `right` from the
    // face's kerning table, in cell units; 0 when the face defines none.
    float kerning(unsigned left, unsigned right) const;
    // Glyph `glyph` rendered with `pixelSize` as cell height (0 < size <=
    // kMaxPixelSize).
    bool bitmap(unsigned glyph, float pixelSize, GlyphBitmap* out,
                std::string* error = nullptr) const;

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
