#pragma once
// A 3D point, direction or normal: the value every scene layer computes with.

#include <scenecore/SbBasic.h>

class SbPlane;

class SbVec3f {
public:
    SbVec3f() {}
    SbVec3f(const float v[3]) { setValue(v); }
    SbVec3f(float x, float y, float z) { setValue(x, y, z); }
    // The point where three planes meet; (0, 0, 0) when two of them are parallel.
    SbVec3f(const SbPlane& p0, const SbPlane& p1, const SbPlane& p2);

    SbVec3f cross(const SbVec3f& v) const;
    float dot(const SbVec3f& v) const;
    SbBool equals(const SbVec3f& v, float tolerance) const;
    SbVec3f getClosestAxis() const;
    const float* getValue() const { return vec; }
    void getValue(float& x, float& y, float& z) const;
    float length() const;
    float normalize();
    void negate();
    SbVec3f& setValue(const float v[3]);
    SbVec3f& setValue(float x, float y, float z);
    // p·b.x + q·b.y + r·b.z: b holds barycentric weights of p, q and r.
    SbVec3f& setValue(const SbVec3f& b, const SbVec3f& p, const SbVec3f& q, const SbVec3f& r);

    float& operator[](int i) { return vec[i]; }
    const float& operator[](int i) const { return vec[i]; }

    SbVec3f& operator*=(float d);
    SbVec3f& operator/=(float d);
    SbVec3f& operator+=(const SbVec3f& v);
    SbVec3f& operator-=(const SbVec3f& v);
    SbVec3f operator-() const;

    friend SbVec3f operator*(const SbVec3f& v, float d);
    friend SbVec3f operator*(float d, const SbVec3f& v) { return v * d; }
    friend SbVec3f operator/(const SbVec3f& v, float d);
    friend SbVec3f operator+(const SbVec3f& a, const SbVec3f& b);
    friend SbVec3f operator-(const SbVec3f& a, const SbVec3f& b);
    friend int operator==(const SbVec3f& a, const SbVec3f& b);
    friend int operator!=(const SbVec3f& a, const SbVec3f& b) { return !(a == b); }

protected:
    float vec[3];
};
