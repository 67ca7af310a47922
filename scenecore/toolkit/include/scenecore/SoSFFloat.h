#pragma once
// Field holding one float.

#include <scenecore/SoSubField.h>

class SoSFFloat : public SoSField {
    SO_SFIELD_HEADER(SoSFFloat, float, float)

public:
};
