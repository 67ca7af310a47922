/*
 * Stores an SbVec4f; the array form reads four floats, a length the compiler does not check.
 */
#pragma once
// Field holding one 4D vector.

#include <scenecore/SbVec4f.h>
#include <scenecore/SoSubField.h>

class SoSFVec4f : public SoSField {
    SO_SFIELD_HEADER(SoSFVec4f, SbVec4f, const SbVec4f&)

public:
    void setValue(float x, float y, float z, float w) { setValue(SbVec4f(x, y, z, w)); }
    void setValue(const float xyzw[4]) { setValue(SbVec4f(xyzw)); }
};
