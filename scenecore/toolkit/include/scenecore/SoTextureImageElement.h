#pragma once
// The texture image in force with its wrapping, model and blend colour, set
// by texture nodes. The bytes belong to the node that set them.

#include <cstdint>

#include <scenecore/SbColor.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SoReplacedElement.h>

class SoTextureImageElement : public SoReplacedElement {
    SO_ELEMENT_HEADER(SoTextureImageElement)
    static void initClass();

    static void set(SoState* state, SoNode* node, const SbVec2s& size, int numComponents,
                    const unsigned char* bytes, int wrapS, int wrapT, int model,
                    const SbColor& blendColor);
    // The bytes, with the rest through the out-arguments.
    static const unsigned char* get(SoState* state, SbVec2s& size, int& numComponents, int& wrapS,
                                    int& wrapT, int& model, SbColor& blendColor);
    // Whether the image has an alpha channel (2 or 4 components).
    static SbBool containsTransparency(SoState* state);
    static const unsigned char* getDefault(SbVec2s& size, int& numComponents);

    void init(SoState* state) override;
    virtual void setElt(const SbVec2s& size, int numComponents, const unsigned char* bytes,
                        int wrapS, int wrapT, int model, const SbColor& blendColor);

protected:
    SbVec2s size{0, 0};
    int numComponents = 0;
    const unsigned char* bytes = nullptr;
    int wrapS = 0;
    int wrapT = 0;
    int model = 0;
    SbColor blendColor{0.0f, 0.0f, 0.0f};
};
