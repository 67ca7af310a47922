/*
 * Holds multiple 32-bit unsigned integers, registered with the alias MFULong.
 */
#include <scenecore/SoMFUInt32.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFUInt32, uint32_t, uint32_t)
SO_FIELD_INIT_CLASS_WITH_ALIAS(SoMFUInt32, SoMField, "MFULong")

SbBool SoMFUInt32::read1Value(SoInput* in, int index) { return in->read(values[index]); }

void SoMFUInt32::write1Value(SoOutput* out, int index) const { out->write(values[index]); }

SbBool SoMFUInt32::readBinaryValues(SoInput* in, int numToRead) {
    // The signed array call is reused because both types have the same size; the cast changes no
    // bits, so large values survive.
    return in->readBinaryArray(reinterpret_cast<int32_t*>(values), numToRead);
}

void SoMFUInt32::writeBinaryValues(SoOutput* out) const {
    out->writeBinaryArray(reinterpret_cast<const int32_t*>(values), num);
}
