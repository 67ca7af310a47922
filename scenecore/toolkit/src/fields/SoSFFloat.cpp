/*
 * Single-value field holding a float, 0 by default, which SoInput and SoOutput read and write
 * directly without a helper.
 */
#include <scenecore/SoSFFloat.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFFloat)
SO_SFIELD_VALUE_SOURCE(SoSFFloat, float, float)
SO_FIELD_INIT_CLASS(SoSFFloat, SoSField)

SoSFFloat::SoSFFloat() : value(0.0f) {}

SoSFFloat::~SoSFFloat() { prepareForDestruction(); }

SbBool SoSFFloat::readValue(SoInput* in) { return in->read(value); }

void SoSFFloat::writeValue(SoOutput* out) const { out->write(value); }
