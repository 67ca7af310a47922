/*
 * Single-value field holding a uint16_t, 0 by default, which SoInput and SoOutput read and write
 * directly without a helper.
 */
#include <scenecore/SoSFUShort.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFUShort)
SO_SFIELD_VALUE_SOURCE(SoSFUShort, uint16_t, uint16_t)
SO_FIELD_INIT_CLASS(SoSFUShort, SoSField)

SoSFUShort::SoSFUShort() : value(0) {}

SoSFUShort::~SoSFUShort() { prepareForDestruction(); }

SbBool SoSFUShort::readValue(SoInput* in) { return in->read(value); }

void SoSFUShort::writeValue(SoOutput* out) const { out->write(value); }
