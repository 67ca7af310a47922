/*
 * Keeps an ordered array of four-float vectors, funnelling components and float arrays through a
 * temporary SbVec4f into the setter for whole vectors.
 */
#pragma once
// List field of 4D vectors.

#include <scenecore/SbVec4f.h>
#include <scenecore/SoSubField.h>

class SoMFVec4f : public SoMField {
    SO_MFIELD_HEADER(SoMFVec4f, SbVec4f, const SbVec4f&)

public:
    void setValues(int start, int numValues, const float xyzw[][4]);
    void set1Value(int index, float x, float y, float z, float w) {
        set1Value(index, SbVec4f(x, y, z, w));
    }
    // The parameter is really a pointer, so the compiler does not check that four floats are
    // there.
    void set1Value(int index, const float xyzw[4]) { set1Value(index, SbVec4f(xyzw)); }
    void setValue(float x, float y, float z, float w) { setValue(SbVec4f(x, y, z, w)); }
    void setValue(const float xyzw[4]) { setValue(SbVec4f(xyzw)); }

protected:
    SbBool readBinaryValues(SoInput* in, int numToRead) override;
    void writeBinaryValues(SoOutput* out) const override;
};
