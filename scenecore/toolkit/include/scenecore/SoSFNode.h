#pragma once
// Field holding a reference to one node (or null). The field keeps the
// node alive, hears of its changes, and writes it inline with DEF and USE
// sharing; graph copies point it to the node's copy.

#include <scenecore/SoSubField.h>

class SoNode;

class SoSFNode : public SoSField {
    SO_SFIELD_REQUIRED_HEADER(SoSFNode)
    SO_SFIELD_CONSTRUCTOR_HEADER(SoSFNode)
    SO_SFIELD_VALUE_HEADER(SoSFNode, SoNode*, SoNode*)

public:
    void fixCopy(SbBool copyConnections) override;
    SbBool referencesCopy() const override;
    void countWriteRefs(SoOutput* out) const override;

protected:
    // Stores a value (reference and auditor moved) without notifying.
    void setVal(SoNode* newNode);
};
