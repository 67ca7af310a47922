/*
 * Holds the current texture image with its size, component count, wrap modes, model and blend
 * color. A set replaces them all at once and records the setting node; get hands them back through
 * its reference parameters and returns the pixel pointer. With no image the size is 0 by 0, the
 * component count is 0 and the pointer is null.
 */
#include <scenecore/SoTextureImageElement.h>

void SoTextureImageElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoTextureImageElement, SoReplacedElement);
}

void SoTextureImageElement::init(SoState* state) {
    SoReplacedElement::init(state);
    size.setValue(0, 0);
    numComponents = 0;
    bytes = nullptr;
}

void SoTextureImageElement::set(SoState* state, SoNode* node, const SbVec2s& imageSize,
                                int components, const unsigned char* imageBytes, int wrapModeS,
                                int wrapModeT, int textureModel, const SbColor& blend) {
    if (auto* elt = static_cast<SoTextureImageElement*>(getElement(state, classStackIndex, node)))
        elt->setElt(imageSize, components, imageBytes, wrapModeS, wrapModeT, textureModel, blend);
}

void SoTextureImageElement::setElt(const SbVec2s& imageSize, int components,
                                   const unsigned char* imageBytes, int wrapModeS, int wrapModeT,
                                   int textureModel, const SbColor& blend) {
    size = imageSize;
    numComponents = components;
    // Only the pointer is kept, so the pixel buffer must outlive its use through this element.
    bytes = imageBytes;
    wrapS = wrapModeS;
    wrapT = wrapModeT;
    model = textureModel;
    blendColor = blend;
}

const unsigned char* SoTextureImageElement::get(SoState* state, SbVec2s& imageSize, int& components,
                                                int& wrapModeS, int& wrapModeT, int& textureModel,
                                                SbColor& blend) {
    auto* elt = static_cast<const SoTextureImageElement*>(getConstElement(state, classStackIndex));
    imageSize = elt->size;
    components = elt->numComponents;
    wrapModeS = elt->wrapS;
    wrapModeT = elt->wrapT;
    textureModel = elt->model;
    blend = elt->blendColor;
    return elt->bytes;
}

SbBool SoTextureImageElement::containsTransparency(SoState* state) {
    auto* elt = static_cast<const SoTextureImageElement*>(getConstElement(state, classStackIndex));
    // Two components are gray with alpha and four are color with alpha. The count alone decides: a
    // fully opaque four-component image still counts as transparent, and no image (0 components)
    // does not.
    return elt->numComponents == 2 || elt->numComponents == 4;
}

// Gives the same empty image as init, without needing a state.
const unsigned char* SoTextureImageElement::getDefault(SbVec2s& imageSize, int& components) {
    imageSize.setValue(0, 0);
    components = 0;
    return nullptr;
}
