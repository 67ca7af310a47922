#pragma once
// List field of unsigned 32-bit integers, written in hexadecimal.

#include <scenecore/SoSubField.h>
#include <cstdint>

class SoMFUInt32 : public SoMField {
    SO_MFIELD_HEADER(SoMFUInt32, uint32_t, uint32_t)

protected:
    int getNumValuesPerLine() const override { return 8; }
    SbBool readBinaryValues(SoInput* in, int numToRead) override;
    void writeBinaryValues(SoOutput* out) const override;
};
