#pragma once
// An image canvas that also draws text, with the platform fonts (the
// TrueType faces that stand for Windows face names): offscreen pictures
// that carry labels, such as the player's dashboard.

#include <platformui/Canvas.h>

#include <memory>
#include <vector>

namespace plat {
class FontFace;
}

namespace plat::ui {

class FontImageCanvas : public ImageCanvas {
public:
    explicit FontImageCanvas(Image& target);
    ~FontImageCanvas() override;

    FontId font(const FontDesc& desc) override;
    Size textExtent(FontId id, std::string_view text) override;
    // TopLeft: the point is the text's top left; Baseline: its reference
    // point; Centre: the middle of its extent.
    void text(FontId id, Point at, std::string_view text, Colour colour,
              TextAnchor anchor) override;
    // One line in the box, cut with "..." when the Ellipsis flag asks.
    void textBox(FontId id, Rect box, std::string_view text, Colour colour,
                 unsigned flags) override;

private:
    struct Face;
    const Face* face(FontId id) const;
    int width(const Face& f, const std::u32string& text) const;
    void draw(const Face& f, int penX, int baseline, const std::u32string& text, Colour colour,
              const Rect* clipTo);

    std::vector<std::unique_ptr<Face>> faces_;
};

}  // namespace plat::ui
