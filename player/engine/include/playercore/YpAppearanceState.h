#pragma once
// What a Shape draws with: the back-end material loaded from a Material
// (values clamped to [0, 1]), the attached texture with its wrap modes, the
// texture matrix and what decides whether the shape waits for the
// transparent pass. An Appearance owns one; a Shape without Appearance owns
// a default one. The render action applies it before drawing.

#include <playercore/YpRenderAction.h>

#include <cstdint>

class KqrMatrix;
class TeskMaterial;
class YpMaterial;
class YpTextureNode;
class YpTextureTransform;

class YpAppearanceState {
public:
    // State mask bits the render action applies with the material.
    static constexpr uint16_t kUntextured = 0xFFFF;
    static constexpr uint16_t kTextured = 0xFFFB;

    // A state for the action's renderer with the default material and no
    // texture.
    explicit YpAppearanceState(YpRenderAction* action);
    ~YpAppearanceState();
    YpAppearanceState(const YpAppearanceState&) = delete;
    YpAppearanceState& operator=(const YpAppearanceState&) = delete;

    // Loads the Material's values (null: the back-end's defaults, token 0).
    void setMaterial(YpMaterial* material);
    // Attaches the texture's object with the texture's wrap modes.
    void attach(YpTextureNode* texture);
    void clearTexture();
    // The transform's matrix; null clears it.
    void setTextureTransform(YpTextureTransform* transform);
    // The texture matrix changed since the flag was last taken.
    int takeChangedFlags();
    // A texture is attached and its image property is set.
    int hasTextureProperty();

    TeskMaterial* getMaterialObject() const { return material_; }
    YpRenderContext getContext() const { return context_; }
    YpTextureNode* getTextureNode() const { return texture_; }
    const KqrMatrix* getTextureMatrix() const { return textureMatrix_; }
    float getTransparency() const { return transparency_; }
    int getTextureComponents() const { return textureComponents_; }
    uint16_t getStateMask() const { return stateMask_; }
    bool isTextured() const { return flags_ & kHasTexture; }
    bool getRepeatS() const { return repeatS_; }
    bool getRepeatT() const { return repeatT_; }

private:
    enum { kHasTexture = 1 };

    TeskMaterial* material_ = nullptr;  // referenced
    YpRenderContext context_;
    uint32_t flags_ = 0;
    uint16_t stateMask_ = kUntextured;
    int matrixChanged_ = 0;
    float transparency_ = 0;
    int textureComponents_ = 0;
    const KqrMatrix* textureMatrix_ = nullptr;  // the TextureTransform's
    bool repeatS_ = false;
    bool repeatT_ = false;
    YpTextureNode* texture_ = nullptr;  // not referenced
};
