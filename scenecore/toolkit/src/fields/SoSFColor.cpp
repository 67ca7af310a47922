/*
 * Single-value field holding an SbColor, black by default, read and written as three components.
 * The HSV setter converts in a temporary and stores the result through the ordinary setValue.
 */
#include <scenecore/SoSFColor.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFColor)
SO_SFIELD_VALUE_SOURCE(SoSFColor, SbColor, const SbColor&)
SO_FIELD_INIT_CLASS(SoSFColor, SoSField)

SoSFColor::SoSFColor() : value(0.0f, 0.0f, 0.0f) {}

SoSFColor::~SoSFColor() { prepareForDestruction(); }

SbBool SoSFColor::readValue(SoInput* in) { return SoFieldValueIO::readVec<SbColor, 3>(in, value); }

void SoSFColor::writeValue(SoOutput* out) const {
    SoFieldValueIO::writeVec<SbColor, 3>(out, value);
}

void SoSFColor::setHSVValue(float h, float s, float v) {
    SbColor color;
    color.setHSVValue(h, s, v);
    setValue(color);
}
