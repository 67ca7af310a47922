/*
 * Stores four floats, takes its arithmetic from the shared operator macro and converts homogeneous
 * points to ordinary ones.
 */
#include <scenecore/SbVec3f.h>
#include <scenecore/SbVec4f.h>

#include "SbVecOps.h"

void SbVec4f::getReal(SbVec3f& v) const {
    // Divides by the fourth component, which must not be 0: (2, 4, 6, 2) gives (1, 2, 3).
    v.setValue(vec[0] / vec[3], vec[1] / vec[3], vec[2] / vec[3]);
}

void SbVec4f::getValue(float& x, float& y, float& z, float& w) const {
    x = vec[0];
    y = vec[1];
    z = vec[2];
    w = vec[3];
}

SbVec4f& SbVec4f::setValue(const float v[4]) { return setValue(v[0], v[1], v[2], v[3]); }

SbVec4f& SbVec4f::setValue(float x, float y, float z, float w) {
    vec[0] = x;
    vec[1] = y;
    vec[2] = z;
    vec[3] = w;
    return *this;
}

SB_VECF_OPERATORS(SbVec4f, 4)
