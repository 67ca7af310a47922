/*
 * Binds an image supplied by a subclass through setImage and keeps the display list made for it.
 * GLRenderChildren switches texturing on or off, tells the lazy material which terms the image
 * takes over, and sends the image, reusing the list while context and quality match. setImage and
 * notify drop the list, so a changed image or field is sent anew.
 */
#include <scenecore/ZvTexture.h>

#include <scenecore/SbColor.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoGLTextureImageElement.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureQualityElement.h>
#include <scenecore/ZvGLLazyMaterialElement.h>

#include <platformgl/Gl.h>

SO_NODE_ABSTRACT_SOURCE(ZvTexture, ZvNode);

void ZvTexture::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvTexture, ZvNode, "Texture");
    SoGLRenderAction::enableElement(SoGLTextureEnabledElement::getClassTypeId(),
                                    SoGLTextureEnabledElement::getClassStackIndex());
    SoGLRenderAction::enableElement(SoGLTextureImageElement::getClassTypeId(),
                                    SoGLTextureImageElement::getClassStackIndex());
    SoGLRenderAction::enableElement(SoTextureQualityElement::getClassTypeId(),
                                    SoTextureQualityElement::getClassStackIndex());
    SoGLRenderAction::enableElement(SoShapeStyleElement::getClassTypeId(),
                                    SoShapeStyleElement::getClassStackIndex());
}

ZvTexture::ZvTexture() {
    SO_NODE_CONSTRUCTOR(ZvTexture);
    SO_NODE_ADD_FIELD(repeatS, (TRUE));
    SO_NODE_ADD_FIELD(repeatT, (TRUE));
}

ZvTexture::~ZvTexture() { releaseDisplayList(); }

void ZvTexture::releaseDisplayList(SoState* state) {
    if (displayList_ == nullptr) return;
    displayList_->unref(state);
    displayList_ = nullptr;
}

// Keeps the caller's pointer without copying, so the bytes must stay valid until the next
// setImage.
void ZvTexture::setImage(const SbVec2s& size, int numComponents, const unsigned char* bytes) {
    imageSize_ = size;
    numComponents_ = numComponents;
    imageBytes_ = bytes;
    releaseDisplayList();
}

ZvNode::FieldAccess ZvTexture::getFieldAccess(const SoField* field) const {
    if (field == &repeatS || field == &repeatT) return FIELD;
    return ZvNode::getFieldAccess(field);
}

void ZvTexture::notify(SoNotList* list) {
    // The wrap modes are part of the list, so a change of repeatS or repeatT makes it stale.
    releaseDisplayList();
    ZvNode::notify(list);
}

void ZvTexture::GLRenderChildren(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // The highlight pass of a two-pass shape draws untextured.
    if (ZvGLLazyMaterialElement::getPassMode(state) ==
        ZvGLLazyMaterialElement::SPECULAR_AND_EMISSION)
        return;
    const float quality = SoTextureQualityElement::get(state);
    // An image of no pixels or of more than four components cannot be sent.
    const bool usable = imageBytes_ != nullptr && imageSize_[0] > 0 && imageSize_[1] > 0 &&
                        numComponents_ >= 1 && numComponents_ <= 4;
    // Written as a negation so that a NaN quality also turns texturing off; the children are
    // traversed either way.
    if (!usable || !(quality > 0.0f)) {
        SoGLTextureEnabledElement::set(state, FALSE);
        ZvNode::GLRenderChildren(action);
        return;
    }
    SoGLTextureEnabledElement::set(state, TRUE);
    const int wrapS = repeatS.getValue() ? GL_REPEAT : GL_CLAMP;
    const int wrapT = repeatT.getValue() ? GL_REPEAT : GL_CLAMP;
    // Three or four components carry colour, two or four carry alpha: a four-component image sets
    // both overrides, a one-component image neither.
    if (numComponents_ >= 3) ZvGLLazyMaterialElement::setTextureColorOverride(state, this);
    if (numComponents_ == 2 || numComponents_ == 4)
        ZvGLLazyMaterialElement::setTextureAlpha(state, this);

    // A display list belongs to one OpenGL context, and its image was prepared for one quality.
    if (displayList_ != nullptr &&
        (displayList_->getContext() != SoGLCacheContextElement::get(state) ||
         displayListQuality_ != quality))
        releaseDisplayList(state);
    const bool had = displayList_ != nullptr;
    SoGLDisplayList* list =
        SoGLTextureImageElement::set(state, this, imageSize_, numComponents_, imageBytes_, quality,
                                     wrapS, wrapT, GL_MODULATE, SbColor(0, 0, 0), displayList_);
    // A list passed in is already referenced, so only a new one is stored; if none came back, the
    // next render tries again.
    if (!had && list != nullptr) {
        displayList_ = list;
        displayList_->ref();
        displayListQuality_ = quality;
    }
    ZvNode::GLRenderChildren(action);
}
