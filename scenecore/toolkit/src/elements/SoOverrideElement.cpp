#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>

void SoOverrideElement::initClass() { SO_ELEMENT_INIT_CLASS(SoOverrideElement, SoElement); }

void SoOverrideElement::init(SoState*) { flags = 0; }

void SoOverrideElement::push(SoState* state) {
    flags = static_cast<const SoOverrideElement*>(getNextInStack())->flags;
    if (state->isCacheOpen()) captureBelow(state);
}

SbBool SoOverrideElement::get(SoState* state, uint32_t bit) {
    return (static_cast<const SoOverrideElement*>(getConstElement(state, classStackIndex))->flags &
            bit) != 0;
}

SoOverrideElement* SoOverrideElement::set(SoState* state, uint32_t bit, SbBool flag) {
    auto* elt = static_cast<SoOverrideElement*>(getElement(state, classStackIndex));
    if (elt == nullptr) return nullptr;
    if (flag)
        elt->flags |= bit;
    else
        elt->flags &= ~bit;
    return elt;
}

// The shape style keeps one bit for "a material override is in force": it
// stays set while either of the two material bits is.
void SoOverrideElement::setDiffuseColorOverride(SoState* s, SoNode*, SbBool f) {
    SoOverrideElement* elt = set(s, DIFFUSE_COLOR, f);
    if (elt == nullptr) return;
    if (f)
        SoShapeStyleElement::setOverrides(s, TRUE);
    else if ((elt->flags & MATERIAL_BINDING) == 0)
        SoShapeStyleElement::setOverrides(s, FALSE);
}

void SoOverrideElement::setMaterialBindingOverride(SoState* s, SoNode*, SbBool f) {
    SoOverrideElement* elt = set(s, MATERIAL_BINDING, f);
    if (elt == nullptr) return;
    if (f)
        SoShapeStyleElement::setOverrides(s, TRUE);
    else if ((elt->flags & DIFFUSE_COLOR) == 0)
        SoShapeStyleElement::setOverrides(s, FALSE);
}

SbBool SoOverrideElement::matches(const SoElement* elt) const {
    return static_cast<const SoOverrideElement*>(elt)->flags == flags;
}

SoElement* SoOverrideElement::copyMatchInfo() const {
    auto* copy = static_cast<SoOverrideElement*>(createSameType());
    if (copy != nullptr) copy->flags = flags;
    return copy;
}
