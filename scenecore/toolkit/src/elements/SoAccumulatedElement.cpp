/*
 * Tracks which nodes contributed to an accumulated element as a sorted list of unique ids, so that
 * two elements can be matched by comparing lists.
 */
#include <scenecore/SoAccumulatedElement.h>
#include <scenecore/SoNode.h>

#include <algorithm>

void SoAccumulatedElement::initClass() {
    SO_ELEMENT_INIT_ABSTRACT_CLASS(SoAccumulatedElement, SoElement, "AccumulatedElement");
}

void SoAccumulatedElement::clearNodeIds() {
    nodeIds.clear();
    capturesBelow = FALSE;
}

void SoAccumulatedElement::addNodeId(const SoNode* node) {
    uint64_t id = node->getNodeId();
    // Sorted insertion makes the list independent of the order of calls: adding 7, 3 and 7 again
    // leaves 3, 7.
    auto pos = std::lower_bound(nodeIds.begin(), nodeIds.end(), id);
    if (pos == nodeIds.end() || *pos != id) nodeIds.insert(pos, id);
}

void SoAccumulatedElement::setNodeId(const SoNode* node) {
    // Replaces the whole list, unlike addNodeId, so earlier contributors no longer affect
    // matching.
    nodeIds.assign(1, node->getNodeId());
    capturesBelow = FALSE;
}

SbBool SoAccumulatedElement::matches(const SoElement* elt) const {
    return static_cast<const SoAccumulatedElement*>(elt)->nodeIds == nodeIds;
}

SoElement* SoAccumulatedElement::copyMatchInfo() const {
    auto* copy = static_cast<SoAccumulatedElement*>(createSameType());
    if (copy != nullptr) copy->nodeIds = nodeIds;
    return copy;
}

void SoAccumulatedElement::captureThis(SoState* state) const {
    SoElement::captureThis(state);
    if (capturesBelow) captureBelow(state);
}
