#pragma once
// Field holding a reference to one path (or null). The field also watches the
// path's head node, so changes in the graph that affect the path reach the
// field's container; graph copies rebuild the path from the copied head.

#include <scenecore/SoSubField.h>

class SoNode;
class SoPath;

class SoSFPath : public SoSField {
    SO_SFIELD_REQUIRED_HEADER(SoSFPath)
    SO_SFIELD_CONSTRUCTOR_HEADER(SoSFPath)
    SO_SFIELD_VALUE_HEADER(SoSFPath, SoPath*, SoPath*)

public:
    void notify(SoNotList* list) override;
    void fixCopy(SbBool copyConnections) override;
    SbBool referencesCopy() const override;
    void countWriteRefs(SoOutput* out) const override;

private:
    void setVal(SoPath* newPath);

    // The path's head node as last seen.
    SoNode* head = nullptr;
};
