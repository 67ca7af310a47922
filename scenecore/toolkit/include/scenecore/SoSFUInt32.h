#pragma once
// Field holding one unsigned 32-bit integer, written in hexadecimal.

#include <scenecore/SoSubField.h>
#include <cstdint>

class SoSFUInt32 : public SoSField {
    SO_SFIELD_HEADER(SoSFUInt32, uint32_t, uint32_t)

public:
};
