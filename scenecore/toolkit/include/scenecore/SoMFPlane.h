#pragma once
// List field of planes, written as normal and distance.

#include <scenecore/SbPlane.h>
#include <scenecore/SoSubField.h>

class SoMFPlane : public SoMField {
    SO_MFIELD_HEADER(SoMFPlane, SbPlane, const SbPlane&)

protected:
    int getNumValuesPerLine() const override { return 8; }
};
