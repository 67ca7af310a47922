/*
 * Single-value field holding an SbVec4f, zero in all four components by default; the shared vector
 * helpers, instantiated for 4 components, read and write it.
 */
#include <scenecore/SoSFVec4f.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFVec4f)
SO_SFIELD_VALUE_SOURCE(SoSFVec4f, SbVec4f, const SbVec4f&)
SO_FIELD_INIT_CLASS(SoSFVec4f, SoSField)

SoSFVec4f::SoSFVec4f() : value(0.0f, 0.0f, 0.0f, 0.0f) {}

SoSFVec4f::~SoSFVec4f() { prepareForDestruction(); }

SbBool SoSFVec4f::readValue(SoInput* in) { return SoFieldValueIO::readVec<SbVec4f, 4>(in, value); }

void SoSFVec4f::writeValue(SoOutput* out) const {
    SoFieldValueIO::writeVec<SbVec4f, 4>(out, value);
}
