/*
 * Single-value field holding an SbTime, zero by default. Reading takes seconds as a double and
 * stores them through setValue, unless the read fails.
 */
#include <scenecore/SoSFTime.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFTime)
SO_SFIELD_VALUE_SOURCE(SoSFTime, SbTime, const SbTime&)
SO_FIELD_INIT_CLASS(SoSFTime, SoSField)

SoSFTime::SoSFTime() : value(SbTime::zero()) {}

SoSFTime::~SoSFTime() { prepareForDestruction(); }

SbBool SoSFTime::readValue(SoInput* in) {
    double seconds;
    if (!in->read(seconds)) return FALSE;
    setValue(SbTime(seconds));
    return TRUE;
}

void SoSFTime::writeValue(SoOutput* out) const { SoFieldValueIO::writeTime(out, value); }
