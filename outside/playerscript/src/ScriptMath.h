#pragma once
// Vector, quaternion and 4×4 matrix arithmetic of the script objects, in
// doubles (scripts compute in doubles; values become floats when sent).

#include <cmath>

namespace script_math {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// Unit quaternion (x, y, z, w).
struct Quat {
    double x = 0, y = 0, z = 0, w = 1;
};

inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double length(const Vec3& a) { return std::sqrt(dot(a, a)); }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 scaled(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
// A zero vector stays zero.
inline Vec3 normalized(const Vec3& a) {
    const double n = length(a);
    return n > 0 ? scaled(a, 1 / n) : Vec3{};
}

// A zero axis gives the identity.
Quat fromAxisAngle(const Vec3& axis, double angle);
// Axis and angle (x, y, z, angle); the identity is 0 0 1 0.
void toAxisAngle(const Quat& q, double out[4]);
// The rotation that applies a, then b.
Quat then(const Quat& a, const Quat& b);
Quat inverse(const Quat& q);
Vec3 rotate(const Quat& q, const Vec3& v);
// Shortest path; t outside 0..1 extrapolates.
Quat slerp(const Quat& a, const Quat& b, double t);
// The rotation turning `from` to `to`; the identity when either is zero.
Quat fromTo(const Vec3& from, const Vec3& to);

// Row-major 4×4 matrices used with row vectors (p' = p × M): the translation
// is in row 3.
struct Mat4 {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

Mat4 multiply(const Mat4& a, const Mat4& b);
Mat4 transpose(const Mat4& a);
// False for a singular matrix.
bool invert(const Mat4& a, Mat4* out);
// The row-vector matrix of a VRML Transform's fields.
Mat4 transformMatrix(const Vec3& translation, const Quat& rotation, const Vec3& scale,
                     const Quat& scaleOrientation, const Vec3& center);
// Translation, rotation and scale of a matrix (no scale orientation).
void decompose(const Mat4& a, Vec3* translation, Quat* rotation, Vec3* scale);
// p × M and M × p (p = (x, y, z, 1)), each divided by its w when w is not 0.
Vec3 multVecMatrix(const Mat4& a, const Vec3& v);
Vec3 multMatrixVec(const Mat4& a, const Vec3& v);

}  // namespace script_math
