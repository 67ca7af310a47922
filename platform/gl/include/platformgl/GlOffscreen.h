#pragma once
// The offscreen GL backend: a surface of RGBA pixels in memory that OSMesa
// contexts draw into, for pixel tests and headless frames. Its contexts are
// software RGBA8 with 24 depth, 8 stencil and 16 accumulation bits; their
// calls go through OSMesa's own entry points, so a process may also hold the
// system libGL.

#include <platformgl/Gl.h>

#include <array>
#include <cstdint>
#include <vector>

namespace plat {

class GlOffscreenSurface : public GlSurface {
public:
    // Sides from 1 to kMaxSide; another size makes a surface whose
    // createContext fails.
    static constexpr int kMaxSide = 4096;
    GlOffscreenSurface(int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    std::unique_ptr<GlContext> createContext(const GlFormat& wish,
                                             std::string* error = nullptr) override;

    // The pixel at (x, y), y counted upward from the bottom row as in GL, as
    // red, green, blue, alpha. Finishes the current context's drawing first.
    // Outside the surface: all 0.
    std::array<uint8_t, 4> pixel(int x, int y) const;
    // Every pixel as RGBA rows, top row first (the order of an image file),
    // after the same finish; empty for a surface that has no pixels.
    std::vector<uint8_t> readRows() const;

    // The format every offscreen context has.
    static GlFormat contextFormat();

private:
    friend class GlOffscreenContext;
    int width_, height_;
    std::vector<uint8_t> pixels_;  // bottom row first
};

}  // namespace plat
