/*
 * Holds multiple three-component vectors; text goes vector by vector, binary files as one flat
 * float array.
 */
#include <scenecore/SoMFVec3f.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFVec3f, SbVec3f, const SbVec3f&)
SO_FIELD_INIT_CLASS(SoMFVec3f, SoMField)

SbBool SoMFVec3f::read1Value(SoInput* in, int index) {
    return SoFieldValueIO::readVec<SbVec3f, 3>(in, values[index]);
}

void SoMFVec3f::write1Value(SoOutput* out, int index) const {
    SoFieldValueIO::writeVec<SbVec3f, 3>(out, values[index]);
}

// The binary methods cast the array to float*, so padding inside a vector would corrupt the data.
static_assert(sizeof(SbVec3f) == 3 * sizeof(float), "values are packed floats");

SbBool SoMFVec3f::readBinaryValues(SoInput* in, int numToRead) {
    // Counts are in floats here: 4 vectors make 12.
    return in->readBinaryArray(reinterpret_cast<float*>(values), numToRead * 3);
}

void SoMFVec3f::writeBinaryValues(SoOutput* out) const {
    out->writeBinaryArray(reinterpret_cast<const float*>(values), num * 3);
}

void SoMFVec3f::setValues(int start, int numValues, const float xyz[][3]) {
    if (!makeRoomFor(start, numValues)) return;
    for (int i = 0; i < numValues; ++i) values[start + i].setValue(xyz[i]);
    // One notification covers the whole batch.
    valueChanged();
}
