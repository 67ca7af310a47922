/*
 * Base for elements whose whole value is one float, with shared storing, reading, comparing and
 * copying; the stack index is passed in by the caller.
 */
#include <scenecore/SoFloatElement.h>

void SoFloatElement::initClass() {
    SO_ELEMENT_INIT_ABSTRACT_CLASS(SoFloatElement, SoElement, "SoFloatElement");
}

SbBool SoFloatElement::matches(const SoElement* elt) const {
    // The comparison is exact, and a NaN does not match even itself, so a cache that depends on
    // one is found invalid.
    return static_cast<const SoFloatElement*>(elt)->value == value;
}

SoElement* SoFloatElement::copyMatchInfo() const {
    auto* copy = static_cast<SoFloatElement*>(createSameType());
    if (copy != nullptr) copy->value = value;
    return copy;
}

void SoFloatElement::set(int stackIndex, SoState* state, float val) {
    if (auto* elt = static_cast<SoFloatElement*>(getElement(state, stackIndex))) elt->setElt(val);
}

float SoFloatElement::get(int stackIndex, SoState* state) {
    return static_cast<const SoFloatElement*>(getConstElement(state, stackIndex))->value;
}
