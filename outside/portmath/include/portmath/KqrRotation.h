#pragma once
// Rotation of the portability math library, kept as an axis and an angle in
// radians: four floats x, y, z, angle that callers may write directly (the
// axis need not be unit length) and read back through getValue. Arithmetic
// goes through unit quaternions; getQuaternion reads the rotation as one.

#include <portmath/KqrVec3f.h>

class KqrMatrix;

class KqrRotation {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 1.0f;
    float angle = 0.0f;

    // No rotation: axis (0, 0, 1), angle 0.
    KqrRotation() = default;
    KqrRotation(const KqrVec3f& axis, float radians);
    KqrRotation(float ax, float ay, float az, float radians)
        : x(ax), y(ay), z(az), angle(radians) {}
    // Axis x, y, z and angle.
    explicit KqrRotation(const float v[4]) : x(v[0]), y(v[1]), z(v[2]), angle(v[3]) {}
    // The shortest rotation that turns direction from into direction to.
    KqrRotation(const KqrVec3f& from, const KqrVec3f& to) { setValue(from, to); }

    KqrRotation& setValue(const KqrVec3f& axis, float radians);
    KqrRotation& setValue(float ax, float ay, float az, float radians);
    KqrRotation& setValue(const float v[4]);
    KqrRotation& setValue(const KqrVec3f& from, const KqrVec3f& to);
    // From the rotation part of a row-vector matrix (row scale is ignored).
    KqrRotation& setValue(const KqrMatrix& m);
    // From a quaternion x, y, z, w (normalised here; all zero gives no rotation).
    KqrRotation& setQuaternion(const float q[4]);

    // Axis and angle as stored.
    void getValue(float v[4]) const;
    void getValue(float& ax, float& ay, float& az, float& radians) const;
    void getValue(KqrVec3f& axis, float& radians) const;
    // The rotation as a row-vector matrix (no translation).
    void getValue(KqrMatrix& m) const;
    // The unit quaternion x, y, z, w of the rotation.
    void getQuaternion(float q[4]) const;

    void multVec(const KqrVec3f& src, KqrVec3f& dst) const;

    // a × b turns by a first, then by b.
    KqrRotation operator*(const KqrRotation& b) const;
    KqrRotation& operator*=(const KqrRotation& b);
    // Exact equality of the four stored floats.
    bool operator==(const KqrRotation& o) const {
        return x == o.x && y == o.y && z == o.z && angle == o.angle;
    }
    bool operator!=(const KqrRotation& o) const { return !(*this == o); }
    // The same turn within tolerance on every quaternion component.
    bool equals(const KqrRotation& o, float tolerance) const;

    // The reverse turn.
    KqrRotation inverse() const;
    KqrRotation& invert();

    // Spherical interpolation along the shorter arc: a at t = 0, b at t = 1.
    static KqrRotation slerp(const KqrRotation& a, const KqrRotation& b, float t);
};
