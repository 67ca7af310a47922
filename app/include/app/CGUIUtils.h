#pragma once
// Bitmap helpers of the main program: a bitmap resource with its palette, a
// bitmap with one colour turned into the button face colour, and drawing a
// bitmap with one colour left transparent. Displays are true colour here, so
// a palette is always the halftone one and never needs realising.

#include <platformui/Canvas.h>
#include <platformui/Image.h>
#include <platformui/Resources.h>

#include <vector>

class CGUIUtils {
public:
    struct Palette {
        bool halftone = true;
        std::vector<plat::ui::Colour> entries;
    };

    virtual ~CGUIUtils() = default;

    // False when the module is null or holds no readable bitmap `id`.
    static bool loadBitmap(const plat::ui::ResourceModule* module, int id, plat::ui::Image& bitmap);
    static bool loadBitmap(const plat::ui::ResourceModule* module, int id, plat::ui::Image& bitmap,
                           Palette& palette);
    // From the module whose resources are current.
    static bool loadBitmap(int id, plat::ui::Image& bitmap);
    static bool loadBitmap(int id, plat::ui::Image& bitmap, Palette& palette);
    // The bitmap with every pixel of `colour` in the button face colour.
    static bool loadMappedBitmap(int id, plat::ui::Colour colour, plat::ui::Image& bitmap);
    // Draws width x height pixels of `bitmap` from (sourceX, sourceY) at
    // (x, y), leaving the destination where the bitmap has `transparent`.
    // False when the part asked for lies outside the bitmap.
    static bool drawTransparent(plat::ui::Canvas& canvas, int x, int y, int width, int height,
                                const plat::ui::Image& bitmap, int sourceX, int sourceY,
                                plat::ui::Colour transparent, const Palette* palette);
};
