#pragma once
// The material (render object type 3) of the OpenGL back-end: colours,
// shininess, transparency and texture of an appearance. It works out which
// OpenGL state a shape drawn with it needs (a 7-bit appearance index and the
// render-state bits it permits) and sends its values through one of the
// apply routines of that index, skipping what the view already holds. It
// also drives two-pass texturing: highlights in one pass, the textured
// diffuse light added in the other.

#include <renderutil/TeskMaterial.h>

class TeskGlTexture;
class TeskGlView;

// Appearance index bits.
constexpr uint32_t TESK_AP_ALPHA = 0x01;          // colours carry the material's alpha
constexpr uint32_t TESK_AP_LIT = 0x02;            // emission, specular, shininess
constexpr uint32_t TESK_AP_OWN_DIFFUSE = 0x04;    // the material's diffuse and ambient
constexpr uint32_t TESK_AP_WHITE_DIFFUSE = 0x08;  // white diffuse, ambient grey
constexpr uint32_t TESK_AP_UNLIT = 0x10;          // colour = emissive
constexpr uint32_t TESK_AP_UNLIT_WHITE = 0x20;    // colour = white
constexpr uint32_t TESK_AP_TEXTURE = 0x40;        // bind the texture

class TeskGlMaterial : public TeskMaterial {
public:
    TeskGlMaterial();
    ~TeskGlMaterial() override;

    void setTexture(TeskTexture* texture) override;
    void setAmbientIntensity(float intensity) override;
    void setDiffuseColor(const float rgb[3]) override;
    void setSpecularColor(const float rgb[3]) override;
    void setEmissiveColor(const float rgb[3]) override;
    // Stored as the GL exponent, value × 128.
    void setShininess(float shininess) override;
    void setTransparency(float transparency) override;
    void reset() override;
    bool setToken(int32_t token) override;
    uint32_t getAppearanceBits() override;
    uint32_t getRenderStateBits() override;
    void setAmbientColor(const float rgb[3]) override;
    // -1 during the highlight pass, so the view sends its values again.
    int32_t getToken() override;
    TeskTexture* getTexture() override;
    int32_t apply(TeskView* view, uint32_t appearance) override;

    // With a texture: binds it and tells the view.
    void useTexture(TeskView* view);
    // 2 for a two-pass material when the view allows two passes, else 1.
    int32_t getPassCount(TeskGlView* view);
    void beginPasses();
    // 1: highlights only; 0: diffuse light with the texture.
    void selectPass(int32_t pass);
    void endPasses();

    bool isVisible() const { return visible_; }
    float getAlpha() const { return alpha_; }
    float getShininess() const { return shininess_; }
    int32_t getCurrentPass() const { return currentPass_; }

private:
    struct Routine;
    static const Routine& routine(uint32_t index);

    // Clears the unlit flag and loads the lit defaults the first time a
    // colour is set.
    void beginLit();
    void deriveAmbient();
    void updateHighlightFlag();
    void updatePassCount();
    void updateVisibility();
    void computeBits();
    int componentCount() const;
    void run(const Routine& r, TeskView* view);

    int32_t token_ = 0;
    bool visible_ = true;
    bool dirty_ = true;
    bool unlit_ = true;
    bool multipass_ = false;
    int32_t passCount_ = 1;
    int32_t currentPass_ = 0;
    uint32_t passFlags_ = 0;  // 1: texture without alpha, 2: highlights count
    uint32_t appearance_ = 0;
    uint32_t pass1Appearance_ = 0;
    uint32_t renderState_ = 0;
    float ambient_[4], diffuse_[4], specular_[4], emissive_[4];
    const float* ambientPtr_ = ambient_;
    const float* diffusePtr_ = diffuse_;
    const float* specularPtr_ = specular_;
    const float* emissivePtr_ = emissive_;
    float ambientGrey_[4];
    float shininess_ = 0;
    float alpha_ = 1;
    float ambientIntensity_ = 0.2f;
    TeskGlTexture* texture_ = nullptr;
};
