/*
 * Keeps the override state of a traversal as one word of flags, one bit per independently fixed
 * property. Typed static getters and setters give each property its own name, and the inline ones
 * only choose a FlagBits mask and hand it to the private get and set. Diffuse colour and
 * transparency share one bit, so they are fixed and released together. The element takes part in
 * the state stack through init and push, and in state comparison through matches and
 * copyMatchInfo.
 */
#pragma once
// Which properties a node marked override has fixed: nodes below it cannot
// change them. Property nodes read the bit of their property before setting
// its element.

#include <cstdint>

#include <scenecore/SoSubElement.h>

class SoNode;

class SoOverrideElement : public SoElement {
    SO_ELEMENT_HEADER(SoOverrideElement)
    enum FlagBits {
        // Each value is a separate power of two, so properties combine in one word: DRAW_STYLE
        // with LINE_WIDTH gives 0x40 | 0x1000 = 0x1040. A new property needs a bit of its own, the
        // next free one being 0x80000, or it would be fixed together with the one it shares.
        AMBIENT_COLOR = 0x1,
        COLOR_INDEX = 0x2,
        COMPLEXITY = 0x4,
        COMPLEXITY_TYPE = 0x8,
        CREASE_ANGLE = 0x10,
        DIFFUSE_COLOR = 0x20,  // diffuse colour and transparency
        DRAW_STYLE = 0x40,
        EMISSIVE_COLOR = 0x80,
        FONT_NAME = 0x100,
        FONT_SIZE = 0x200,
        LIGHT_MODEL = 0x400,
        LINE_PATTERN = 0x800,
        LINE_WIDTH = 0x1000,
        MATERIAL_BINDING = 0x2000,
        POINT_SIZE = 0x4000,
        PICK_STYLE = 0x8000,
        SHAPE_HINTS = 0x10000,
        SHININESS = 0x20000,
        SPECULAR_COLOR = 0x40000,
    };

    static void initClass();

    static SbBool getAmbientColorOverride(SoState* s) { return get(s, AMBIENT_COLOR); }
    static SbBool getColorIndexOverride(SoState* s) { return get(s, COLOR_INDEX); }
    static SbBool getComplexityOverride(SoState* s) { return get(s, COMPLEXITY); }
    static SbBool getComplexityTypeOverride(SoState* s) { return get(s, COMPLEXITY_TYPE); }
    static SbBool getCreaseAngleOverride(SoState* s) { return get(s, CREASE_ANGLE); }
    static SbBool getDiffuseColorOverride(SoState* s) { return get(s, DIFFUSE_COLOR); }
    static SbBool getDrawStyleOverride(SoState* s) { return get(s, DRAW_STYLE); }
    static SbBool getEmissiveColorOverride(SoState* s) { return get(s, EMISSIVE_COLOR); }
    static SbBool getFontNameOverride(SoState* s) { return get(s, FONT_NAME); }
    static SbBool getFontSizeOverride(SoState* s) { return get(s, FONT_SIZE); }
    static SbBool getLightModelOverride(SoState* s) { return get(s, LIGHT_MODEL); }
    static SbBool getLinePatternOverride(SoState* s) { return get(s, LINE_PATTERN); }
    static SbBool getLineWidthOverride(SoState* s) { return get(s, LINE_WIDTH); }
    static SbBool getMaterialBindingOverride(SoState* s) { return get(s, MATERIAL_BINDING); }
    static SbBool getPickStyleOverride(SoState* s) { return get(s, PICK_STYLE); }
    static SbBool getPointSizeOverride(SoState* s) { return get(s, POINT_SIZE); }
    static SbBool getShapeHintsOverride(SoState* s) { return get(s, SHAPE_HINTS); }
    static SbBool getShininessOverride(SoState* s) { return get(s, SHININESS); }
    static SbBool getSpecularColorOverride(SoState* s) { return get(s, SPECULAR_COLOR); }
    // Reads the diffuse colour bit, so it answers the same as getDiffuseColorOverride for the same
    // state.
    static SbBool getTransparencyOverride(SoState* s) { return get(s, DIFFUSE_COLOR); }

    // The inline setters ignore their node argument and discard the element set answers, so a
    // caller cannot tell from them that a disabled stack left the flag unwritten.
    static void setAmbientColorOverride(SoState* s, SoNode*, SbBool f) { set(s, AMBIENT_COLOR, f); }
    static void setColorIndexOverride(SoState* s, SoNode*, SbBool f) { set(s, COLOR_INDEX, f); }
    static void setComplexityOverride(SoState* s, SoNode*, SbBool f) { set(s, COMPLEXITY, f); }
    static void setComplexityTypeOverride(SoState* s, SoNode*, SbBool f) {
        set(s, COMPLEXITY_TYPE, f);
    }
    static void setCreaseAngleOverride(SoState* s, SoNode*, SbBool f) { set(s, CREASE_ANGLE, f); }
    static void setDiffuseColorOverride(SoState* s, SoNode*, SbBool f);
    static void setDrawStyleOverride(SoState* s, SoNode*, SbBool f) { set(s, DRAW_STYLE, f); }
    static void setEmissiveColorOverride(SoState* s, SoNode*, SbBool f) {
        set(s, EMISSIVE_COLOR, f);
    }
    static void setFontNameOverride(SoState* s, SoNode*, SbBool f) { set(s, FONT_NAME, f); }
    static void setFontSizeOverride(SoState* s, SoNode*, SbBool f) { set(s, FONT_SIZE, f); }
    static void setLightModelOverride(SoState* s, SoNode*, SbBool f) { set(s, LIGHT_MODEL, f); }
    static void setLinePatternOverride(SoState* s, SoNode*, SbBool f) { set(s, LINE_PATTERN, f); }
    static void setLineWidthOverride(SoState* s, SoNode*, SbBool f) { set(s, LINE_WIDTH, f); }
    static void setMaterialBindingOverride(SoState* s, SoNode*, SbBool f);
    static void setPickStyleOverride(SoState* s, SoNode*, SbBool f) { set(s, PICK_STYLE, f); }
    static void setPointSizeOverride(SoState* s, SoNode*, SbBool f) { set(s, POINT_SIZE, f); }
    static void setShapeHintsOverride(SoState* s, SoNode*, SbBool f) { set(s, SHAPE_HINTS, f); }
    static void setShininessOverride(SoState* s, SoNode*, SbBool f) { set(s, SHININESS, f); }
    static void setSpecularColorOverride(SoState* s, SoNode*, SbBool f) {
        set(s, SPECULAR_COLOR, f);
    }
    // Goes through setDiffuseColorOverride, node included, instead of calling set, so whatever
    // that setter does holds for transparency too. Passing FALSE here therefore also releases the
    // diffuse colour.
    static void setTransparencyOverride(SoState* s, SoNode* n, SbBool f) {
        setDiffuseColorOverride(s, n, f);
    }

    void init(SoState* state) override;
    void push(SoState* state) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    // Takes a mask from FlagBits, not a bit position: COMPLEXITY_TYPE is asked for as 0x8, not as
    // 3.
    static SbBool get(SoState* state, uint32_t bit);
    // Answers the element written, or null when the stack is not enabled.
    static SoOverrideElement* set(SoState* state, uint32_t bit, SbBool flag);

    // The only data this class adds, zero meaning that nothing is overridden. Another data member
    // would also have to be considered in init, push, matches and copyMatchInfo.
    uint32_t flags = 0;
};
