/*
 * Holds one 32-bit integer for subclasses, which pass their own stack index to the static set and
 * get so that the same code serves them all. Matching compares just the number. Reading needs the
 * element to be present in the state, whereas set does nothing when it gets none.
 */
#include <scenecore/SoInt32Element.h>

void SoInt32Element::initClass() {
    SO_ELEMENT_INIT_ABSTRACT_CLASS(SoInt32Element, SoElement, "SoInt32Element");
}

SbBool SoInt32Element::matches(const SoElement* elt) const {
    return static_cast<const SoInt32Element*>(elt)->value == value;
}

SoElement* SoInt32Element::copyMatchInfo() const {
    auto* copy = static_cast<SoInt32Element*>(createSameType());
    if (copy != nullptr) copy->value = value;
    return copy;
}

void SoInt32Element::set(int stackIndex, SoState* state, int32_t val) {
    if (auto* elt = static_cast<SoInt32Element*>(getElement(state, stackIndex))) elt->setElt(val);
}

int32_t SoInt32Element::get(int stackIndex, SoState* state) {
    return static_cast<const SoInt32Element*>(getConstElement(state, stackIndex))->value;
}
