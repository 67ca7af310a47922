#pragma once
// List field of signed 16-bit integers.

#include <scenecore/SoSubField.h>
#include <cstdint>

class SoMFShort : public SoMField {
    SO_MFIELD_HEADER(SoMFShort, int16_t, int16_t)

protected:
    int getNumValuesPerLine() const override { return 8; }
};
