/*
 * Turns light settings into bounded intensity, attenuation and spot exponent values.
 */
#include <renderutil/TeskLight.h>

#include <cmath>

float teskLightIntensity(float intensity) {
    // Not a number fails the comparison and becomes 0.
    return intensity > 0 ? (intensity < 1 ? intensity : 1) : 0;
}

// A null, negative or all-zero triple becomes 1, 0, 0.
void teskLightAttenuation(const float cla[3], float out[3]) {
    const bool usable = cla && cla[0] >= 0 && cla[1] >= 0 && cla[2] >= 0 &&
                        (cla[0] != 0 || cla[1] != 0 || cla[2] != 0);
    out[0] = usable ? cla[0] : 1;
    out[1] = usable ? cla[1] : 0;
    out[2] = usable ? cla[2] : 0;
}

float teskSpotExponent(float beamWidth) {
    if (beamWidth >= 1.5707963f) return 0;
    // Solves cos(beamWidth)^e = sqrt(0.5); at 0.7854 radians the cosine is 0.7071 and e is 1.
    const float e = 0.5f * std::log(0.5f) / std::log(std::cos(beamWidth));
    if (!(e > 0)) return 0.01f;
    return e > 128 ? 128 : e;
}
