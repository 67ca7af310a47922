/*
 * Holds multiple two-component vectors; text goes vector by vector, binary files as one flat float
 * array.
 */
#include <scenecore/SoMFVec2f.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFVec2f, SbVec2f, const SbVec2f&)
SO_FIELD_INIT_CLASS(SoMFVec2f, SoMField)

SbBool SoMFVec2f::read1Value(SoInput* in, int index) {
    return SoFieldValueIO::readVec<SbVec2f, 2>(in, values[index]);
}

void SoMFVec2f::write1Value(SoOutput* out, int index) const {
    SoFieldValueIO::writeVec<SbVec2f, 2>(out, values[index]);
}

// The binary methods cast the array to float*, so padding inside a vector would corrupt the data.
static_assert(sizeof(SbVec2f) == 2 * sizeof(float), "values are packed floats");

SbBool SoMFVec2f::readBinaryValues(SoInput* in, int numToRead) {
    // Counts are in floats here: 3 vectors make 6.
    return in->readBinaryArray(reinterpret_cast<float*>(values), numToRead * 2);
}

void SoMFVec2f::writeBinaryValues(SoOutput* out) const {
    out->writeBinaryArray(reinterpret_cast<const float*>(values), num * 2);
}

void SoMFVec2f::setValues(int start, int numValues, const float xy[][2]) {
    if (!makeRoomFor(start, numValues)) return;
    for (int i = 0; i < numValues; ++i) values[start + i].setValue(xy[i]);
    // One notification covers the whole batch.
    valueChanged();
}
