#pragma once
// Holds the VRML97 material the next geometry draws with and remembers
// which parts of the OpenGL material are already current, so that a run
// of shapes sharing one material sends it once. Carries the VRML97
// lighting rules for textures, screen-door or blended transparency, unlit
// lines, points and emissive-only materials, and the two texture passes of
// ZvShape. One instance per state: it is never pushed.

#include <cstdint>

#include <scenecore/SoSubElement.h>

class SoNode;
class ZvMaterial;

class ZvGLLazyMaterialElement : public SoElement {
    SO_ELEMENT_HEADER(ZvGLLazyMaterialElement)
    // Parts known to be current in OpenGL.
    enum SentBits {
        AMBIENT = 0x01,
        DIFFUSE = 0x02,
        SPECULAR = 0x04,
        EMISSION = 0x08,
        SHININESS = 0x10,
        STIPPLE = 0x20,
        LIGHTING = 0x40,
        ALL_SENT = 0x7F,
    };
    // A texture replaces the diffuse colour (RGB) or carries alpha.
    enum TextureFlags { TEXTURE_COLOR = 0x02, TEXTURE_ALPHA = 0x20 };
    enum PassMode { ALL_TERMS = 0, AMBIENT_AND_DIFFUSE = 1, SPECULAR_AND_EMISSION = 2 };
    // Shape kinds for sendMaterial: what the unlit colour is taken from.
    enum ShapeKind { FACES = 2, LINES_AND_POINTS = 8 };

    static void initClass();

    static void setMaterial(SoState* state, ZvMaterial* material);
    static ZvMaterial* getMaterial(SoState* state);
    // Called by every geometry just before it draws.
    static void sendMaterial(SoState* state, int lit, int shapeKind);
    static void setScreenDoor(SoState* state, int flag);
    static int isScreenDoor(SoState* state);
    // 0 without material or in screen-door mode.
    static float getTransparency(SoState* state);
    static void setTextureColorOverride(SoState* state, SoNode* texture);
    static void setTextureAlpha(SoState* state, SoNode* texture);
    static void setPassMode(SoState* state, int mode);
    static int getPassMode(SoState* state);
    // Forgets that the parts of `mask` are current (new frame, new cache).
    static void clearSent(SoState* state, int mask = ALL_SENT);
    static int getSent(SoState* state);

    void init(SoState* state) override;
    void push(SoState* state) override {}
    void pop(SoState* state, const SoElement* prevTopElement) override {}
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;
    ~ZvGLLazyMaterialElement() override;

private:
    static ZvGLLazyMaterialElement* getInstance(SoState* state);
    void sendLit(SoState* state);
    void sendUnlit(SoState* state, const float* color);
    // Each part of `parts` that is not current yet.
    void sendParts(SoState* state, int parts);
    void sendStipple(SoState* state);
    float clampedTransparency() const;

    int passMode = ALL_TERMS;
    ZvMaterial* material = nullptr;
    // The material's node id when it became current: a changed field
    // changes it.
    uint64_t materialId = 0;
    int lightingOn = FALSE;
    int screenDoor = TRUE;
    int sent = 0;
    int textureFlags = 0;
    // The texture flags the diffuse colour and the stipple were sent under.
    int sentTextureFlags = 0;
};
