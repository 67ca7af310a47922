/*
 * Single-value field holding a uint32_t, 0 by default, read and written directly and also
 * registered under the alias SFULong.
 */
#include <scenecore/SoSFUInt32.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFUInt32)
SO_SFIELD_VALUE_SOURCE(SoSFUInt32, uint32_t, uint32_t)
SO_FIELD_INIT_CLASS_WITH_ALIAS(SoSFUInt32, SoSField, "SFULong")

SoSFUInt32::SoSFUInt32() : value(0) {}

SoSFUInt32::~SoSFUInt32() { prepareForDestruction(); }

SbBool SoSFUInt32::readValue(SoInput* in) { return in->read(value); }

void SoSFUInt32::writeValue(SoOutput* out) const { out->write(value); }
