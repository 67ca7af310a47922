/*
 * Stores one rotation as four floats and converts it to and from a matrix, an axis with an angle,
 * or a pair of directions. Constructors with arguments hand them to the matching setValue, and the
 * array form unpacks into the four-number form. Const members answer from the stored value.
 */
#pragma once
// A rotation held as a unit quaternion (x, y, z, w). r1 * r2 means r1 followed
// by r2; angles are radians.

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec3f.h>

class SbMatrix;

class SbRotation {
public:
    // Leaves quat unset: assign a value before reading it, or start from identity().
    SbRotation() {}
    SbRotation(const float v[4]) { setValue(v); }
    SbRotation(float q0, float q1, float q2, float q3) { setValue(q0, q1, q2, q3); }
    SbRotation(const SbMatrix& m) { setValue(m); }
    SbRotation(const SbVec3f& axis, float radians) { setValue(axis, radians); }
    SbRotation(const SbVec3f& rotateFrom, const SbVec3f& rotateTo) {
        setValue(rotateFrom, rotateTo);
    }

    // Points into this object, so it is valid only while the rotation lives.
    const float* getValue() const { return quat; }
    void getValue(float& q0, float& q1, float& q2, float& q3) const;
    void getValue(SbVec3f& axis, float& radians) const;
    void getValue(SbMatrix& m) const;

    SbRotation& setValue(float q0, float q1, float q2, float q3);
    SbRotation& setValue(const float q[4]) { return setValue(q[0], q[1], q[2], q[3]); }
    SbRotation& setValue(const SbMatrix& m);
    SbRotation& setValue(const SbVec3f& axis, float radians);
    // The rotation that turns the direction rotateFrom into rotateTo.
    SbRotation& setValue(const SbVec3f& rotateFrom, const SbVec3f& rotateTo);

    SbRotation& invert();
    // Inverts a copy, so this rotation keeps its value.
    SbRotation inverse() const {
        SbRotation r(*this);
        return r.invert();
    }
    void multVec(const SbVec3f& src, SbVec3f& dst) const;
    void scaleAngle(float scaleFactor);
    SbBool equals(const SbRotation& r, float tolerance) const;

    static SbRotation slerp(const SbRotation& r0, const SbRotation& r1, float t);
    // Zero turn: x, y, z carry sin(0/2) = 0 and w is cos(0/2) = 1.
    static SbRotation identity() { return SbRotation(0.0f, 0.0f, 0.0f, 1.0f); }

    SbRotation& operator*=(const SbRotation& q);
    friend SbRotation operator*(const SbRotation& r1, const SbRotation& r2);
    friend int operator==(const SbRotation& a, const SbRotation& b);
    friend int operator!=(const SbRotation& a, const SbRotation& b) { return !(a == b); }

private:
    float norm() const;
    void normalize();

    float quat[4];
};
