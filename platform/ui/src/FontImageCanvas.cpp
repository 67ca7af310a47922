/*
 * Draws text straight into an Image, pixel by pixel, from one-bit glyph bitmaps. font() opens a
 * face once and returns its place in faces_ as the id; text(), textBox() and textExtent() look the
 * id up through face(), decode the UTF-8 and measure with width(). Both drawing calls end in
 * draw(), which takes a pen position and a baseline, so the work of anchors and box flags is to
 * compute those two. An id whose face failed to open draws nothing and measures as an empty size.
 */
#include <platformui/FontImageCanvas.h>

#include <platformfonts/FontFace.h>

#include <cmath>
#include <string>

namespace plat::ui {

// One opened font at one size. pixels is the cell height asked of the glyph renderer; ascent and
// height are whole pixels for layout, and stay 0 when the face did not open.
struct FontImageCanvas::Face {
    std::unique_ptr<plat::FontFace> face;
    float pixels = 0;
    int ascent = 0, height = 0;
};

namespace {

// UTF-8 to code points; a malformed sequence gives U+FFFD for its first byte.
std::u32string fontCanvasDecode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte tell how many bytes follow; -1 marks a stray continuation
        // byte or an invalid lead. For C3 A9, C3 >> 5 is 6, so one byte follows: code starts as 3
        // and ends as (3 << 6) | 0x29 = 0xE9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t code = extra == 0   ? c
                        : extra == 1 ? (c & 0x1F)
                        : extra == 2 ? (c & 0x0F)
                                     : (c & 7);
        bool ok = extra >= 0 && i + size_t(extra) < text.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + size_t(k) >= text.size()) {
                ok = false;
                break;
            }
            const unsigned char d = static_cast<unsigned char>(text[i + size_t(k)]);
            // A continuation byte must have 10 as its top two bits. The loop condition then ends
            // the sequence at the first one that does not.
            if ((d >> 6) != 2) ok = false;
            code = (code << 6) | (d & 0x3F);
        }
        // Stepping one byte, not the whole claimed length, keeps good text that follows a broken
        // lead: C3 41 gives U+FFFD and then 'A'.
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += code;
        i += size_t(extra) + 1;
    }
    return out;
}

}  // namespace

FontImageCanvas::FontImageCanvas(Image& target) : ImageCanvas(target) {}
FontImageCanvas::~FontImageCanvas() = default;

// Adds an entry even when the face cannot be opened, so the returned id is still a valid index and
// face() turns it into a null pointer later. Asking twice for the same description makes two
// entries.
FontId FontImageCanvas::font(const FontDesc& desc) {
    auto f = std::make_unique<Face>();
    std::string name = desc.face;
    if (desc.bold && desc.italic)
        name += " Bold Italic";
    else if (desc.bold)
        name += " Bold";
    else if (desc.italic)
        name += " Italic";
    f->face = plat::FontFace::open(name, "");
    // A positive height is in points and scales with the DPI: 12 at 96 DPI is 16 pixels. A
    // negative one is already in pixels, so -20 means 20. Zero ends up as 1 through the clamp
    // below.
    f->pixels = desc.height > 0 ? float(desc.height) * float(dpiY()) / 72.0f : float(-desc.height);
    if (f->pixels < 1) f->pixels = 1;
    if (f->pixels > 512) f->pixels = 512;
    if (f->face) {
        // The face reports its ascent in units of kCellHeight to the cell, so the same factor that
        // fits the cell to the pixel size fits the ascent.
        const float scale = f->pixels / plat::FontFace::kCellHeight;
        f->ascent = int(std::lround(f->face->ascent() * scale));
        f->height = int(std::lround(f->pixels));
    }
    faces_.push_back(std::move(f));
    return FontId(faces_.size() - 1);
}

const FontImageCanvas::Face* FontImageCanvas::face(FontId id) const {
    if (id < 0 || size_t(id) >= faces_.size() || !faces_[size_t(id)]->face) return nullptr;
    return faces_[size_t(id)].get();
}

// Sums the advances as floats and rounds once at the end, so rounding errors do not add up over a
// long string. Glyphs without a bitmap add nothing, just as draw() skips them without moving the
// pen.
int FontImageCanvas::width(const Face& f, const std::u32string& text) const {
    float w = 0;
    plat::GlyphBitmap glyph;
    for (char32_t c : text)
        if (f.face->bitmap(f.face->glyphIndex(c), f.pixels, &glyph)) w += glyph.xMove;
    return int(std::lround(w));
}

Size FontImageCanvas::textExtent(FontId id, std::string_view text) {
    const Face* f = face(id);
    if (!f) return {};
    return {width(*f, fontCanvasDecode(text)), f->height};
}

void FontImageCanvas::draw(const Face& f, int penX, int baseline, const std::u32string& text,
                           Colour colour, const Rect* clipTo) {
    float pen = float(penX);
    plat::GlyphBitmap glyph;
    Image& target = image();
    for (char32_t c : text) {
        if (!f.face->bitmap(f.face->glyphIndex(c), f.pixels, &glyph)) continue;
        // The pen stays a float and is rounded afresh for each glyph, which keeps the drawn text
        // in step with width().
        const int left = int(std::lround(pen - glyph.xOrigin));
        const int bottom = baseline + int(std::lround(glyph.yOrigin));
        const int stride = (glyph.width + 7) / 8;
        for (int row = 0; row < glyph.height; ++row) {
            // Bitmap rows run from the bottom up: row 0 lands just above bottom.
            const int y = bottom - 1 - row;
            for (int col = 0; col < glyph.width; ++col) {
                // Rows are padded to whole bytes with the leftmost pixel in the top bit. A glyph
                // 10 wide has a stride of 2, and its column 9 is bit 0x40 of the second byte.
                const unsigned char byte = glyph.bits[size_t(row * stride + col / 8)];
                if (!(byte & (0x80 >> (col % 8)))) continue;
                const Point p{left + col, y};
                if (clipTo && !clipTo->contains(p)) continue;
                if (rectVisible({p.x, p.y, p.x + 1, p.y + 1})) target.setPixel(p.x, p.y, colour);
            }
        }
        pen += glyph.xMove;
    }
}

void FontImageCanvas::text(FontId id, Point at, std::string_view text, Colour colour,
                           TextAnchor anchor) {
    const Face* f = face(id);
    if (!f) return;
    const std::u32string codes = fontCanvasDecode(text);
    int x = at.x, baseline = at.y;
    if (anchor == TextAnchor::TopLeft) baseline = at.y + f->ascent;
    // With text 40 wide, a height of 16 and an ascent of 12, centring on (100, 50) starts at x 80
    // with the baseline at 50 - 8 + 12 = 54.
    if (anchor == TextAnchor::Centre) {
        x -= width(*f, codes) / 2;
        baseline = at.y - f->height / 2 + f->ascent;
    }
    draw(*f, x, baseline, codes, colour, nullptr);
}

void FontImageCanvas::textBox(FontId id, Rect box, std::string_view text, Colour colour,
                              unsigned flags) {
    const Face* f = face(id);
    if (!f) return;
    std::u32string codes = fontCanvasDecode(text);
    int w = width(*f, codes);
    // Drops characters from the end until the rest fits together with the dots. In a box too
    // narrow even for the dots they remain alone, and draw() clips them to the box.
    if ((flags & textflag::Ellipsis) && w > box.width()) {
        while (!codes.empty() && width(*f, codes + U"...") > box.width()) codes.pop_back();
        codes += U"...";
        w = width(*f, codes);
    }
    int x = box.left;
    if (flags & textflag::Centre) x = box.left + (box.width() - w) / 2;
    // Tested after Centre, so Right wins when both flags are set.
    if (flags & textflag::Right) x = box.right - w;
    int top = box.top;
    if (flags & textflag::VCentre) top = box.top + (box.height() - f->height) / 2;
    draw(*f, x, top + f->ascent, codes, colour, &box);
}

}  // namespace plat::ui
