/*
 * Holds multiple four-component vectors; text goes vector by vector, binary files as one flat
 * float array.
 */
#include <scenecore/SoMFVec4f.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFVec4f, SbVec4f, const SbVec4f&)
SO_FIELD_INIT_CLASS(SoMFVec4f, SoMField)

SbBool SoMFVec4f::read1Value(SoInput* in, int index) {
    return SoFieldValueIO::readVec<SbVec4f, 4>(in, values[index]);
}

void SoMFVec4f::write1Value(SoOutput* out, int index) const {
    SoFieldValueIO::writeVec<SbVec4f, 4>(out, values[index]);
}

// The binary methods cast the array to float*, so padding inside a vector would corrupt the data.
static_assert(sizeof(SbVec4f) == 4 * sizeof(float), "values are packed floats");

SbBool SoMFVec4f::readBinaryValues(SoInput* in, int numToRead) {
    // Counts are in floats here: 2 vectors make 8.
    return in->readBinaryArray(reinterpret_cast<float*>(values), numToRead * 4);
}

void SoMFVec4f::writeBinaryValues(SoOutput* out) const {
    out->writeBinaryArray(reinterpret_cast<const float*>(values), num * 4);
}

void SoMFVec4f::setValues(int start, int numValues, const float xyzw[][4]) {
    if (!makeRoomFor(start, numValues)) return;
    for (int i = 0; i < numValues; ++i) values[start + i].setValue(xyzw[i]);
    // One notification covers the whole batch.
    valueChanged();
}
