#pragma once
// The light (render object type 11) of the OpenGL back-end: one of OpenGL's
// eight lights while it is switched on in a view, set from the values of
// the scene's light node (a spot light's beam width becomes the exponent of
// its fall-off).

#include <renderutil/TeskLight.h>

class TeskGlView;

class TeskGlLight : public TeskLight {
public:
    TeskGlLight() = default;

    void setType(int32_t type) override;
    void setIntensity(float intensity) override { intensity_ = intensity; }
    void setColor(const float rgb[3]) override;
    void setDirection(const float xyz[3]) override;
    void setLocation(const float xyz[3]) override;
    void setCutOffAngle(float radians) override { cutOffAngle_ = radians; }
    void setRadius(float radius) override { radius_ = radius; }
    // Clamped to 0 to 1 (not a number gives 0).
    void setAmbientIntensity(float intensity) override;
    void setBeamWidth(float radians) override { beamWidth_ = radians; }
    // Kept when all three are at least 0 and not all 0; else (1, 0, 0).
    void setAttenuation(const float cla[3]) override;
    void switchOn(TeskView* view) override;
    void switchOff(TeskView* view) override;
    void apply() override;
    void disable() override;

    // -1 while not placed in a view.
    int32_t getIndex() const { return index_; }
    // The exponent and cut-off (degrees) apply sends for a spot light.
    float spotExponent() const;
    float spotCutOff() const;

private:
    int32_t type_ = TESK_LIGHT_DIRECTIONAL;
    float intensity_ = 1;
    float color_[3] = {1, 1, 1};
    float direction_[3] = {0, 0, -1};
    float location_[3] = {0, 0, 0};
    float cutOffAngle_ = 0.785398f;
    float radius_ = 100;
    float ambientIntensity_ = 0;
    float beamWidth_ = 1.570796f;
    float attenuation_[3] = {1, 0, 0};
    int32_t index_ = -1;
};
