#pragma once
// Field holding one signed 32-bit integer, written in decimal.

#include <cstdint>
#include <scenecore/SoSubField.h>

class SoSFInt32 : public SoSField {
    SO_SFIELD_HEADER(SoSFInt32, int32_t, int32_t)

public:
};
