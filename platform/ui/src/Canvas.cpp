/*
 * Provides three canvases: one that only measures text by a fixed rule, one that records each
 * drawing call as an operation, and one that sets pixels in an image. In the image canvas, shapes
 * are built from lines and fills that end in plot, where the clip is applied; drag feedback
 * bypasses plot and inverts pixels directly.
 */
#include <platformui/Canvas.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plat::ui {

// Adding 36, half of 72, rounds to the nearest pixel: 8 points give 804 / 72, so 11 pixels.
int headlessFontPixels(const FontDesc& font) {
    // Points at 96 DPI; a negative height is already in pixels.
    return font.height < 0 ? -font.height : (font.height * 96 + 36) / 72;
}

// Each character advances by half the font height, rounded. UTF-8 continuation bytes are not
// counted, so a multi-byte character advances once. At 11 pixels the advance is 6, and "abc"
// measures 18 by 11.
Size headlessTextExtent(const FontDesc& font, std::string_view text) {
    int h = headlessFontPixels(font);
    int advance = int(std::lround(h / 2.0));
    int chars = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    return {chars * advance, h};
}

// The id is the index into fonts_, so asking twice for the same font gives two ids. textExtent
// measures an unknown id with the default font.
FontId HeadlessTextCanvas::font(const FontDesc& desc) {
    fonts_.push_back(desc);
    return FontId(fonts_.size() - 1);
}

Size HeadlessTextCanvas::textExtent(FontId id, std::string_view text) {
    FontDesc d = id >= 0 && size_t(id) < fonts_.size() ? fonts_[size_t(id)] : FontDesc{};
    return headlessTextExtent(d, text);
}

// ---- recorder ----

namespace {
CanvasOp op(const char* name, Rect r = {}, Colour c = 0) {
    CanvasOp o;
    o.op = name;
    o.rect = r;
    o.colour = c;
    return o;
}
}  // namespace

void RecordingCanvas::fillRect(Rect r, Colour c) { ops_.push_back(op("fillRect", r, c)); }

void RecordingCanvas::rectangle(Rect r, const Pen& pen, const Brush& brush) {
    CanvasOp o = op("rectangle", r, brush.colour);
    // The brush style sits in the low four bits and the pen style above them.
    o.flags = unsigned(pen.style) << 4 | unsigned(brush.style);
    ops_.push_back(o);
}

void RecordingCanvas::line(Point a, Point b, const Pen& pen) {
    CanvasOp o = op("line", {}, pen.colour);
    o.a = a;
    o.b = b;
    ops_.push_back(o);
}

void RecordingCanvas::bevel(Rect r, Colour tl, Colour) { ops_.push_back(op("bevel", r, tl)); }

void RecordingCanvas::buttonFace(Rect r, bool pushed) {
    CanvasOp o = op("buttonFace", r);
    o.flags = pushed;
    ops_.push_back(o);
}

void RecordingCanvas::text(FontId, Point at, std::string_view text, Colour c, TextAnchor anchor) {
    CanvasOp o = op("text", {}, c);
    o.a = at;
    o.text = std::string(text);
    o.flags = unsigned(anchor);
    ops_.push_back(o);
}

void RecordingCanvas::textBox(FontId, Rect r, std::string_view text, Colour c, unsigned flags) {
    CanvasOp o = op("textBox", r, c);
    o.text = std::string(text);
    o.flags = flags;
    ops_.push_back(o);
}

void RecordingCanvas::maskedImage(const Image& img, const Image&, Point at) {
    CanvasOp o = op("maskedImage", Rect::xywh(at.x, at.y, img.width(), img.height()));
    ops_.push_back(o);
}

void RecordingCanvas::keyedImage(const Image& img, Point at, Colour key) {
    ops_.push_back(op("keyedImage", Rect::xywh(at.x, at.y, img.width(), img.height()), key));
}

void RecordingCanvas::clip(std::optional<Rect> r) {
    clip_ = r;
    // Removing the clip is recorded as an empty rectangle, just like an empty clip; only clip_
    // keeps the two apart.
    ops_.push_back(op("clip", r.value_or(Rect{})));
}

bool RecordingCanvas::rectVisible(Rect r) const {
    if (!clip_) return true;
    return r.left < clip_->right && r.right > clip_->left && r.top < clip_->bottom &&
           r.bottom > clip_->top;
}

void RecordingCanvas::toggleFeedback(const Feedback& f) {
    auto key = f.key();
    // A second call with the same key removes it again, so feedback_ holds what is still shown,
    // while ops_ records both calls.
    if (!feedback_.erase(key)) feedback_.insert(key);
    CanvasOp o = op("toggleFeedback");
    o.a = f.a;
    o.b = f.b;
    ops_.push_back(o);
}

// ---- image canvas ----

namespace {
// Visits the pixels of a line from a to b (Bresenham), with their index.
template <class F>
void walkLine(Point a, Point b, F visit) {
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    // dy is negative, so err weighs steps in x against steps in y, and one round may take both.
    // From (0,0) to (3,1), err starts at 2 and the visits are (0,0), (1,0), (2,1), (3,1). Both
    // ends are included, and a line with equal ends visits one pixel.
    int err = dx + dy, n = 0;
    for (Point p = a;; ++n) {
        visit(p, n);
        if (p == b) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}
}  // namespace

void ImageCanvas::plot(int x, int y, Colour c) {
    if (clip_ && !clip_->contains({x, y})) return;
    image_.setPixel(x, y, c);
}

void ImageCanvas::fillRect(Rect r, Colour c) {
    // Cutting the rectangle to the image first bounds the loops; one that lies outside gives no
    // passes.
    int x0 = std::max(r.left, 0), x1 = std::min(r.right, image_.width());
    int y0 = std::max(r.top, 0), y1 = std::min(r.bottom, image_.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) plot(x, y, c);
}

void ImageCanvas::rectangle(Rect r, const Pen& pen, const Brush& brush) {
    if (brush.style == Brush::Solid) {
        fillRect(r, brush.colour);
    } else if (brush.style == Brush::Pattern) {
        // The checkerboard counts from the image's origin, not the rectangle's, so neighbouring
        // patterned areas join without a seam.
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, image_.height()); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, image_.width()); ++x)
                plot(x, y, (x + y) % 2 ? brush.back : brush.colour);
    }
    if (pen.style == Pen::None || r.empty()) return;
    // The outline is drawn over the fill. Right and bottom lie outside the rectangle, hence the -
    // 1: for {0, 0, 4, 3} the lines run along x 0 to 3 and y 0 to 2.
    line({r.left, r.top}, {r.right - 1, r.top}, pen);
    line({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, pen);
    line({r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, pen);
    line({r.left, r.bottom - 1}, {r.left, r.top}, pen);
}

void ImageCanvas::line(Point a, Point b, const Pen& pen) {
    if (pen.style == Pen::None) return;
    // A dotted pen sets every other pixel.
    walkLine(a, b, [&](Point p, int n) {
        if (pen.style != Pen::Dot || n % 2 == 0) plot(p.x, p.y, pen.colour);
    });
}

void ImageCanvas::bevel(Rect r, Colour tl, Colour br) {
    if (r.empty()) return;
    Pen light{Pen::Solid, tl, 1}, dark{Pen::Solid, br, 1};
    line({r.left, r.bottom - 1}, {r.left, r.top}, light);
    line({r.left, r.top}, {r.right - 1, r.top}, light);
    // Drawn after the light sides, so the top right and bottom left corners, which both pairs
    // share, end up in the second colour.
    line({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, dark);
    line({r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, dark);
}

void ImageCanvas::buttonFace(Rect r, bool pushed) {
    fillRect(r, rgb(192, 192, 192));
    Colour hi = rgb(255, 255, 255), lo = rgb(128, 128, 128);
    bevel(r, pushed ? lo : hi, pushed ? hi : lo);
}

void ImageCanvas::maskedImage(const Image& img, const Image& mask, Point at) {
    // Mask pixels that are black show the image.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (mask.pixel(x, y) == 0) plot(at.x + x, at.y + y, img.pixel(x, y));
}

// Only the low 24 bits of the key count, so a value in its top byte cannot stop a match.
void ImageCanvas::keyedImage(const Image& img, Point at, Colour key) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != (key & 0xFFFFFF)) plot(at.x + x, at.y + y, img.pixel(x, y));
}

void ImageCanvas::clip(std::optional<Rect> r) { clip_ = r; }

bool ImageCanvas::rectVisible(Rect r) const {
    Rect area = clip_.value_or(Rect{0, 0, image_.width(), image_.height()});
    return r.left < area.right && r.right > area.left && r.top < area.bottom && r.bottom > area.top;
}

void ImageCanvas::toggleFeedback(const Feedback& f) {
    // Inverting twice restores the pixels.
    auto invert = [this](int x, int y) {
        // The clip is ignored, so changing it between two calls does not keep the second from
        // undoing the first. The mask keeps the inverted value within 24 bits.
        if (image_.contains(x, y)) image_.setPixel(x, y, ~image_.pixel(x, y) & 0xFFFFFF);
    };
    if (f.kind == Feedback::Line) {
        walkLine(f.a, f.b, [&](Point p, int) { invert(p.x, p.y); });
        return;
    }
    int l = std::min(f.a.x, f.b.x), r = std::max(f.a.x, f.b.x);
    int t = std::min(f.a.y, f.b.y), b = std::max(f.a.y, f.b.y);
    for (int x = l; x <= r; ++x) {
        invert(x, t);
        // In a rectangle one pixel high both edges are the same row; inverting it twice would make
        // it vanish. The check on r and l below does the same for a single column.
        if (b != t) invert(x, b);
    }
    // The rows of the corners are left out because the loop above has already inverted them.
    for (int y = t + 1; y < b; ++y) {
        invert(l, y);
        if (r != l) invert(r, y);
    }
}

}  // namespace plat::ui
