#pragma once
// List field of references to engines (null entries allowed). Each entry
// keeps its engine alive and hears of its changes.

#include <scenecore/SoSubField.h>

class SoEngine;

class SoMFEngine : public SoMField {
    SO_MFIELD_HEADER(SoMFEngine, SoEngine*, SoEngine*)

public:
    void fixCopy(SbBool copyConnections) override;
    SbBool referencesCopy() const override;
    void countWriteRefs(SoOutput* out) const override;

private:
    void setVal(int index, SoEngine* newEngine);
};
