#pragma once
// Field holding a combination of enumeration bits, read and written as names
// joined by "|" in parentheses.

#include <scenecore/SoSFEnum.h>

class SoSFBitMask : public SoSFEnum {
    SO_SFIELD_REQUIRED_HEADER(SoSFBitMask)
    SO_SFIELD_CONSTRUCTOR_HEADER(SoSFBitMask)

public:
    using SoSFEnum::operator=;
    using SoSFEnum::setValue;

protected:
    SbBool readValue(SoInput* in) override;
    void writeValue(SoOutput* out) const override;
};
