#pragma once
// All material and colouring state in one element: diffuse colours (as
// colours, packed words or indices), transparencies, ambient, emissive and
// specular colour, shininess, colour material, blending, light model and
// transparency type. Setters compare first and push only on a change; the
// OpenGL form sends only what OpenGL does not hold yet.

#include <cstdint>

#include <scenecore/SbColor.h>
#include <scenecore/SoSubElement.h>

class SoColorPacker;
class SoMFColor;
class SoMFFloat;
class SoNode;

class SoLazyElement : public SoElement {
    SO_ELEMENT_HEADER(SoLazyElement)
    // Component bits of the registration operations and setMaterials.
    enum Masks {
        LIGHT_MODEL_MASK = 0x1,
        COLOR_MATERIAL_MASK = 0x2,
        DIFFUSE_MASK = 0x4,
        AMBIENT_MASK = 0x8,
        EMISSIVE_MASK = 0x10,
        SPECULAR_MASK = 0x20,
        SHININESS_MASK = 0x40,
        BLENDING_MASK = 0x80,
        TRANSPARENCY_MASK = 0x100,
        ALL_MASK = 0x1FF,
    };
    enum LightModel { BASE_COLOR = 0, PHONG = 1 };

    static void initClass();

    // Getters; while a cache is open each registers what it read.
    static SbColor getDiffuse(SoState* state, int index);
    static float getTransparency(SoState* state, int index);
    static int32_t getColorIndex(SoState* state, int index);
    static const uint32_t* getPackedColors(SoState* state);
    static const int32_t* getColorIndices(SoState* state);
    static const SbColor& getAmbient(SoState* state);
    static const SbColor& getEmissive(SoState* state);
    static const SbColor& getSpecular(SoState* state);
    static float getShininess(SoState* state);
    static SbBool getColorMaterial(SoState* state);
    static SbBool getBlending(SoState* state);
    static int32_t getLightModel(SoState* state);

    static const SoLazyElement* getInstance(SoState* state);
    static SoLazyElement* getWInstance(SoState* state);

    // Setters: each writes (and pushes) only when the value changed.
    static void setDiffuse(SoState* state, SoNode* node, int32_t numColors, const SbColor* colors,
                           SoColorPacker* packer);
    static void setTransparency(SoState* state, SoNode* node, int32_t numTransparencies,
                                const float* transparencies, SoColorPacker* packer);
    static void setColorIndices(SoState* state, SoNode* node, int32_t numIndices,
                                const int32_t* indices);
    // `packedTransparent`: the node's own flag that a colour is not opaque.
    static void setPacked(SoState* state, SoNode* node, int32_t numColors, const uint32_t* colors,
                          SbBool packedTransparent = FALSE);
    static void setTransparencyType(SoState* state, int32_t type);
    static void setAmbient(SoState* state, const SbColor& color);
    static void setEmissive(SoState* state, const SbColor& color);
    static void setSpecular(SoState* state, const SbColor& color);
    static void setShininess(SoState* state, float value);
    static void setBlending(SoState* state, SbBool value);
    static void setLightModel(SoState* state, int32_t model);
    static void setColorMaterial(SoState* state, SbBool value);
    static void setMaterials(SoState* state, SoNode* node, uint32_t mask, SoColorPacker* packer,
                             const SoMFColor& diffuse, const SoMFFloat& transparency,
                             const SoMFColor& ambient, const SoMFColor& emissive,
                             const SoMFColor& specular, const SoMFFloat& shininess);

    static SbColor getDefaultDiffuse() { return SbColor(0.8f, 0.8f, 0.8f); }
    static SbColor getDefaultAmbient() { return SbColor(0.2f, 0.2f, 0.2f); }
    static SbColor getDefaultEmissive() { return SbColor(0.0f, 0.0f, 0.0f); }
    static SbColor getDefaultSpecular() { return SbColor(0.0f, 0.0f, 0.0f); }
    static float getDefaultShininess() { return 0.2f; }
    static float getDefaultTransparency() { return 0.0f; }
    static uint32_t getDefaultPacked() { return 0xFFCCCCCC; }
    static int32_t getDefaultColorIndex() { return 1; }
    static int32_t getDefaultLightModel() { return PHONG; }
    // Number of screen-door stipple levels.
    static int getNumPatterns() { return 64; }

    int32_t getNumDiffuse() const { return numDiffuse; }
    int32_t getNumTransparencies() const { return numTransparencies; }
    int32_t getNumColorIndices() const { return colorIndices != nullptr ? numDiffuse : 0; }
    SbBool isPacked() const { return packed; }
    SbBool isTransparent() const;
    const SbColor* getDiffusePointer() const { return diffuseColors; }
    const float* getTransparencyPointer() const { return transparencies; }
    const uint32_t* getPackedPointer() const { return packedColors; }
    const int32_t* getColorIndexPointer() const { return colorIndices; }
    int32_t getStippleNum() const { return stippleNum; }
    int32_t getTransparencyType() const { return transparencyType; }

    void init(SoState* state) override;
    void push(SoState* state) override;
    // The plain element takes no part in cache matching.
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

    // Element operations, overridden by the OpenGL form.
    virtual void registerRedundantSet(SoState* state, uint32_t bitmask);
    virtual void registerGetDependence(SoState* state, uint32_t bitmask);
    virtual void setDiffuseElt(SoNode* node, int32_t numColors, const SbColor* colors,
                               SoColorPacker* packer);
    virtual void setPackedElt(SoNode* node, int32_t numColors, const uint32_t* colors,
                              SbBool packedTransparent);
    virtual void setColorIndexElt(SoNode* node, int32_t numIndices, const int32_t* indices);
    virtual void setTranspElt(SoNode* node, int32_t numTransparencies, const float* values,
                              SoColorPacker* packer);
    virtual void setTranspTypeElt(int32_t type) { transparencyType = type; }
    virtual void setAmbientElt(const SbColor& color) { ambient = color; }
    virtual void setEmissiveElt(const SbColor& color) { emissive = color; }
    virtual void setSpecularElt(const SbColor& color) { specular = color; }
    virtual void setShininessElt(float value) { shininess = value; }
    virtual void setColorMaterialElt(SbBool value);
    virtual void setBlendingElt(SbBool value) { blending = value; }
    virtual void setLightModelElt(SoState* state, int32_t model);
    virtual void setMaterialElt(SoNode* node, uint32_t bitmask, SoColorPacker* packer,
                                const SoMFColor& diffuse, const SoMFFloat& transparency,
                                const SoMFColor& ambient, const SoMFColor& emissive,
                                const SoMFColor& specular, const SoMFFloat& shininess);

protected:
    // The stipple level of a transparency under the current transparency type.
    int32_t stippleFor(float transparency) const;
    // The current element for setters: null when the stack is not enabled.
    static SoLazyElement* getCurrent(SoState* state);
    // Registers a redundant set with the current element while a cache is open.
    static void noteRedundant(SoState* state, SoLazyElement* current, uint32_t bitmask);

    uint64_t diffuseNodeId = 0;
    uint64_t transparencyNodeId = 0;
    SbColor ambient;
    SbColor emissive;
    SbColor specular;
    float shininess = 0.2f;
    SbBool colorMaterial = FALSE;
    SbBool blending = FALSE;
    int32_t lightModel = PHONG;
    int32_t stippleNum = 0;
    SbBool packed = FALSE;
    SbBool packedTransparent = FALSE;
    int32_t numDiffuse = 1;
    int32_t numTransparencies = 1;
    const SbColor* diffuseColors = nullptr;
    const float* transparencies = nullptr;
    const uint32_t* packedColors = nullptr;
    const int32_t* colorIndices = nullptr;
    int32_t transparencyType = 0;
    uint32_t cacheSetMask = 0;
    uint32_t cacheSentMask = 0;
    uint32_t pendingMask = 0;  // kept by the OpenGL form, never copied by push
};
