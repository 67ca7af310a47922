/*
 * Holds multiple 16-bit unsigned integers, read and written one at a time, even in binary files.
 */
#include <scenecore/SoMFUShort.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFUShort, uint16_t, uint16_t)
SO_FIELD_INIT_CLASS(SoMFUShort, SoMField)

SbBool SoMFUShort::read1Value(SoInput* in, int index) { return in->read(values[index]); }

void SoMFUShort::write1Value(SoOutput* out, int index) const { out->write(values[index]); }
