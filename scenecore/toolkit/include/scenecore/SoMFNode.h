#pragma once
// List field of references to nodes (null entries allowed). Each entry
// keeps its node alive and hears of its changes.

#include <scenecore/SoSubField.h>

class SoNode;

class SoMFNode : public SoMField {
    SO_MFIELD_HEADER(SoMFNode, SoNode*, SoNode*)

public:
    void fixCopy(SbBool copyConnections) override;
    SbBool referencesCopy() const override;
    void countWriteRefs(SoOutput* out) const override;

protected:
    // Stores a value (reference and auditor moved) without notifying.
    void setVal(int index, SoNode* newNode);
};
