#pragma once
// Base of the elements whose value combines what several nodes contributed
// (matrices, clip planes, profiles). It keeps the ids of those nodes in
// ascending order; caches compare the lists.

#include <cstdint>
#include <vector>

#include <scenecore/SoSubElement.h>

class SoNode;

class SoAccumulatedElement : public SoElement {
    SO_ELEMENT_ABSTRACT_HEADER(SoAccumulatedElement)
    static void initClass();

    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

protected:
    void clearNodeIds();
    // Inserts the node's id in order, once.
    void addNodeId(const SoNode* node);
    // The value now depends on this node alone.
    void setNodeId(const SoNode* node);
    // For push: the ids of the element below.
    void copyNodeIds(const SoAccumulatedElement* from) { nodeIds = from->nodeIds; }
    const std::vector<uint64_t>& getNodeIds() const { return nodeIds; }

    // Also records the element below while the value still builds on it.
    void captureThis(SoState* state) const override;

private:
    std::vector<uint64_t> nodeIds;
    SbBool capturesBelow = TRUE;
};
