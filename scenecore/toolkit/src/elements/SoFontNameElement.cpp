/*
 * Holds the current font name, starting from the default, and supplies the comparison and copy
 * that caches need.
 */
#include <scenecore/SoFontNameElement.h>

void SoFontNameElement::initClass() { SO_ELEMENT_INIT_CLASS(SoFontNameElement, SoReplacedElement); }

void SoFontNameElement::init(SoState* state) {
    SoReplacedElement::init(state);
    name = getDefault();
}

void SoFontNameElement::set(SoState* state, SoNode* node, const SbName& fontName) {
    if (auto* elt = static_cast<SoFontNameElement*>(getElement(state, classStackIndex, node)))
        elt->name = fontName;
}

const SbName& SoFontNameElement::get(SoState* state) {
    return static_cast<const SoFontNameElement*>(getConstElement(state, classStackIndex))->name;
}

SbBool SoFontNameElement::matches(const SoElement* elt) const {
    // Compares the name and not the node id, so another node that sets the same font leaves a
    // cache valid.
    return static_cast<const SoFontNameElement*>(elt)->name == name;
}

SoElement* SoFontNameElement::copyMatchInfo() const {
    auto* copy = static_cast<SoFontNameElement*>(createSameType());
    if (copy != nullptr) {
        // The node id is carried along although matches does not look at it.
        copy->nodeId = nodeId;
        copy->name = name;
    }
    return copy;
}
