#pragma once
// An RGB colour with HSV conversion and the packed 32-bit form that materials,
// vertex properties and the appearance archive store (R in the lowest byte,
// then G, B and alpha).

#include <cstdint>

#include <scenecore/SbVec3f.h>

class SbColor : public SbVec3f {
public:
    SbColor() {}
    SbColor(const SbVec3f& v) : SbVec3f(v) {}
    SbColor(const float rgb[3]) : SbVec3f(rgb) {}
    SbColor(float r, float g, float b) : SbVec3f(r, g, b) {}

    SbColor& setHSVValue(float h, float s, float v);
    SbColor& setHSVValue(const float hsv[3]) { return setHSVValue(hsv[0], hsv[1], hsv[2]); }
    void getHSVValue(float& h, float& s, float& v) const;
    void getHSVValue(float hsv[3]) const { getHSVValue(hsv[0], hsv[1], hsv[2]); }

    SbColor& setPackedValue(uint32_t rgba, float& transparency);
    uint32_t getPackedValue(float transparency = 0.0f) const;
};
