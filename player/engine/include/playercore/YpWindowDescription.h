#pragma once
// What a player window tells its render action and the renderer manager:
// the client rectangle, the surface the back-end's view draws into (a
// platform GL surface) and the colour depth in bits per pixel.

#include <cstdint>

namespace plat {
class GlSurface;
}

class YpWindowDescription {
public:
    YpWindowDescription() = default;
    YpWindowDescription(int32_t l, int32_t t, int32_t r, int32_t b, plat::GlSurface* s,
                        int32_t depth)
        : left(l), top(t), right(r), bottom(b), surface(s), colorDepth(depth) {}

    int32_t getWidth() const { return right > left ? right - left : 0; }
    int32_t getHeight() const { return bottom > top ? bottom - top : 0; }

    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Null until the window has one.
    plat::GlSurface* surface = nullptr;
    // -1 until known.
    int32_t colorDepth = -1;
};
