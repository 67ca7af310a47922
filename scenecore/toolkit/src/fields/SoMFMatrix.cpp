/*
 * Holds multiple matrices and leaves the format of each one to SoFieldValueIO, in text and binary
 * alike.
 */
#include <scenecore/SoMFMatrix.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFMatrix, SbMatrix, const SbMatrix&)
SO_FIELD_INIT_CLASS(SoMFMatrix, SoMField)

SbBool SoMFMatrix::read1Value(SoInput* in, int index) {
    return SoFieldValueIO::readMatrix(in, values[index]);
}

void SoMFMatrix::write1Value(SoOutput* out, int index) const {
    SoFieldValueIO::writeMatrix(out, values[index]);
}
