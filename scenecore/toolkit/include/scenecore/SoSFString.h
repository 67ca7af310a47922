#pragma once
// Field holding one text, written in double quotes.

#include <scenecore/SbString.h>
#include <scenecore/SoSubField.h>

class SoSFString : public SoSField {
    SO_SFIELD_HEADER(SoSFString, SbString, const SbString&)

public:
    void setValue(const char* text) { setValue(SbString(text)); }
};
