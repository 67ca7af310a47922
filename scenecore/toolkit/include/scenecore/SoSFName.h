#pragma once
// Field holding one name, written in double quotes.

#include <scenecore/SbName.h>
#include <scenecore/SoSubField.h>

class SoSFName : public SoSField {
    SO_SFIELD_HEADER(SoSFName, SbName, const SbName&)

public:
    void setValue(const char* text) { setValue(SbName(text)); }
};
