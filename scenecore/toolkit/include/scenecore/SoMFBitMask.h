#pragma once
// List field of bit combinations, each written as names joined by "|".

#include <scenecore/SoMFEnum.h>

class SoMFBitMask : public SoMFEnum {
    SO_MFIELD_REQUIRED_HEADER(SoMFBitMask)
    SO_MFIELD_CONSTRUCTOR_HEADER(SoMFBitMask)

public:
    using SoMFEnum::operator=;
    using SoMFEnum::setValue;

protected:
    SbBool read1Value(SoInput* in, int index) override;
    void write1Value(SoOutput* out, int index) const override;
};
