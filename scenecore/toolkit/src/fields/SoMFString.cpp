/*
 * Holds multiple strings, which can also be edited as lines of one text through deleteText.
 */
#include <scenecore/SoMFString.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFString, SbString, const SbString&)
SO_FIELD_INIT_CLASS(SoMFString, SoMField)

SbBool SoMFString::read1Value(SoInput* in, int index) { return in->read(values[index]); }

void SoMFString::write1Value(SoOutput* out, int index) const { out->write(values[index]); }

void SoMFString::setValues(int start, int numValues, const char* strings[]) {
    if (!makeRoomFor(start, numValues)) return;
    for (int i = 0; i < numValues; ++i) values[start + i] = strings[i];
    valueChanged();
}

void SoMFString::deleteText(int fromLine, int fromChar, int toLine, int toChar) {
    evaluate();
    if (fromLine < 0 || toLine >= num || fromLine > toLine) return;
    if (fromLine == toLine) {
        values[fromLine].deleteSubString(fromChar, toChar);
        // This branch must notify by itself, since it never reaches deleteValues.
        valueChanged();
        return;
    }
    // Line fromLine keeps its start; line toLine its end.
    values[fromLine].deleteSubString(fromChar, -1);
    values[toLine].deleteSubString(0, toChar);
    values[fromLine] += values[toLine];
    deleteValues(fromLine + 1, toLine - fromLine);
}
