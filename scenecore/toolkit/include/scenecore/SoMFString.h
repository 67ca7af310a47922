#pragma once
// List field of texts, one string per line of text.

#include <scenecore/SbString.h>
#include <scenecore/SoSubField.h>

class SoMFString : public SoMField {
    SO_MFIELD_HEADER(SoMFString, SbString, const SbString&)

public:
    void setValues(int start, int numValues, const char* strings[]);
    void setValue(const char* string) { setValue(SbString(string)); }
    // Deletes from (fromLine, fromChar) to (toLine, toChar), inclusive,
    // joining the two lines.
    void deleteText(int fromLine, int fromChar, int toLine, int toChar);
};
