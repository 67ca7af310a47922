/*
 * Single-value field holding an SbVec2f, zero in both components by default; the shared vector
 * helpers, instantiated for 2 components, read and write it.
 */
#include <scenecore/SoSFVec2f.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFVec2f)
SO_SFIELD_VALUE_SOURCE(SoSFVec2f, SbVec2f, const SbVec2f&)
SO_FIELD_INIT_CLASS(SoSFVec2f, SoSField)

SoSFVec2f::SoSFVec2f() : value(0.0f, 0.0f) {}

SoSFVec2f::~SoSFVec2f() { prepareForDestruction(); }

SbBool SoSFVec2f::readValue(SoInput* in) { return SoFieldValueIO::readVec<SbVec2f, 2>(in, value); }

void SoSFVec2f::writeValue(SoOutput* out) const {
    SoFieldValueIO::writeVec<SbVec2f, 2>(out, value);
}
