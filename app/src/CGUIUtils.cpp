/*
 * Loads bitmaps by numeric id into an image the caller supplies, and draws a part of a bitmap with
 * one colour left out. The overloads without a module use the current resource store, and every
 * load ends in the first function. A failed load returns false and leaves the caller's image as it
 * was.
 */
#include <app/CGUIUtils.h>

#include <platformui/Backend.h>

namespace plui = plat::ui;

bool CGUIUtils::loadBitmap(const plui::ResourceModule* module, int id, plui::Image& bitmap) {
    if (module == nullptr) return false;
    std::unique_ptr<plui::Image> loaded = module->loadBitmap(std::to_string(id));
    if (!loaded) return false;
    bitmap = std::move(*loaded);
    return true;
}

// The palette is reset to its default value, and just when the load succeeds; nothing from the
// bitmap goes into it.
bool CGUIUtils::loadBitmap(const plui::ResourceModule* module, int id, plui::Image& bitmap,
                           Palette& palette) {
    if (!loadBitmap(module, id, bitmap)) return false;
    palette = Palette{};
    return true;
}

bool CGUIUtils::loadBitmap(int id, plui::Image& bitmap) {
    return loadBitmap(plui::ResourceStore::current().get(), id, bitmap);
}

bool CGUIUtils::loadBitmap(int id, plui::Image& bitmap, Palette& palette) {
    return loadBitmap(plui::ResourceStore::current().get(), id, bitmap, palette);
}

// Only exact matches of the colour are replaced. The button face colour is read at load time, so a
// later change of system colours needs a new load.
bool CGUIUtils::loadMappedBitmap(int id, plui::Colour colour, plui::Image& bitmap) {
    plui::Image loaded;
    if (!loadBitmap(id, loaded)) return false;
    const plui::Colour face = plui::Backend::current().screen().systemColour(plui::sys::BtnFace);
    for (int y = 0; y < loaded.height(); ++y)
        for (int x = 0; x < loaded.width(); ++x)
            if (loaded.pixel(x, y) == colour) loaded.setPixel(x, y, face);
    bitmap = std::move(loaded);
    return true;
}

bool CGUIUtils::drawTransparent(plui::Canvas& canvas, int x, int y, int width, int height,
                                const plui::Image& bitmap, int sourceX, int sourceY,
                                plui::Colour transparent, const Palette*) {
    // The part must lie wholly inside the bitmap; it is not clipped. Subtracting avoids an
    // overflow in sourceX + width: for a bitmap 10 wide, sourceX 6 and width 5 give 5 > 4 and are
    // refused.
    if (width <= 0 || height <= 0 || sourceX < 0 || sourceY < 0 ||
        width > bitmap.width() - sourceX || height > bitmap.height() - sourceY)
        return false;
    plui::Image part(width, height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            part.setPixel(col, row, bitmap.pixel(sourceX + col, sourceY + row));
    canvas.keyedImage(part, {x, y}, transparent);
    return true;
}
