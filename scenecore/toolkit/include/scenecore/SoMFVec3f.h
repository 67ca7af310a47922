/*
 * Keeps an ordered array of three-float vectors; setters given separate components or a float
 * triple wrap them in an SbVec3f and forward to the overload for whole vectors.
 */
#pragma once
// List field of 3D vectors.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoSubField.h>

class SoMFVec3f : public SoMField {
    SO_MFIELD_HEADER(SoMFVec3f, SbVec3f, const SbVec3f&)

public:
    void setValues(int start, int numValues, const float xyz[][3]);
    void set1Value(int index, float x, float y, float z) { set1Value(index, SbVec3f(x, y, z)); }
    void set1Value(int index, const float xyz[3]) { set1Value(index, SbVec3f(xyz)); }
    void setValue(float x, float y, float z) { setValue(SbVec3f(x, y, z)); }
    void setValue(const float xyz[3]) { setValue(SbVec3f(xyz)); }

protected:
    // Replaces the default of SoMField, which handles binary values one at a time; the writer
    // below is its counterpart.
    SbBool readBinaryValues(SoInput* in, int numToRead) override;
    void writeBinaryValues(SoOutput* out) const override;
};
