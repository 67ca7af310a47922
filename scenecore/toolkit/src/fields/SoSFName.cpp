/*
 * Single-value field holding an SbName, default-constructed at first, which SoInput and SoOutput
 * read and write directly.
 */
#include <scenecore/SoSFName.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFName)
SO_SFIELD_VALUE_SOURCE(SoSFName, SbName, const SbName&)
SO_FIELD_INIT_CLASS(SoSFName, SoSField)

SoSFName::SoSFName() = default;

SoSFName::~SoSFName() { prepareForDestruction(); }

SbBool SoSFName::readValue(SoInput* in) { return in->read(value); }

void SoSFName::writeValue(SoOutput* out) const { out->write(value); }
