/*
 * Binary reading and writing are both overridden and must agree on the layout, or saved lists
 * would not read back.
 */
#pragma once
// List field of floats.

#include <scenecore/SoSubField.h>

class SoMFFloat : public SoMField {
    SO_MFIELD_HEADER(SoMFFloat, float, float)

protected:
    int getNumValuesPerLine() const override { return 4; }
    SbBool readBinaryValues(SoInput* in, int numToRead) override;
    void writeBinaryValues(SoOutput* out) const override;
};
