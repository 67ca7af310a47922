/*
 * Holds multiple 16-bit signed integers, read and written one at a time, even in binary files.
 */
#include <scenecore/SoMFShort.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFShort, int16_t, int16_t)
SO_FIELD_INIT_CLASS(SoMFShort, SoMField)

SbBool SoMFShort::read1Value(SoInput* in, int index) { return in->read(values[index]); }

void SoMFShort::write1Value(SoOutput* out, int index) const { out->write(values[index]); }
