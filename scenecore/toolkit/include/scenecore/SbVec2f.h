/*
 * Keeps two floats in one array that indexing and the pointer accessor expose directly. The
 * compound operators and setValue return a reference, so calls can be chained, while the binary
 * operators return a new vector.
 */
#pragma once
// A pair of floats: normalized screen points and texture coordinates.

#include <scenecore/SbBasic.h>

class SbVec2f {
public:
    // Leaves both components uninitialised; set them before reading.
    SbVec2f() {}
    // Not explicit, so a float array converts implicitly. The parameter is really a pointer, and
    // the compiler does not enforce its length of two.
    SbVec2f(const float v[2]) { setValue(v); }
    SbVec2f(float x, float y) { setValue(x, y); }

    float dot(const SbVec2f& v) const;
    SbBool equals(const SbVec2f& v, float tolerance) const;
    const float* getValue() const { return vec; }
    void getValue(float& x, float& y) const;
    float length() const;
    float normalize();
    void negate();
    SbVec2f& setValue(const float v[2]);
    SbVec2f& setValue(float x, float y);

    // The index is not checked and must be 0 or 1.
    float& operator[](int i) { return vec[i]; }
    const float& operator[](int i) const { return vec[i]; }

    SbVec2f& operator*=(float d);
    SbVec2f& operator/=(float d);
    SbVec2f& operator+=(const SbVec2f& v);
    SbVec2f& operator-=(const SbVec2f& v);
    SbVec2f operator-() const;

    friend SbVec2f operator*(const SbVec2f& v, float d);
    friend SbVec2f operator*(float d, const SbVec2f& v) { return v * d; }
    friend SbVec2f operator/(const SbVec2f& v, float d);
    friend SbVec2f operator+(const SbVec2f& a, const SbVec2f& b);
    friend SbVec2f operator-(const SbVec2f& a, const SbVec2f& b);
    friend int operator==(const SbVec2f& a, const SbVec2f& b);
    friend int operator!=(const SbVec2f& a, const SbVec2f& b) { return !(a == b); }

protected:
    float vec[2];
};
