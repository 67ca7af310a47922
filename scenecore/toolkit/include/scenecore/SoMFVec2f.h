/*
 * Keeps an ordered array of two-float vectors; the setters that take loose floats or a float pair
 * build an SbVec2f and pass it to the overload that takes one.
 */
#pragma once
// List field of 2D vectors.

#include <scenecore/SbVec2f.h>
#include <scenecore/SoSubField.h>

class SoMFVec2f : public SoMField {
    SO_MFIELD_HEADER(SoMFVec2f, SbVec2f, const SbVec2f&)

public:
    // xy points to contiguous rows of two floats, so a flat float array does not convert.
    void setValues(int start, int numValues, const float xy[][2]);
    void set1Value(int index, float x, float y) { set1Value(index, SbVec2f(x, y)); }
    void set1Value(int index, const float xy[2]) { set1Value(index, SbVec2f(xy)); }
    void setValue(float x, float y) { setValue(SbVec2f(x, y)); }
    void setValue(const float xy[2]) { setValue(SbVec2f(xy)); }

protected:
    SbBool readBinaryValues(SoInput* in, int numToRead) override;
    void writeBinaryValues(SoOutput* out) const override;
};
