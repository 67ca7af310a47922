/*
 * Keeps the texture quality and texture image override flags as bits of one word, both off at the
 * start. The public setters go through set, which changes one bit and leaves the other as push
 * copied it from below. Matching compares the whole word, so a difference in either flag is a
 * mismatch.
 */
#include <scenecore/SoState.h>
#include <scenecore/SoTextureOverrideElement.h>

void SoTextureOverrideElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoTextureOverrideElement, SoElement);
}

void SoTextureOverrideElement::init(SoState*) { flags = 0; }

void SoTextureOverrideElement::push(SoState* state) {
    flags = static_cast<const SoTextureOverrideElement*>(getNextInStack())->flags;
    // A later set changes one bit while the other still comes from below, so an open cache has to
    // depend on that element too.
    if (state->isCacheOpen()) captureBelow(state);
}

SbBool SoTextureOverrideElement::getQualityOverride(SoState* state) {
    return (static_cast<const SoTextureOverrideElement*>(getConstElement(state, classStackIndex))
                ->flags &
            TEXTURE_QUALITY) != 0;
}

SbBool SoTextureOverrideElement::getImageOverride(SoState* state) {
    return (static_cast<const SoTextureOverrideElement*>(getConstElement(state, classStackIndex))
                ->flags &
            TEXTURE_IMAGE) != 0;
}

void SoTextureOverrideElement::setQualityOverride(SoState* state, SbBool flag) {
    set(state, TEXTURE_QUALITY, flag);
}

void SoTextureOverrideElement::setImageOverride(SoState* state, SbBool flag) {
    set(state, TEXTURE_IMAGE, flag);
}

void SoTextureOverrideElement::set(SoState* state, uint32_t bit, SbBool flag) {
    auto* elt = static_cast<SoTextureOverrideElement*>(getElement(state, classStackIndex));
    if (elt == nullptr) return;
    // With both flags on, clearing the image flag leaves the quality flag on.
    if (flag)
        elt->flags |= bit;
    else
        elt->flags &= ~bit;
}

SbBool SoTextureOverrideElement::matches(const SoElement* elt) const {
    return static_cast<const SoTextureOverrideElement*>(elt)->flags == flags;
}

SoElement* SoTextureOverrideElement::copyMatchInfo() const {
    auto* copy = static_cast<SoTextureOverrideElement*>(createSameType());
    if (copy != nullptr) copy->flags = flags;
    return copy;
}
