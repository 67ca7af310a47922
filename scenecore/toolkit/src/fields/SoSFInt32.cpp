/*
 * Single-value field holding an int32_t, 0 by default, read and written directly and also
 * registered under the alias SFLong.
 */
#include <scenecore/SoSFInt32.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFInt32)
SO_SFIELD_VALUE_SOURCE(SoSFInt32, int32_t, int32_t)
SO_FIELD_INIT_CLASS_WITH_ALIAS(SoSFInt32, SoSField, "SFLong")

SoSFInt32::SoSFInt32() : value(0) {}

SoSFInt32::~SoSFInt32() { prepareForDestruction(); }

SbBool SoSFInt32::readValue(SoInput* in) { return in->read(value); }

void SoSFInt32::writeValue(SoOutput* out) const { out->write(value); }
