#pragma once
// Field holding one signed 32-bit integer, written in decimal.

#include <scenecore/SoSubField.h>
#include <cstdint>

class SoSFInt32 : public SoSField {
    SO_SFIELD_HEADER(SoSFInt32, int32_t, int32_t)

public:
};
