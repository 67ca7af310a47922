#pragma once
// List field of truth values.

#include <scenecore/SoSubField.h>

class SoMFBool : public SoMField {
    SO_MFIELD_HEADER(SoMFBool, SbBool, SbBool)

protected:
    int getNumValuesPerLine() const override { return 8; }
};
