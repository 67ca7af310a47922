#pragma once
// List field of references to paths, each watched with its head node.

#include <scenecore/SoSubField.h>

class SoNode;
class SoPath;

class SoMFPath : public SoMField {
    SO_MFIELD_HEADER(SoMFPath, SoPath*, SoPath*)

public:
    void notify(SoNotList* list) override;
    void fixCopy(SbBool copyConnections) override;
    SbBool referencesCopy() const override;
    void countWriteRefs(SoOutput* out) const override;

private:
    void setVal(int index, SoPath* newPath);

    // The head node of each path as last seen.
    SoNode** heads = nullptr;
};
