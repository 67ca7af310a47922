#pragma once
// Drawing surface of windows, owner-drawn controls and offscreen images. The
// recorder keeps every call for tests; the image canvas draws shapes and
// images into an Image (it draws no text).

#include <platformui/Image.h>
#include <platformui/Services.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace plat::ui {

struct Pen {
    enum Style { Solid, Dot, None } style = Solid;
    Colour colour = 0;
    int width = 1;
};
struct Brush {
    enum Style { Solid, Pattern, Hollow } style = Solid;
    Colour colour = 0;
    Colour back = 0xFFFFFF;  // the second colour of a pattern brush
};
using FontId = int;
enum class TextAnchor { TopLeft, Baseline, Centre };
namespace textflag {
constexpr unsigned Centre = 1, Wrap = 2, Ellipsis = 4, VCentre = 8, Right = 16;
}

// An XOR-like mark: drawing it twice removes it.
struct Feedback {
    enum Kind { Line, Box, Focus } kind = Box;
    Point a, b;
    auto key() const { return std::tuple(int(kind), a.x, a.y, b.x, b.y); }
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int dpiY() const = 0;
    virtual void fillRect(Rect, Colour) = 0;
    virtual void rectangle(Rect, const Pen&, const Brush&) = 0;
    virtual void line(Point, Point, const Pen&) = 0;
    virtual void bevel(Rect, Colour topLeft, Colour bottomRight) = 0;
    virtual void buttonFace(Rect, bool pushed) = 0;
    virtual FontId font(const FontDesc&) = 0;
    virtual Size textExtent(FontId, std::string_view) = 0;
    virtual void text(FontId, Point, std::string_view, Colour, TextAnchor) = 0;
    virtual void textBox(FontId, Rect, std::string_view, Colour, unsigned flags) = 0;
    virtual void maskedImage(const Image&, const Image& mask, Point) = 0;
    virtual void keyedImage(const Image&, Point, Colour key) = 0;
    virtual void clip(std::optional<Rect>) = 0;
    virtual bool rectVisible(Rect) const = 0;
    virtual void toggleFeedback(const Feedback&) = 0;
};

// The headless font rule: each character advances round(|h| / 2) pixels,
// the ascent is 0.8 |h| (h in pixels at 96 DPI).
int headlessFontPixels(const FontDesc& font);
Size headlessTextExtent(const FontDesc& font, std::string_view text);

// Measures text by the headless font rule; the recorder and the image
// canvas build on it.
class HeadlessTextCanvas : public Canvas {
public:
    int dpiY() const override { return 96; }
    FontId font(const FontDesc& desc) override;
    Size textExtent(FontId id, std::string_view text) override;

private:
    std::vector<FontDesc> fonts_;
};

struct CanvasOp {
    std::string op;  // the call's name
    Rect rect;
    Point a, b;
    Colour colour = 0;
    std::string text;
    unsigned flags = 0;
};

// Records every call; text measures by the headless font rule.
class RecordingCanvas : public HeadlessTextCanvas {
public:
    const std::vector<CanvasOp>& ops() const { return ops_; }
    void clearOps() { ops_.clear(); }
    const std::set<std::tuple<int, int, int, int, int>>& feedback() const { return feedback_; }

    void fillRect(Rect, Colour) override;
    void rectangle(Rect, const Pen&, const Brush&) override;
    void line(Point, Point, const Pen&) override;
    void bevel(Rect, Colour, Colour) override;
    void buttonFace(Rect, bool pushed) override;
    void text(FontId, Point, std::string_view, Colour, TextAnchor) override;
    void textBox(FontId, Rect, std::string_view, Colour, unsigned flags) override;
    void maskedImage(const Image&, const Image& mask, Point) override;
    void keyedImage(const Image&, Point, Colour) override;
    void clip(std::optional<Rect>) override;
    bool rectVisible(Rect) const override;
    void toggleFeedback(const Feedback&) override;

private:
    std::vector<CanvasOp> ops_;
    std::optional<Rect> clip_;
    std::set<std::tuple<int, int, int, int, int>> feedback_;
};

// Draws into an image it does not own. Text calls draw nothing.
class ImageCanvas : public HeadlessTextCanvas {
public:
    explicit ImageCanvas(Image& target) : image_(target) {}
    Image& image() { return image_; }

    void fillRect(Rect, Colour) override;
    void rectangle(Rect, const Pen&, const Brush&) override;
    void line(Point, Point, const Pen&) override;
    void bevel(Rect, Colour, Colour) override;
    void buttonFace(Rect, bool pushed) override;
    void text(FontId, Point, std::string_view, Colour, TextAnchor) override {}
    void textBox(FontId, Rect, std::string_view, Colour, unsigned) override {}
    void maskedImage(const Image&, const Image& mask, Point) override;
    void keyedImage(const Image&, Point, Colour) override;
    void clip(std::optional<Rect>) override;
    bool rectVisible(Rect) const override;
    void toggleFeedback(const Feedback&) override;

private:
    void plot(int x, int y, Colour c);
    Image& image_;
    std::optional<Rect> clip_;
};

}  // namespace plat::ui
