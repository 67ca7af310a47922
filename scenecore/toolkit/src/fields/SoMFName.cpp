/*
 * Holds multiple SbName values, read and written one at a time.
 */
#include <scenecore/SoMFName.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFName, SbName, const SbName&)
SO_FIELD_INIT_CLASS(SoMFName, SoMField)

SbBool SoMFName::read1Value(SoInput* in, int index) { return in->read(values[index]); }

void SoMFName::write1Value(SoOutput* out, int index) const { out->write(values[index]); }

void SoMFName::setValues(int start, int numValues, const char* names[]) {
    // If room cannot be made, no name is stored and no notification is sent.
    if (!makeRoomFor(start, numValues)) return;
    for (int i = 0; i < numValues; ++i) values[start + i] = SbName(names[i]);
    valueChanged();
}
