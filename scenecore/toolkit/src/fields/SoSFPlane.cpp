/*
 * Single-value field holding an SbPlane, by default through the origin with normal +Z. Reading
 * uses a local and then setValue, so a failed read keeps the old plane.
 */
#include <scenecore/SoSFPlane.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFPlane)
SO_SFIELD_VALUE_SOURCE(SoSFPlane, SbPlane, const SbPlane&)
SO_FIELD_INIT_CLASS(SoSFPlane, SoSField)

SoSFPlane::SoSFPlane() : value(SbVec3f(0.0f, 0.0f, 1.0f), 0.0f) {}

SoSFPlane::~SoSFPlane() { prepareForDestruction(); }

SbBool SoSFPlane::readValue(SoInput* in) {
    SbPlane plane;
    if (!SoFieldValueIO::readPlane(in, plane)) return FALSE;
    setValue(plane);
    return TRUE;
}

void SoSFPlane::writeValue(SoOutput* out) const { SoFieldValueIO::writePlane(out, value); }
