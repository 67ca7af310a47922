/*
 * Holds multiple rotations, with SoFieldValueIO defining how one is read or written.
 */
#include <scenecore/SoMFRotation.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFRotation, SbRotation, const SbRotation&)
SO_FIELD_INIT_CLASS(SoMFRotation, SoMField)

SbBool SoMFRotation::read1Value(SoInput* in, int index) {
    return SoFieldValueIO::readRotation(in, values[index]);
}

void SoMFRotation::write1Value(SoOutput* out, int index) const {
    SoFieldValueIO::writeRotation(out, values[index]);
}

void SoMFRotation::setValues(int start, int numValues, const float q[][4]) {
    if (!makeRoomFor(start, numValues)) return;
    for (int i = 0; i < numValues; ++i) values[start + i].setValue(q[i]);
    // Called once after the loop, so a batch of rows of four floats causes a single notification.
    valueChanged();
}
