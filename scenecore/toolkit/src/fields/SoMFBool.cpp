/*
 * Reads and writes one list element at a time through the shared syntax, which accepts numbers as
 * well as words.
 */
#include <scenecore/SoMFBool.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFBool, SbBool, SbBool)
SO_FIELD_INIT_CLASS(SoMFBool, SoMField)

SbBool SoMFBool::read1Value(SoInput* in, int index) {
    return SoFieldValueIO::readListBool(in, values[index]);
}

void SoMFBool::write1Value(SoOutput* out, int index) const {
    SoFieldValueIO::writeBool(out, values[index]);
}
