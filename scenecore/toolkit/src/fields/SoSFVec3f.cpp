/*
 * Single-value field holding an SbVec3f, zero in all three components by default; the shared
 * vector helpers, instantiated for 3 components, read and write it.
 */
#include <scenecore/SoSFVec3f.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFVec3f)
SO_SFIELD_VALUE_SOURCE(SoSFVec3f, SbVec3f, const SbVec3f&)
SO_FIELD_INIT_CLASS(SoSFVec3f, SoSField)

SoSFVec3f::SoSFVec3f() : value(0.0f, 0.0f, 0.0f) {}

SoSFVec3f::~SoSFVec3f() { prepareForDestruction(); }

SbBool SoSFVec3f::readValue(SoInput* in) { return SoFieldValueIO::readVec<SbVec3f, 3>(in, value); }

void SoSFVec3f::writeValue(SoOutput* out) const {
    SoFieldValueIO::writeVec<SbVec3f, 3>(out, value);
}
