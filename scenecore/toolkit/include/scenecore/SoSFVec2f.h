/*
 * Stores an SbVec2f; both overloads build one and share the setter that takes it.
 */
#pragma once
// Field holding one 2D vector.

#include <scenecore/SbVec2f.h>
#include <scenecore/SoSubField.h>

class SoSFVec2f : public SoSField {
    SO_SFIELD_HEADER(SoSFVec2f, SbVec2f, const SbVec2f&)

public:
    void setValue(float x, float y) { setValue(SbVec2f(x, y)); }
    void setValue(const float xy[2]) { setValue(SbVec2f(xy)); }
};
