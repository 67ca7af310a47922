/*
 * Stores and reads two floats; the arithmetic comes from the shared operator macro, expanded here
 * for two components.
 */
#include <scenecore/SbVec2f.h>

#include "SbVecOps.h"

void SbVec2f::getValue(float& x, float& y) const {
    x = vec[0];
    y = vec[1];
}

SbVec2f& SbVec2f::setValue(const float v[2]) { return setValue(v[0], v[1]); }

SbVec2f& SbVec2f::setValue(float x, float y) {
    vec[0] = x;
    vec[1] = y;
    return *this;
}

SB_VECF_OPERATORS(SbVec2f, 2)
