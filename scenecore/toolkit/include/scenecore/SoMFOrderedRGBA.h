#pragma once
// List of packed colours as the toolkit's scene files hold them: each word
// red first (0xRRGGBBAA) in files and in text, the layout of
// SbColor::getPackedValue (red in the low byte) in memory. Its field type is
// MFUInt32's, so files and connections see an ordinary list of words.

#include <scenecore/SoMFUInt32.h>

class SoMFOrderedRGBA : public SoMFUInt32 {
public:
    using SoMFUInt32::operator=;

protected:
    SbBool read1Value(SoInput* in, int index) override;
    void write1Value(SoOutput* out, int index) const override;
    SbBool readBinaryValues(SoInput* in, int numToRead) override;
    void writeBinaryValues(SoOutput* out) const override;
};
