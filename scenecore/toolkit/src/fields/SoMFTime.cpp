/*
 * Holds multiple times, read as a count of seconds in a double and written through SoFieldValueIO.
 */
#include <scenecore/SoMFTime.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFTime, SbTime, const SbTime&)
SO_FIELD_INIT_CLASS(SoMFTime, SoMField)

SbBool SoMFTime::read1Value(SoInput* in, int index) {
    double seconds;
    if (!in->read(seconds)) return FALSE;
    // Whole seconds and microseconds, each truncated toward zero.
    long whole = static_cast<long>(seconds);
    long micro = static_cast<long>((seconds - static_cast<double>(whole)) * 1000000.0);
    // For example, 2.75 is stored as 2 and 750000, and -1.5 as -1 and -500000.
    values[index].setValue(whole, micro);
    return TRUE;
}

void SoMFTime::write1Value(SoOutput* out, int index) const {
    SoFieldValueIO::writeTime(out, values[index]);
}
