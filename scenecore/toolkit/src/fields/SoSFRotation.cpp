/*
 * Single-value field holding an SbRotation, the identity by default. Reading fills a local and
 * stores it through setValue, so a failed read leaves the old rotation in place.
 */
#include <scenecore/SoSFRotation.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFRotation)
SO_SFIELD_VALUE_SOURCE(SoSFRotation, SbRotation, const SbRotation&)
SO_FIELD_INIT_CLASS(SoSFRotation, SoSField)

SoSFRotation::SoSFRotation() : value(SbRotation::identity()) {}

SoSFRotation::~SoSFRotation() { prepareForDestruction(); }

SbBool SoSFRotation::readValue(SoInput* in) {
    SbRotation rotation;
    if (!SoFieldValueIO::readRotation(in, rotation)) return FALSE;
    setValue(rotation);
    return TRUE;
}

void SoSFRotation::writeValue(SoOutput* out) const { SoFieldValueIO::writeRotation(out, value); }
