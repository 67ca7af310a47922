/*
 * Single-value field holding an SbString, default-constructed at first; SoInput reads straight
 * into it and SoOutput writes it without a helper.
 */
#include <scenecore/SoSFString.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFString)
SO_SFIELD_VALUE_SOURCE(SoSFString, SbString, const SbString&)
SO_FIELD_INIT_CLASS(SoSFString, SoSField)

SoSFString::SoSFString() = default;

SoSFString::~SoSFString() { prepareForDestruction(); }

SbBool SoSFString::readValue(SoInput* in) { return in->read(value); }

void SoSFString::writeValue(SoOutput* out) const { out->write(value); }
