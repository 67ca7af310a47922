#pragma once
// Base of the elements whose value one node replaces as a whole
// (coordinates, normals, matrices set by cameras ...). Caches compare the
// id of the node that set it.

#include <cstdint>

#include <scenecore/SoSubElement.h>

class SoNode;

class SoReplacedElement : public SoElement {
    SO_ELEMENT_ABSTRACT_HEADER(SoReplacedElement)
    static void initClass();

    void init(SoState* state) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;
    uint64_t getNodeId() const { return nodeId; }

protected:
    using SoElement::getElement;
    // Write access that records `node` as the one that set the value.
    static SoElement* getElement(SoState* state, int stackIndex, const SoNode* node);

    uint64_t nodeId = 0;
};
