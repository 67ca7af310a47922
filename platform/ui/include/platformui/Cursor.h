#pragma once
// A mouse cursor: a picture with its hotspot, read from a module's cursor
// table (the PNG's magenta pixels are transparent), or the system arrow.
// Windows show one through setCursor.

#include <platformui/Image.h>

#include <memory>
#include <string>

namespace plat::ui {

class Cursor {
public:
    // The pixels that stand for "transparent" in a cursor picture.
    static constexpr Colour kTransparent = rgb(255, 0, 255);

    // The system arrow (no picture).
    static const Cursor* arrow();
    // Cursor `id` of the module in the current language; null when the
    // module, the entry or its picture is missing or the hotspot lies
    // outside the picture. Loaded once per process and kept.
    static const Cursor* load(const std::string& module, int id);

    bool isArrow() const { return image_.empty(); }
    const Image& image() const { return image_; }
    Point hotspot() const { return hotspot_; }
    // The module and id it came from ("" and 0 for the arrow).
    const std::string& module() const { return module_; }
    int id() const { return id_; }

private:
    Cursor() = default;
    Image image_;
    Point hotspot_;
    std::string module_;
    int id_ = 0;
};

}  // namespace plat::ui
