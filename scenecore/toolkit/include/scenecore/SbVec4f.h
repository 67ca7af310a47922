/*
 * Keeps four floats in one array, with componentwise access, arithmetic and a conversion to a 3D
 * vector. A default-constructed value holds indeterminate floats until setValue or indexing fills
 * all four.
 */
#pragma once
// A homogeneous point or a four-component texture coordinate.

#include <scenecore/SbBasic.h>

// A forward declaration is enough because getReal takes its result by reference; callers need the
// full type to create one.
class SbVec3f;

class SbVec4f {
public:
    SbVec4f() {}
    SbVec4f(const float v[4]) { setValue(v); }
    SbVec4f(float x, float y, float z, float w) { setValue(x, y, z, w); }

    float dot(const SbVec4f& v) const;
    SbBool equals(const SbVec4f& v, float tolerance) const;
    // (x/w, y/w, z/w); w is not tested for 0.
    void getReal(SbVec3f& v) const;
    // Points into this object, so later changes show through it and it must not outlive the
    // vector.
    const float* getValue() const { return vec; }
    void getValue(float& x, float& y, float& z, float& w) const;
    float length() const;
    float normalize();
    void negate();
    SbVec4f& setValue(const float v[4]);
    SbVec4f& setValue(float x, float y, float z, float w);

    // Gives write access to the stored component; the index must be 0 to 3 and is not checked.
    float& operator[](int i) { return vec[i]; }
    const float& operator[](int i) const { return vec[i]; }

    SbVec4f& operator*=(float d);
    SbVec4f& operator/=(float d);
    SbVec4f& operator+=(const SbVec4f& v);
    SbVec4f& operator-=(const SbVec4f& v);
    SbVec4f operator-() const;

    friend SbVec4f operator*(const SbVec4f& v, float d);
    friend SbVec4f operator*(float d, const SbVec4f& v) { return v * d; }
    friend SbVec4f operator/(const SbVec4f& v, float d);
    friend SbVec4f operator+(const SbVec4f& a, const SbVec4f& b);
    friend SbVec4f operator-(const SbVec4f& a, const SbVec4f& b);
    friend int operator==(const SbVec4f& a, const SbVec4f& b);
    // Defined through ==, so the two can't disagree.
    friend int operator!=(const SbVec4f& a, const SbVec4f& b) { return !(a == b); }

protected:
    float vec[4];
};
