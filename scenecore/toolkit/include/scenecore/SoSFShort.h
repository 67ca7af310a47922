#pragma once
// Field holding one signed 16-bit integer.

#include <scenecore/SoSubField.h>
#include <cstdint>

class SoSFShort : public SoSField {
    SO_SFIELD_HEADER(SoSFShort, int16_t, int16_t)

public:
};
