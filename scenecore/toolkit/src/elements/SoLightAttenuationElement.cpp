#include <scenecore/SoLightAttenuationElement.h>

void SoLightAttenuationElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoLightAttenuationElement, SoReplacedElement);
}

void SoLightAttenuationElement::init(SoState* state) {
    SoReplacedElement::init(state);
    attenuation = getDefault();
}

void SoLightAttenuationElement::set(SoState* state, SoNode* node, const SbVec3f& value) {
    if (auto* elt =
            static_cast<SoLightAttenuationElement*>(getElement(state, classStackIndex, node)))
        elt->attenuation = value;
}

const SbVec3f& SoLightAttenuationElement::get(SoState* state) {
    return static_cast<const SoLightAttenuationElement*>(getConstElement(state, classStackIndex))
        ->attenuation;
}

SbBool SoLightAttenuationElement::matches(const SoElement* elt) const {
    return static_cast<const SoLightAttenuationElement*>(elt)->attenuation == attenuation;
}

SoElement* SoLightAttenuationElement::copyMatchInfo() const {
    auto* copy = static_cast<SoLightAttenuationElement*>(createSameType());
    if (copy != nullptr) {
        copy->nodeId = nodeId;
        copy->attenuation = attenuation;
    }
    return copy;
}
