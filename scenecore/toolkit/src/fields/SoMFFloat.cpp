/*
 * Holds multiple floats; text values pass through SoInput and SoOutput one by one, while binary
 * files transfer the whole array in a single call.
 */
#include <scenecore/SoMFFloat.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFFloat, float, float)
SO_FIELD_INIT_CLASS(SoMFFloat, SoMField)

SbBool SoMFFloat::read1Value(SoInput* in, int index) { return in->read(values[index]); }

void SoMFFloat::write1Value(SoOutput* out, int index) const { out->write(values[index]); }

SbBool SoMFFloat::readBinaryValues(SoInput* in, int numToRead) {
    return in->readBinaryArray(values, numToRead);
}

void SoMFFloat::writeBinaryValues(SoOutput* out) const { out->writeBinaryArray(values, num); }
