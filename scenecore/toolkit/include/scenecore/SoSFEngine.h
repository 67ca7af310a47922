#pragma once
// Field holding a reference to one engine (or null). The field keeps the
// engine alive, hears of its changes, and writes it inline with DEF and USE
// sharing; graph copies point it to the engine's copy.

#include <scenecore/SoSubField.h>

class SoEngine;

class SoSFEngine : public SoSField {
    SO_SFIELD_REQUIRED_HEADER(SoSFEngine)
    SO_SFIELD_CONSTRUCTOR_HEADER(SoSFEngine)
    SO_SFIELD_VALUE_HEADER(SoSFEngine, SoEngine*, SoEngine*)

public:
    void fixCopy(SbBool copyConnections) override;
    SbBool referencesCopy() const override;
    void countWriteRefs(SoOutput* out) const override;

private:
    void setVal(SoEngine* newEngine);
};
