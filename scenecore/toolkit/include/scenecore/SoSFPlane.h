#pragma once
// Field holding one plane, written as normal and distance.

#include <scenecore/SbPlane.h>
#include <scenecore/SoSubField.h>

class SoSFPlane : public SoSField {
    SO_SFIELD_HEADER(SoSFPlane, SbPlane, const SbPlane&)

public:
};
