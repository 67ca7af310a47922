#pragma once
// A 24-bit bitmap of the authoring program's user interface (tool bar and
// button images, masks, colour swatches): pixels can be read, written,
// replaced and drawn into through its image canvas. A mask made from a
// colour keeps 1-bit rows besides its image.

#include <platformui/Canvas.h>
#include <platformui/Image.h>

#include <cstdint>
#include <memory>
#include <vector>

class QbModule;
using COLORREF = uint32_t;

class QbBitmap {
public:
    class NoBitmap {};

    QbBitmap();
    // A bitmap resource of the module by name, or by number (low 16 bits).
    QbBitmap(const QbModule& module, const char* name);
    QbBitmap(const QbModule& module, unsigned number);
    // A copy of an image; the caller keeps its own.
    explicit QbBitmap(const plat::ui::Image& image);
    QbBitmap(const QbBitmap& other);
    // A mask: 1 where the other's pixel equals `colour`.
    QbBitmap(const QbBitmap& other, COLORREF colour);
    // An area of the other bitmap.
    QbBitmap(const QbBitmap& other, int x, int y, int width, int height);
    QbBitmap(int width, int height, COLORREF colour);
    QbBitmap(plat::ui::Canvas* dc, int width, int height, COLORREF colour);
    ~QbBitmap();
    QbBitmap& operator=(const QbBitmap& other);

    operator const plat::ui::Image&() const { return *image_; }
    // Hands the image to the caller and leaves this bitmap empty.
    plat::ui::Image orphan();
    // The canvas that draws into the bitmap.
    plat::ui::Canvas& getDC();

    int getWidth() const { return image_->width(); }
    int getHeight() const { return image_->height(); }
    // Outside the bitmap: 0xFFFFFFFF, and nothing is written.
    COLORREF getPixel(int x, int y) const;
    COLORREF setPixel(int x, int y, COLORREF colour);
    void copy(const QbBitmap& source, int sx, int sy, int width, int height, int dx, int dy);
    void replace(COLORREF from, COLORREF to);
    void replaceNot(COLORREF kept, COLORREF to);

    // A mask's rows: (width + 15) / 16 * 2 bytes each, leftmost pixel in bit 7.
    bool isMask() const { return !maskBits_.empty(); }
    int maskRowBytes() const { return (getWidth() + 15) / 16 * 2; }
    const std::vector<uint8_t>& maskBits() const { return maskBits_; }

private:
    void init(std::unique_ptr<plat::ui::Image> image);

    std::unique_ptr<plat::ui::Image> image_;
    std::unique_ptr<plat::ui::ImageCanvas> dc_;
    std::vector<uint8_t> maskBits_;
};
