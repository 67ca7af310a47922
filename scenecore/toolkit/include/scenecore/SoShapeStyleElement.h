#pragma once
// A summary for shapes of several other elements: whether a shape may be
// skipped or delayed, whether it needs normals and texture coordinates, and
// the render-case bits from which vertex shapes choose a drawing routine.

#include <cstdint>

#include <scenecore/SoSubElement.h>

class SoShapeStyleElement : public SoElement {
    SO_ELEMENT_HEADER(SoShapeStyleElement)
    // Bits of mightNotRender().
    enum DelayFlags { INVISIBLE_BIT = 0x1, BBOX_BIT = 0x2, DELAY_TRANSP_BIT = 0x4 };
    // Bits of getRenderCaseMask().
    enum RenderCaseBits {
        TEXCOORD_BIT = 0x1,
        LIGHTING_BITS = 0x6,
        FIXED_BITS = 0x38,
        OVERRIDE_BIT = 0x40,
        TEXFUNC_BIT = 0x80,
    };

    static void initClass();

    static const SoShapeStyleElement* get(SoState* state);
    static void setDrawStyle(SoState* state, int32_t style);
    static void setComplexityType(SoState* state, int32_t type);
    static void setTransparencyType(SoState* state, int32_t type);
    static void setTextureEnabled(SoState* state, SbBool enabled);
    static void setTextureFunction(SoState* state, SbBool function);
    static void setLightModel(SoState* state, int32_t model);
    static void setOverrides(SoState* state, SbBool overrides);
    static SbBool isScreenDoor(SoState* state);

    uint32_t mightNotRender() const { return delayFlags; }
    SbBool needNormals() const { return needNorms; }
    SbBool needTexCoords() const { return textureEnabled && !textureFunction; }
    SbBool isTextureFunction() const { return textureFunction; }
    uint32_t getRenderCaseMask() const { return renderCaseMask; }

    void init(SoState* state) override;
    void push(SoState* state) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    static SoShapeStyleElement* getWritable(SoState* state);
    void setTexCoordBit() {
        if (textureEnabled && !textureFunction)
            renderCaseMask |= TEXCOORD_BIT;
        else
            renderCaseMask &= ~uint32_t(TEXCOORD_BIT);
    }

    uint32_t delayFlags = 0;
    SbBool needNorms = TRUE;
    SbBool textureEnabled = FALSE;
    SbBool textureFunction = FALSE;
    uint32_t renderCaseMask = 0;
};
