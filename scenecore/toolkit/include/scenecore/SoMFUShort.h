#pragma once
// List field of unsigned 16-bit integers, written in hexadecimal.

#include <scenecore/SoSubField.h>
#include <cstdint>

class SoMFUShort : public SoMField {
    SO_MFIELD_HEADER(SoMFUShort, uint16_t, uint16_t)

protected:
    int getNumValuesPerLine() const override { return 8; }
};
