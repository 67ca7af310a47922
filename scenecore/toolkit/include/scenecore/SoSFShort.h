#pragma once
// Field holding one signed 16-bit integer.

#include <cstdint>
#include <scenecore/SoSubField.h>

class SoSFShort : public SoSField {
    SO_SFIELD_HEADER(SoSFShort, int16_t, int16_t)

public:
};
