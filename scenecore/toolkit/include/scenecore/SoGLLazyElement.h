#pragma once
// The OpenGL form of the lazy material element: setters only mark what
// differs from a mirror of the OpenGL state as pending, and a shape's send
// issues the pending components whose values really differ. It also records
// for render caches which OpenGL state a display list relied on or changed,
// so that a cached list replays correctly. Screen-door transparency is drawn
// with 65 polygon stipple patterns.

#include <cstdint>

#include <scenecore/SoColorPacker.h>
#include <scenecore/SoLazyElement.h>

class SoGLRenderCache;

class SoGLLazyElement : public SoLazyElement {
    SO_ELEMENT_HEADER(SoGLLazyElement)
    // What a cached display list leaves in OpenGL, per component.
    struct GLLazyState {
        uint64_t GLDiffuseNodeId = 0;
        uint64_t GLTranspNodeId = 0;
        float GLAmbient[4] = {0, 0, 0, 1};
        float GLEmissive[4] = {0, 0, 0, 1};
        float GLSpecular[4] = {0, 0, 0, 1};
        float GLShininess = 0;
        int32_t GLColorMaterial = 0;
        int32_t GLLightModel = 0;
        int32_t GLBlending = 0;
        int32_t GLStippleNum = 0;
    };
    // The shorthands' masks.
    enum SendMasks { NO_MATERIAL_MASK = 0x183, ONLY_DIFFUSE_MASK = 0x187 };

    static void initClass();

    // The current element, or null when the stack is not enabled.
    static SoGLLazyElement* getInstance(SoState* state);
    static SbBool isColorIndex(SoState* state);

    // Sends the pending components of `mask` (also records for a cache being built).
    void send(SoState* state, uint32_t mask);
    void reallySend(SoState* state, uint32_t mask);
    void sendAllMaterial(SoState* state) { send(state, ALL_MASK); }
    void sendNoMaterial(SoState* state) { send(state, NO_MATERIAL_MASK); }
    void sendOnlyDiffuseColor(SoState* state) { send(state, ONLY_DIFFUSE_MASK); }

    // One diffuse value, straight to OpenGL; the caller resets the diffuse bit.
    void sendDiffuseByIndex(int index) const;
    // One packed colour of a vertex property (R, G, B, A bytes), with its stipple.
    void sendVPPacked(SoState* state, const unsigned char* rgba);
    // OpenGL changed behind the element's back: the components are unknown.
    void reset(SoState* state, uint32_t mask);
    // Selects screen-door pattern n (0 to 64) for the current context. Some
    // drivers fill polygons under the empty pattern 64, so it also rejects
    // every fragment until another pattern is selected or the stipple is off.
    static void sendStipple(SoState* state, int n);
    // Turns the screen door off (stipple and the rejection of pattern 64).
    static void disableStipple();
    // The 128 bytes of pattern n (clamped to 0 to 64).
    static const unsigned char* getStipplePattern(int n);

    uint32_t getPendingMask() const { return pendingMask; }
    uint32_t getSentMask() const { return sentMask; }

    // ---- render cache support ----
    // A new element for a cache to record into; clears the state element's cache masks.
    static SoGLLazyElement* copyLazyMatchInfo(SoState* state);
    SbBool lazyMatches(uint32_t checkGL, uint32_t checkState, const SoGLLazyElement* other) const {
        if (checkGL == 0 && checkState == 0 && transparencyType == other->transparencyType)
            return TRUE;
        return fullLazyMatches(checkGL, checkState, other);
    }
    SbBool fullLazyMatches(uint32_t checkGL, uint32_t checkState,
                           const SoGLLazyElement* other) const;
    // Folds an inner cache replayed while an outer one is built into the outer one.
    void mergeCacheInfo(SoGLRenderCache* inner, SoGLRenderCache* outer, uint32_t sendFirst,
                        uint32_t checkState, uint32_t checkGL);
    void getCopyGL(const SoGLLazyElement* cacheLazy, GLLazyState& record) const;
    void copyBackGL(const SoGLLazyElement* cacheLazy, const GLLazyState& record) {
        if (cacheLazy->sentMask != 0) reallyCopyBackGL(cacheLazy->sentMask, record);
    }
    void reallyCopyBackGL(uint32_t mask, const GLLazyState& record);
    void copyGLValues(uint32_t mask, SoGLLazyElement* target) const;
    void copyOTValues(uint32_t mask, SoGLLazyElement* target) const;
    void packColors(SoColorPacker* packer);

    void init(SoState* state) override;
    void push(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;

    void registerRedundantSet(SoState* state, uint32_t bitmask) override;
    void registerGetDependence(SoState* state, uint32_t bitmask) override;
    void setDiffuseElt(SoNode* node, int32_t numColors, const SbColor* colors,
                       SoColorPacker* packer) override;
    void setPackedElt(SoNode* node, int32_t numColors, const uint32_t* colors,
                      SbBool packedTransparent) override;
    void setColorIndexElt(SoNode* node, int32_t numIndices, const int32_t* indices) override;
    void setTranspElt(SoNode* node, int32_t numTransparencies, const float* values,
                      SoColorPacker* packer) override;
    void setTranspTypeElt(int32_t type) override;
    void setAmbientElt(const SbColor& color) override;
    void setEmissiveElt(const SbColor& color) override;
    void setSpecularElt(const SbColor& color) override;
    void setShininessElt(float value) override;
    void setColorMaterialElt(SbBool value) override;
    void setBlendingElt(SbBool value) override;
    void setLightModelElt(SoState* state, int32_t model) override;
    void setMaterialElt(SoNode* node, uint32_t bitmask, SoColorPacker* packer,
                        const SoMFColor& diffuse, const SoMFFloat& transparency,
                        const SoMFColor& ambient, const SoMFColor& emissive,
                        const SoMFColor& specular, const SoMFFloat& shininess) override;

private:
    // Steps of reallySend.
    uint32_t sendLightModel(uint32_t toSend);
    uint32_t sendColorMaterial(uint32_t toSend);
    uint32_t sendColors(uint32_t toSend);
    void sendTransparency(SoState* state, int32_t stipple);
    void recordForCache(SoState* state, uint32_t asked, uint32_t sent);

    // Set-operation helpers.
    void markPending(uint32_t bit, bool differs) {
        if (differs)
            pendingMask |= bit;
        else
            pendingMask &= ~bit;
    }
    void repack(SoColorPacker* packer);
    void markDiffusePending();
    void markStipplePending();
    void setColorElt(uint32_t bit, SbColor& value, const float* mirror, const SbColor& color);
    void makeUnknown(uint32_t mask);

    uint64_t GLDiffuseNodeId = 0;
    uint64_t GLTranspNodeId = 0;
    float GLAmbient[4] = {-1, 0, 0, 1};
    float GLEmissive[4] = {-1, 0, 0, 1};
    float GLSpecular[4] = {-1, 0, 0, 1};
    float GLShininess = -1;
    int32_t GLColorMaterial = -1;
    int32_t GLLightModel = -1;
    int32_t GLBlending = -1;
    int32_t GLStippleNum = -1;
    uint32_t sentMask = 0;
    SbBool colorIndex = FALSE;
    // Colours set without a packer are packed here; nothing below points into it.
    SoColorPacker ownPacker;
    // Render cache bookkeeping, kept in a cache's copy.
    friend class SoGLRenderCache;
};
