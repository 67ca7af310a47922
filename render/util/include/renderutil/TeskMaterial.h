#pragma once
// The material both back-ends implement (render object type 3): the colours,
// shininess, transparency and texture of an appearance. The shared view base
// asks it which appearance and render-state bits a shape drawn with it needs
// and has it send what the device lacks.

#include <renderutil/TeskObject.h>
#include <renderutil/TeskTexture.h>

class TeskView;

class TeskMaterial : public TeskObject {
public:
    // Referenced; null removes the texture.
    virtual void setTexture(TeskTexture* texture) = 0;
    virtual void setAmbientIntensity(float intensity) = 0;
    virtual void setDiffuseColor(const float rgb[3]) = 0;
    virtual void setSpecularColor(const float rgb[3]) = 0;
    virtual void setEmissiveColor(const float rgb[3]) = 0;
    // 0 to 1.
    virtual void setShininess(float shininess) = 0;
    virtual void setTransparency(float transparency) = 0;
    // Back to the values of a new material.
    virtual void reset() = 0;
    // The identity the player gives the material; marks it changed.
    virtual bool setToken(int32_t token) = 0;
    // The appearance index bits this material needs.
    virtual uint32_t getAppearanceBits() = 0;
    // The render-state bits this material permits.
    virtual uint32_t getRenderStateBits() = 0;
    virtual void setAmbientColor(const float rgb[3]) = 0;
    // The identity the view remembers for the values it holds.
    virtual int32_t getToken() = 0;
    virtual TeskTexture* getTexture() = 0;
    // Sends the parts named by appearance to the device.
    virtual int32_t apply(TeskView* view, uint32_t appearance) = 0;

    // Set when the view must send everything again; the view clears it.
    bool changed = true;

protected:
    TeskMaterial() : TeskObject(TESK_MATERIAL) {}
};
