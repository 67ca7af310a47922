/*
 * Single-value field holding an SbMatrix, the identity by default; SoFieldValueIO's matrix helpers
 * do the reading, straight into the value, and the writing.
 */
#include <scenecore/SoSFMatrix.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFMatrix)
SO_SFIELD_VALUE_SOURCE(SoSFMatrix, SbMatrix, const SbMatrix&)
SO_FIELD_INIT_CLASS(SoSFMatrix, SoSField)

SoSFMatrix::SoSFMatrix() : value(SbMatrix::identity()) {}

SoSFMatrix::~SoSFMatrix() { prepareForDestruction(); }

SbBool SoSFMatrix::readValue(SoInput* in) { return SoFieldValueIO::readMatrix(in, value); }

void SoSFMatrix::writeValue(SoOutput* out) const { SoFieldValueIO::writeMatrix(out, value); }
