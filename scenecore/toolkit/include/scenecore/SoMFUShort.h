#pragma once
// List field of unsigned 16-bit integers, written in hexadecimal.

#include <cstdint>
#include <scenecore/SoSubField.h>

class SoMFUShort : public SoMField {
    SO_MFIELD_HEADER(SoMFUShort, uint16_t, uint16_t)

protected:
    int getNumValuesPerLine() const override { return 8; }
};
