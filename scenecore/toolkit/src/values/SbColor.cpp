/*
 * Converts colours between RGB components, hue-saturation-value and a packed 32-bit word. Hue runs
 * from 0 to 1 around the colour circle, cut into six sectors that setHSVValue and getHSVValue
 * number alike. The packed form keeps red in the low byte and opacity, one minus transparency, in
 * the top byte.
 */
#include <scenecore/SbColor.h>

#include <algorithm>
#include <cmath>

SbColor& SbColor::setHSVValue(float h, float s, float v) {
    // Hue 1 is the same red as hue 0; without this it would fall in sector 6 and be refused.
    if (h == 1.0f) h = 0.0f;
    float f = h * 6.0f;
    float fi = std::floor(f);
    // Hues below 0 or above 1 leave the colour as it was.
    if (!(fi >= 0.0f && fi <= 5.0f)) return *this;
    // Example: h = 0.5 with s = v = 1 gives f = 3, so sector 3, frac 0, p = 0, q = 1 and the
    // colour (0, 1, 1).
    int i = static_cast<int>(fi);
    float frac = f - fi;
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * frac);
    float t = v * (1.0f - s * (1.0f - frac));
    switch (i) {
        case 0: setValue(v, t, p); break;
        case 1: setValue(q, v, p); break;
        case 2: setValue(p, v, t); break;
        case 3: setValue(p, q, v); break;
        case 4: setValue(t, p, v); break;
        default: setValue(v, p, q); break;
    }
    return *this;
}

void SbColor::getHSVValue(float& h, float& s, float& v) const {
    float r = vec[0], g = vec[1], b = vec[2];
    float max = std::max(r, std::max(g, b));
    float min = std::min(r, std::min(g, b));
    v = max;
    s = (max != 0.0f) ? (max - min) / max : 0.0f;
    // Greys have no hue; leaving here also keeps a zero delta from being a divisor below.
    if (s == 0.0f) {
        h = 0.0f;
        return;
    }
    float delta = max - min;
    float hp;
    if (r == max)
        hp = (g - b) / delta;
    else if (g == max)
        hp = 2.0f + (b - r) / delta;
    else
        hp = 4.0f + (r - g) / delta;
    // Colours between magenta and red come out negative: (1, 0, 0.5) gives hp = -0.5, moved to
    // 5.5, so h is about 0.917.
    if (hp < 0.0f) hp += 6.0f;
    h = hp / 6.0f;
}

namespace {

// One byte of a packed colour: the component times 255, truncated. Values
// outside [0, 1] are held to the byte's range so they cannot spill into the
// neighbouring channel.
uint32_t toByte(float c) {
    float b = c * 255.0f;
    if (!(b > 0.0f)) return 0;
    if (b >= 255.0f) return 255;
    return static_cast<uint32_t>(b);
}

}  // namespace

uint32_t SbColor::getPackedValue(float transparency) const {
    return toByte(vec[0]) | (toByte(vec[1]) << 8) | (toByte(vec[2]) << 16) |
           (toByte(1.0f - transparency) << 24);
}

SbColor& SbColor::setPackedValue(uint32_t rgba, float& transparency) {
    const float inv = 1.0f / 255.0f;
    setValue(static_cast<float>(rgba & 0xFF) * inv, static_cast<float>((rgba >> 8) & 0xFF) * inv,
             static_cast<float>((rgba >> 16) & 0xFF) * inv);
    transparency = 1.0f - static_cast<float>((rgba >> 24) & 0xFF) / 255.0f;
    return *this;
}
