#pragma once
// The material (render object type 3) of the Direct3D back-end, also the
// view's default material. It keeps the VRML material values and a texture,
// derives the appearance and render-state bits the shared view base asks
// for, and on apply writes into the view the lighting terms the back-end's
// own vertex lighting reads, skipping the ones the view already holds.

#include <renderutil/TeskMaterial.h>

class TeskD3DTexture;

class TeskD3DMaterial : public TeskMaterial {
public:
    TeskD3DMaterial() { reset(); }
    ~TeskD3DMaterial() override;

    void setTexture(TeskTexture* texture) override;
    // Below 0 (or not a number) counts as 0.
    void setAmbientIntensity(float intensity) override;
    void setDiffuseColor(const float rgb[3]) override;
    void setSpecularColor(const float rgb[3]) override;
    void setEmissiveColor(const float rgb[3]) override;
    void setShininess(float shininess) override;
    void setTransparency(float transparency) override;
    // Unlit white, no texture.
    void reset() override;
    bool setToken(int32_t token) override;
    uint32_t getAppearanceBits() override;
    uint32_t getRenderStateBits() override;
    void setAmbientColor(const float rgb[3]) override;
    int32_t getToken() override { return token_; }
    TeskTexture* getTexture() override { return texture_; }
    // Writes the terms of apply-table entry `index` into the view (a
    // TeskD3DView); answers 0.
    int32_t apply(TeskView* view, uint32_t index) override;

    const float* getSentAmbient() const { return sentAmbient_; }
    float getAmbientIntensity() const { return ambientIntensity_; }
    const float* getSentDiffuse() const { return sentDiffuse_; }
    const float* getAmbient() const { return ambient_; }
    const float* getDiffuse() const { return diffuse_; }
    const float* getSpecular() const { return specular_; }
    const float* getEmissive() const { return emissive_; }
    const float* getUnlitColor() const { return unlit_; }
    float getShininess() const { return shininess_; }
    float getAlpha() const { return alpha_; }
    bool isDrawable() const { return drawable_; }
    bool isPristine() const { return pristine_; }
    // Binds the texture in the view (its use).
    void useTexture(TeskView* view);
    void updateDrawable();

private:
    void leavePristine();
    void derive();
    int32_t textureComponents() const;

    float diffuse_[3], ambient_[3], ambientGrey_[3], specular_[3], emissive_[3];
    float ambientIntensity_ = 0.2f;
    float shininess_ = 0;
    float alpha_ = 1;
    float unlit_[3] = {1, 1, 1};
    float unlitAlpha_ = 1;
    float sentAmbient_[3] = {}, sentDiffuse_[3] = {};
    TeskTexture* texture_ = nullptr;  // referenced
    int32_t token_ = 0;
    uint32_t appearanceBits_ = 0, renderStateBits_ = 0;
    bool dirty_ = true;
    bool pristine_ = true;
    bool drawable_ = true;
};
