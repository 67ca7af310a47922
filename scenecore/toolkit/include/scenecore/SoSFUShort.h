#pragma once
// Field holding one unsigned 16-bit integer, written in hexadecimal.

#include <scenecore/SoSubField.h>
#include <cstdint>

class SoSFUShort : public SoSField {
    SO_SFIELD_HEADER(SoSFUShort, uint16_t, uint16_t)

public:
};
