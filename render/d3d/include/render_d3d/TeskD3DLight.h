#pragma once
// The light (render object type 11) of the Direct3D back-end. Direct3D sees
// no lights: the back-end lights vertices itself, so switching a light on
// takes one of the view's eight slots and works out the eye-space position
// and direction, colours, attenuation and spot terms the drawing reads.

#include <render_d3d/TeskPowerTable.h>

#include <renderutil/TeskLight.h>

class TeskD3DLight : public TeskLight {
public:
    TeskD3DLight() = default;

    // 0 directional, 1 point, 2 spot; another value is refused.
    void setType(int32_t type) override;
    void setIntensity(float intensity) override { intensity_ = intensity; }
    void setColor(const float rgb[3]) override;
    void setDirection(const float xyz[3]) override;
    void setLocation(const float xyz[3]) override;
    void setCutOffAngle(float radians) override { cutOffAngle_ = radians; }
    void setRadius(float radius) override { radius_ = radius; }
    // Clamped to 0..1 (not a number gives 0).
    void setAmbientIntensity(float intensity) override;
    void setBeamWidth(float radians) override { beamWidth_ = radians; }
    // Kept when all three are at least 0 and not all 0; else (1, 0, 0).
    void setAttenuation(const float cla[3]) override;
    // Takes a slot of the view (a TeskD3DView) and derives the terms; with
    // no free slot the light stays off.
    void switchOn(TeskView* view) override;
    void switchOff(TeskView* view) override;
    void apply() override {}
    void disable() override {}

    int32_t getSlot() const { return slot_; }
    int32_t getLightType() const { return type_; }
    float getAmbientIntensity() const { return ambientIntensity_; }
    const float* getAttenuation() const { return attenuation_; }
    float getRadius() const { return radius_; }

    // Terms derived by switchOn.
    float ambientColor[4] = {0, 0, 0, 1};
    float diffuseColor[4] = {0, 0, 0, 1};
    float specularColor[4] = {0, 0, 0, 1};
    float eyePosition[4] = {0, 0, 0, 1};
    float eyeDirection[4] = {0, 0, -1, 0};
    float lightVector[4] = {0, 0, 1, 0};  // directional: towards the light
    float halfVector[4] = {0, 0, 1, 1};   // directional: viewer on the z axis
    float spotExponent = 0;
    float cutOffDegrees = 180;
    float cutOffCosine = -1;
    float constantAttenuation = 1;
    float inverseConstantAttenuation = 1;
    float linearAttenuation = 0;
    float quadraticAttenuation = 0;
    bool isSpot = false;
    TeskPowerTable* spotTable = nullptr;  // the view's, not referenced

private:
    int32_t type_ = TESK_LIGHT_DIRECTIONAL;
    int32_t slot_ = -1;
    float intensity_ = 1;
    float ambientIntensity_ = 0;
    float color_[3] = {1, 1, 1};
    float location_[3] = {0, 0, 0};
    float direction_[3] = {0, 0, -1};
    float attenuation_[3] = {1, 0, 0};
    float cutOffAngle_ = 0.785398f;
    float beamWidth_ = 1.5707963f;
    float radius_ = 100;
};
