/*
 * Keeps the current viewport region, starting from a 100 by 100 window. It is set without a node,
 * so matching compares the regions themselves.
 */
#include <scenecore/SoState.h>
#include <scenecore/SoViewportRegionElement.h>

void SoViewportRegionElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoViewportRegionElement, SoElement);
}

void SoViewportRegionElement::init(SoState*) { region.setWindowSize(100, 100); }

void SoViewportRegionElement::set(SoState* state, const SbViewportRegion& newRegion) {
    if (auto* elt = static_cast<SoViewportRegionElement*>(getElement(state, classStackIndex)))
        elt->setElt(newRegion);
}

const SbViewportRegion& SoViewportRegionElement::get(SoState* state) {
    // A state without this element enabled gets the shared emptyRegion. The result is a reference,
    // so the fallback has to be an object that outlives the call.
    if (!state->isElementEnabled(classStackIndex)) return emptyRegion;
    return static_cast<const SoViewportRegionElement*>(getConstElement(state, classStackIndex))
        ->region;
}

SbBool SoViewportRegionElement::matches(const SoElement* elt) const {
    return static_cast<const SoViewportRegionElement*>(elt)->region == region;
}

SoElement* SoViewportRegionElement::copyMatchInfo() const {
    auto* copy = static_cast<SoViewportRegionElement*>(createSameType());
    if (copy != nullptr) copy->region = region;
    return copy;
}
