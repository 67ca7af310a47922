/*
 * Stores an SbVec3f; loose components and arrays both go through the setter taking one.
 */
#pragma once
// Field holding one 3D vector.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoSubField.h>

class SoSFVec3f : public SoSField {
    SO_SFIELD_HEADER(SoSFVec3f, SbVec3f, const SbVec3f&)

public:
    void setValue(float x, float y, float z) { setValue(SbVec3f(x, y, z)); }
    void setValue(const float xyz[3]) { setValue(SbVec3f(xyz)); }
};
