#pragma once
// Field holding one truth value, written TRUE or FALSE.

#include <scenecore/SoSubField.h>

class SoSFBool : public SoSField {
    SO_SFIELD_HEADER(SoSFBool, SbBool, SbBool)

public:
};
