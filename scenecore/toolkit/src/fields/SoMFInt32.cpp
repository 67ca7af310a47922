/*
 * Holds multiple 32-bit signed integers, registered with the alias MFLong; text moves one value at
 * a time, binary files the whole array in one call.
 */
#include <scenecore/SoMFInt32.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFInt32, int32_t, int32_t)
SO_FIELD_INIT_CLASS_WITH_ALIAS(SoMFInt32, SoMField, "MFLong")

SbBool SoMFInt32::read1Value(SoInput* in, int index) { return in->read(values[index]); }

void SoMFInt32::write1Value(SoOutput* out, int index) const { out->write(values[index]); }

SbBool SoMFInt32::readBinaryValues(SoInput* in, int numToRead) {
    return in->readBinaryArray(values, numToRead);
}

void SoMFInt32::writeBinaryValues(SoOutput* out) const { out->writeBinaryArray(values, num); }
