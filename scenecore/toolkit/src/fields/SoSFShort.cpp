/*
 * Single-value field holding an int16_t, 0 by default, which SoInput and SoOutput read and write
 * directly without a helper.
 */
#include <scenecore/SoSFShort.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFShort)
SO_SFIELD_VALUE_SOURCE(SoSFShort, int16_t, int16_t)
SO_FIELD_INIT_CLASS(SoSFShort, SoSField)

SoSFShort::SoSFShort() : value(0) {}

SoSFShort::~SoSFShort() { prepareForDestruction(); }

SbBool SoSFShort::readValue(SoInput* in) { return in->read(value); }

void SoSFShort::writeValue(SoOutput* out) const { out->write(value); }
