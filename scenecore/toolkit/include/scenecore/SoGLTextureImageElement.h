#pragma once
// The OpenGL form of the texture image: sends the texture environment and
// the image, sized to what OpenGL takes and filtered by the texture
// quality, into a texture object (or, while a render cache is being built,
// into the cache's display list). Texture nodes keep the object and hand
// it back so that later renders only bind it.

#include <scenecore/SoTextureImageElement.h>

class SoGLDisplayList;

class SoGLTextureImageElement : public SoTextureImageElement {
    SO_ELEMENT_HEADER(SoGLTextureImageElement)
    static void initClass();

    // Sends the image (or binds `texObj` when given); answers the texture
    // object the element now holds (none when the image went into a cache).
    static SoGLDisplayList* set(SoState* state, SoNode* node, const SbVec2s& size,
                                int numComponents, const unsigned char* bytes, float quality,
                                int wrapS, int wrapT, int model, const SbColor& blendColor,
                                SoGLDisplayList* texObj);

    void init(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;
    // Texture images reach this element only through its own set.
    void setElt(const SbVec2s&, int, const unsigned char*, int, int, int, const SbColor&) override {
    }

private:
    void sendTexEnv() const;
    void sendTex(SoState* state);
    bool hasImage() const { return size[0] > 0 && size[1] > 0 && numComponents > 0; }

    SoGLDisplayList* texObj = nullptr;
    float quality = 0.5f;
};
