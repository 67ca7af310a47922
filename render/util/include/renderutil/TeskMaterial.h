#pragma once
// What the shared view base needs of a back-end's material and texture: the
// appearance and render-state bits a shape drawn with the material needs,
// its texture, its token and the operation that sends it to the device.

#include <renderutil/TeskObject.h>

class TeskView;

class TeskTexture : public TeskObject {
protected:
    TeskTexture() : TeskObject(TESK_TEXTURE) {}
};

class TeskMaterial : public TeskObject {
public:
    // The appearance index bits this material needs.
    virtual uint32_t getAppearanceBits() = 0;
    // The render-state bits this material permits.
    virtual uint32_t getRenderStateBits() = 0;
    // The identity the player gave the material.
    virtual int32_t getToken() = 0;
    virtual TeskTexture* getTexture() = 0;
    // Sends the parts named by appearance to the device.
    virtual int32_t apply(TeskView* view, uint32_t appearance) = 0;

    // Set when the view must send everything again; the view clears it.
    bool changed = true;

protected:
    TeskMaterial() : TeskObject(TESK_MATERIAL) {}
};
