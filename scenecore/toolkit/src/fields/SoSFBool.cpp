/*
 * Single-value field holding one SbBool that starts as FALSE; reading and writing go straight to
 * the shared helpers in SoFieldValueIO.
 */
#include <scenecore/SoSFBool.h>

#include "SoFieldValueIO.h"

SO_SFIELD_REQUIRED_SOURCE(SoSFBool)
SO_SFIELD_VALUE_SOURCE(SoSFBool, SbBool, SbBool)
SO_FIELD_INIT_CLASS(SoSFBool, SoSField)

SoSFBool::SoSFBool() : value(FALSE) {}

SoSFBool::~SoSFBool() { prepareForDestruction(); }

SbBool SoSFBool::readValue(SoInput* in) { return SoFieldValueIO::readSingleBool(in, value); }

void SoSFBool::writeValue(SoOutput* out) const { SoFieldValueIO::writeBool(out, value); }
