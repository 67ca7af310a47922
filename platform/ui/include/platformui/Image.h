#pragma once
// A 24-bit image in memory, the pixels as 0x00BBGGRR colours, row 0 at the
// top. Bitmaps, icons and offscreen drawing use it.

#include <platformui/Types.h>

#include <memory>
#include <string>
#include <vector>

namespace plat::ui {

class Image {
public:
    Image() = default;
    // Sizes below 0 count as 0.
    Image(int width, int height, Colour fill = 0);
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Outside the image a read answers 0xFFFFFFFF and a write does nothing.
    Colour pixel(int x, int y) const;
    void setPixel(int x, int y, Colour c);
    const std::vector<Colour>& pixels() const { return pixels_; }
    bool operator==(const Image&) const = default;

    // A PNG file; null when it cannot be read.
    static std::unique_ptr<Image> readPng(const std::string& path, std::string* error = nullptr);

private:
    int width_ = 0, height_ = 0;
    std::vector<Colour> pixels_;
};

}  // namespace plat::ui
