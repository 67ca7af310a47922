/*
 * Holds multiple planes and leaves the format of each one to SoFieldValueIO, in text and binary
 * alike.
 */
#include <scenecore/SoMFPlane.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFPlane, SbPlane, const SbPlane&)
SO_FIELD_INIT_CLASS(SoMFPlane, SoMField)

SbBool SoMFPlane::read1Value(SoInput* in, int index) {
    return SoFieldValueIO::readPlane(in, values[index]);
}

void SoMFPlane::write1Value(SoOutput* out, int index) const {
    SoFieldValueIO::writePlane(out, values[index]);
}
