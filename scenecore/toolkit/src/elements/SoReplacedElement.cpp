/*
 * Base for elements whose value is replaced as a whole by one node. That node's id stands in for
 * the value, so matching compares ids and never looks at the data itself.
 */
#include <scenecore/SoNode.h>
#include <scenecore/SoReplacedElement.h>
#include <scenecore/SoState.h>

void SoReplacedElement::initClass() {
    SO_ELEMENT_INIT_ABSTRACT_CLASS(SoReplacedElement, SoElement, "SoReplacedElement");
}

void SoReplacedElement::init(SoState*) { nodeId = 0; }

SbBool SoReplacedElement::matches(const SoElement* elt) const {
    return static_cast<const SoReplacedElement*>(elt)->nodeId == nodeId;
}

SoElement* SoReplacedElement::copyMatchInfo() const {
    auto* copy = static_cast<SoReplacedElement*>(createSameType());
    if (copy != nullptr) copy->nodeId = nodeId;
    return copy;
}

SoElement* SoReplacedElement::getElement(SoState* state, int stackIndex, const SoNode* node) {
    auto* elt = static_cast<SoReplacedElement*>(SoElement::getElement(state, stackIndex));
    // A null node is recorded as id 0, the id init also gives.
    if (elt != nullptr) elt->nodeId = node != nullptr ? node->getNodeId() : 0;
    return elt;
}
