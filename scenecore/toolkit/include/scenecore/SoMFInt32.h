/*
 * Asks for eight values per line and replaces the binary read and write, which must change
 * together to stay compatible.
 */
#pragma once
// List field of signed 32-bit integers.

#include <scenecore/SoSubField.h>
#include <cstdint>

class SoMFInt32 : public SoMField {
    SO_MFIELD_HEADER(SoMFInt32, int32_t, int32_t)

protected:
    int getNumValuesPerLine() const override { return 8; }
    SbBool readBinaryValues(SoInput* in, int numToRead) override;
    void writeBinaryValues(SoOutput* out) const override;
};
