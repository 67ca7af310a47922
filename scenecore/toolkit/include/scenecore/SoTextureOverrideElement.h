#pragma once
// Whether a node marked override has fixed the texture quality or the
// texture image for the nodes below it.

#include <cstdint>

#include <scenecore/SoSubElement.h>

class SoTextureOverrideElement : public SoElement {
    SO_ELEMENT_HEADER(SoTextureOverrideElement)
    enum FlagBits { TEXTURE_QUALITY = 0x1, TEXTURE_IMAGE = 0x2 };

    static void initClass();

    static SbBool getQualityOverride(SoState* state);
    static SbBool getImageOverride(SoState* state);
    static void setQualityOverride(SoState* state, SbBool flag);
    static void setImageOverride(SoState* state, SbBool flag);

    void init(SoState* state) override;
    void push(SoState* state) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    static void set(SoState* state, uint32_t bit, SbBool flag);

    uint32_t flags = 0;
};
