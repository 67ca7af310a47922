#pragma once
// The light both back-ends implement (render object type 11): a directional,
// point or spot light in the units of the scene's light nodes (radians,
// intensities 0 to 1). It lights what is drawn between switchOn and
// switchOff.

#include <renderutil/TeskObject.h>

class TeskView;

constexpr int32_t TESK_LIGHT_DIRECTIONAL = 0;
constexpr int32_t TESK_LIGHT_POINT = 1;
constexpr int32_t TESK_LIGHT_SPOT = 2;

class TeskLight : public TeskObject {
public:
    // TESK_LIGHT_*; another value is ignored.
    virtual void setType(int32_t type) = 0;
    virtual void setIntensity(float intensity) = 0;
    virtual void setColor(const float rgb[3]) = 0;
    virtual void setDirection(const float xyz[3]) = 0;
    virtual void setLocation(const float xyz[3]) = 0;
    virtual void setCutOffAngle(float radians) = 0;
    virtual void setRadius(float radius) = 0;
    virtual void setAmbientIntensity(float intensity) = 0;
    virtual void setBeamWidth(float radians) = 0;
    // Constant, linear, quadratic.
    virtual void setAttenuation(const float cla[3]) = 0;
    // Takes a light place in the view and sends the light in the current
    // model space.
    virtual void switchOn(TeskView* view) = 0;
    virtual void switchOff(TeskView* view) = 0;
    virtual void apply() = 0;
    virtual void disable() = 0;

protected:
    TeskLight() : TeskObject(TESK_LIGHT) {}
};

// The rules both back-ends apply to a light's values.
// An intensity held to 0..1 (not a number gives 0).
float teskLightIntensity(float intensity);
// `cla` when all three are at least 0 and not all 0, else (1, 0, 0).
void teskLightAttenuation(const float cla[3], float out[3]);
// The spot exponent e with cos(beamWidth)^e = √0.5; 0 for a beam of a right
// angle or more, else kept within 0.01 to 128.
float teskSpotExponent(float beamWidth);
