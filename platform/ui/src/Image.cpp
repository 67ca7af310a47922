/*
 * Holds a picture as rows of colours from the top left and loads one from a PNG file. Access is
 * checked, so drawing code may run past the edges, and readPng() fills its image through the same
 * setPixel().
 */
#include <platformui/Image.h>

#include <png.h>

#include <algorithm>
#include <cstring>

namespace plat::ui {

Image::Image(int width, int height, Colour fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), fill) {
    // A picture with one side of zero has no pixels, so both sides become 0 and there is one form
    // of empty image.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
}

Colour Image::pixel(int x, int y) const {
    // Stored by setPixel(), a colour has its top byte cleared, so this value cannot be confused
    // with one.
    if (!contains(x, y)) return 0xFFFFFFFF;
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Image::setPixel(int x, int y, Colour c) {
    if (!contains(x, y)) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = c & 0xFFFFFF;
}

std::unique_ptr<Image> Image::readPng(const std::string& path, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    // libpng's simplified interface requires a zeroed structure with the version filled in before
    // the first call.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        if (error) *error = path + ": " + png.message;
        return nullptr;
    }
    // Icons and bitmaps are small; anything huge is not one of ours.
    if (png.width == 0 || png.height == 0 || png.width > 8192 || png.height > 8192) {
        // Needed on this path alone, because libpng releases its own data when a begin or finish
        // call fails and after a finished read.
        png_image_free(&png);
        if (error) *error = path + ": image size out of range";
        return nullptr;
    }
    png.format = PNG_FORMAT_RGB;
    // Starts as zeros, and that shows: with no background given, libpng blends transparent pixels
    // onto what the buffer holds, so they come out black. The size check above bounds this
    // allocation.
    std::vector<uint8_t> rgbBytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgbBytes.data(), 0, nullptr)) {
        if (error) *error = path + ": " + png.message;
        return nullptr;
    }
    auto img = std::make_unique<Image>(int(png.width), int(png.height));
    for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x) {
            // Row stride 0 in the read means rows packed without padding, which this index relies
            // on.
            const uint8_t* p = &rgbBytes[(size_t(y) * png.width + size_t(x)) * 3];
            img->setPixel(x, y, rgb(p[0], p[1], p[2]));
        }
    return img;
}

}  // namespace plat::ui
