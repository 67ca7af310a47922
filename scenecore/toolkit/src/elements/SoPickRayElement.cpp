#include <scenecore/SoError.h>
#include <scenecore/SoPickRayElement.h>

void SoPickRayElement::initClass() { SO_ELEMENT_INIT_CLASS(SoPickRayElement, SoElement); }

void SoPickRayElement::set(SoState* state, const SbViewVolume& newVolume) {
    if (auto* elt = static_cast<SoPickRayElement*>(getElement(state, classStackIndex)))
        elt->volume = newVolume;
}

const SbViewVolume& SoPickRayElement::get(SoState* state) {
    return static_cast<const SoPickRayElement*>(getConstElement(state, classStackIndex))->volume;
}

SbBool SoPickRayElement::matches(const SoElement*) const {
    SoDebugError::post("SoPickRayElement::matches", "This method should never be called!");
    return FALSE;
}

SoElement* SoPickRayElement::copyMatchInfo() const {
    SoDebugError::post("SoPickRayElement::copyMatchInfo", "This method should never be called!");
    return nullptr;
}
