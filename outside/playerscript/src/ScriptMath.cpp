/*
 * Does the rotation and matrix arithmetic behind the script objects, without shared state: results
 * depend on the arguments alone. Quaternion functions normalize what they are given where length
 * matters, so callers may pass unscaled values. Matrices are built from column-vector pieces and
 * transposed once at the end, because callers use row vectors with the translation in row 3;
 * decompose takes that row form and turns its upper corner back into column form to get a
 * quaternion. Mixing up the two forms inverts rotations without any error.
 */
#include "ScriptMath.h"

#include <algorithm>
#include <utility>

namespace script_math {

namespace {

Quat normalizedQuat(const Quat& q) {
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Written as a negated test so that a NaN length also ends in the identity.
    if (!(n > 0)) return Quat{};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Hamilton product: applies b, then a.
Quat hamilton(const Quat& a, const Quat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The column-vector 3×3 rotation of a quaternion in the upper corner of an
// identity matrix.
Mat4 columnRotation(const Quat& q0) {
    const Quat q = normalizedQuat(q0);
    Mat4 r;
    r.m[0][0] = 1 - 2 * (q.y * q.y + q.z * q.z);
    r.m[0][1] = 2 * (q.x * q.y - q.z * q.w);
    r.m[0][2] = 2 * (q.x * q.z + q.y * q.w);
    r.m[1][0] = 2 * (q.x * q.y + q.z * q.w);
    r.m[1][1] = 1 - 2 * (q.x * q.x + q.z * q.z);
    r.m[1][2] = 2 * (q.y * q.z - q.x * q.w);
    r.m[2][0] = 2 * (q.x * q.z - q.y * q.w);
    r.m[2][1] = 2 * (q.y * q.z + q.x * q.w);
    r.m[2][2] = 1 - 2 * (q.x * q.x + q.y * q.y);
    return r;
}

Mat4 columnTranslation(const Vec3& t) {
    Mat4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Mat4 columnScale(const Vec3& s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

// The quaternion of a column-vector rotation matrix (upper 3×3).
Quat fromColumnRotation(const double r[3][3]) {
    Quat q;
    const double trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0) {
        // Here trace = 4w² - 1, so s is 4w and s / 4 gives w. The identity has trace 3, hence s =
        // 4 and w = 1. The other branches do the same for x, y or z, picking the largest diagonal
        // entry so that s stays well away from zero. A half turn about x, diagonal 1 -1 -1, gives
        // s = 4 and x = 1.
        const double s = 2 * std::sqrt(trace + 1);
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, s / 4};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const double s = 2 * std::sqrt(1 + r[0][0] - r[1][1] - r[2][2]);
        q = {s / 4, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        const double s = 2 * std::sqrt(1 + r[1][1] - r[0][0] - r[2][2]);
        q = {(r[0][1] + r[1][0]) / s, s / 4, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        const double s = 2 * std::sqrt(1 + r[2][2] - r[0][0] - r[1][1]);
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, s / 4, (r[1][0] - r[0][1]) / s};
    }
    return normalizedQuat(q);
}

}  // namespace

Quat fromAxisAngle(const Vec3& axis, double angle) {
    const Vec3 a = normalized(axis);
    // normalized() turns a zero or NaN axis into the zero vector, so this one test catches both.
    if (length(a) == 0 || !std::isfinite(angle)) return Quat{};
    const double s = std::sin(angle / 2);
    return {a.x * s, a.y * s, a.z * s, std::cos(angle / 2)};
}

void toAxisAngle(const Quat& q0, double out[4]) {
    Quat q = normalizedQuat(q0);
    // q and -q are the same rotation; taking w >= 0 keeps the angle within 0..π. A turn of 270°
    // about +z thus comes out as 90° about -z.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // With almost no turn the axis is undefined and the divisions below would blow up, so the
    // conventional identity is returned.
    if (s < 1e-12) {
        out[0] = 0;
        out[1] = 0;
        out[2] = 1;
        out[3] = 0;
        return;
    }
    out[0] = q.x / s;
    out[1] = q.y / s;
    out[2] = q.z / s;
    out[3] = 2 * std::atan2(s, q.w);
}

// hamilton applies its second argument first, hence the swapped order.
Quat then(const Quat& a, const Quat& b) { return normalizedQuat(hamilton(b, a)); }

// Negating the vector part inverts unit quaternions only; nothing is normalized here, so callers
// either pass a unit quaternion or normalize the result.
Quat inverse(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }

Vec3 rotate(const Quat& q0, const Vec3& v) {
    const Quat q = normalizedQuat(q0);
    // The vector travels as a quaternion with w = 0 through q·v·q⁻¹. q must be unit length, or the
    // result would be scaled as well.
    const Quat p = hamilton(hamilton(q, Quat{v.x, v.y, v.z, 0}), inverse(q));
    return {p.x, p.y, p.z};
}

Quat slerp(const Quat& a0, const Quat& b0, double t) {
    const Quat a = normalizedQuat(a0);
    Quat b = normalizedQuat(b0);
    double cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A negative cosine means b lies on the far side of the sphere; its negation is the same
    // rotation by the shorter way.
    if (cosine < 0) {
        cosine = -cosine;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    double wa = 1 - t, wb = t;
    // For nearly equal rotations sin(angle) approaches zero, so the linear weights are kept and
    // the final normalization restores unit length.
    if (cosine < 0.9999) {
        const double angle = std::acos(std::min(cosine, 1.0));
        const double s = std::sin(angle);
        wa = std::sin((1 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    return normalizedQuat(
        {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quat fromTo(const Vec3& from, const Vec3& to) {
    const Vec3 f = normalized(from), t = normalized(to);
    if (length(f) == 0 || length(t) == 0) return Quat{};
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const double c = std::clamp(dot(f, t), -1.0, 1.0);
    Vec3 axis = cross(f, t);
    if (length(axis) < 1e-12) {
        if (c > 0) return Quat{};
        // Opposite vectors: half a turn about any axis across them.
        axis = cross(f, Vec3{1, 0, 0});
        // When f lies along x, the first cross product vanishes too. From (1,0,0) to (-1,0,0) this
        // line yields the axis (0,0,1), and acos(-1) makes it half a turn.
        if (length(axis) < 1e-6) axis = cross(f, Vec3{0, 1, 0});
    }
    return fromAxisAngle(axis, std::acos(c));
}

// Builds the product in a separate matrix, so a caller may assign it over one of the operands, as
// transformMatrix does at each step. With row vectors a takes effect first, with column vectors b
// does.
Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

Mat4 transpose(const Mat4& a) {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[j][i];
    return r;
}

// Reduces the left half of [a | identity] to the identity, which leaves the inverse in the right
// half. *out is written only on success.
bool invert(const Mat4& a, Mat4* out) {
    // Gauss-Jordan elimination with partial pivoting.
    double w[4][8];
    double largest = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            w[i][j] = a.m[i][j];
            w[i][j + 4] = i == j ? 1 : 0;
            largest = std::max(largest, std::fabs(a.m[i][j]));
        }
    if (!(largest > 0) || !std::isfinite(largest)) return false;
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(w[r][c]) > std::fabs(w[pivot][c])) pivot = r;
        // The limit is relative to the largest entry, so a uniformly tiny matrix still inverts
        // while a scale of (1, 1, 0) fails at its empty third column.
        if (std::fabs(w[pivot][c]) <= 1e-14 * largest) return false;
        if (pivot != c)
            for (int j = 0; j < 8; ++j) std::swap(w[c][j], w[pivot][j]);
        const double p = w[c][c];
        for (int j = 0; j < 8; ++j) w[c][j] /= p;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied first, because the loop sets w[r][c] to zero while later columns still need
            // the factor. Rows above the pivot are cleared too, so no back substitution follows.
            const double f = w[r][c];
            for (int j = 0; j < 8; ++j) w[r][j] -= f * w[c][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out->m[i][j] = w[i][j + 4];
    return true;
}

Mat4 transformMatrix(const Vec3& translation, const Quat& rotation, const Vec3& scale,
                     const Quat& scaleOrientation, const Vec3& center) {
    // Column form T·C·R·SR·S·SR⁻¹·C⁻¹, turned into the row form.
    Mat4 m = columnTranslation(translation);
    m = multiply(m, columnTranslation(center));
    m = multiply(m, columnRotation(rotation));
    m = multiply(m, columnRotation(scaleOrientation));
    m = multiply(m, columnScale(scale));
    m = multiply(m, columnRotation(inverse(scaleOrientation)));
    m = multiply(m, columnTranslation(scaled(center, -1)));
    return transpose(m);
}

void decompose(const Mat4& a, Vec3* translation, Quat* rotation, Vec3* scale) {
    *translation = {a.m[3][0], a.m[3][1], a.m[3][2]};
    double s[3], r[3][3];
    for (int i = 0; i < 3; ++i) {
        const Vec3 row{a.m[i][0], a.m[i][1], a.m[i][2]};
        s[i] = length(row);
        // Row i is the image of axis i, so its length is the scale and its direction becomes
        // column i. A row of almost no length gets the plain axis instead of a division by zero.
        for (int k = 0; k < 3; ++k) r[k][i] = s[i] > 1e-12 ? a.m[i][k] / s[i] : (k == i ? 1 : 0);
    }
    const double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                       r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                       r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    if (det < 0) {
        // A mirror: its sign goes to the x scale.
        s[0] = -s[0];
        // Flipping one column makes a proper rotation, which a quaternion needs. A scale of
        // (1,-1,1) therefore comes back as (-1,1,1) with half a turn about z: other numbers, same
        // matrix.
        for (int k = 0; k < 3; ++k) r[k][0] = -r[k][0];
    }
    *scale = {s[0], s[1], s[2]};
    *rotation = fromColumnRotation(r);
}

Vec3 multVecMatrix(const Mat4& a, const Vec3& v) {
    const double p[4] = {v.x, v.y, v.z, 1};
    double q[4];
    for (int j = 0; j < 4; ++j)
        q[j] = p[0] * a.m[0][j] + p[1] * a.m[1][j] + p[2] * a.m[2][j] + a.m[3][j];
    const double w = q[3] != 0 ? q[3] : 1;
    return {q[0] / w, q[1] / w, q[2] / w};
}

// With a row-form matrix the translation ends up in w, not in the point: a translation of (1,0,0)
// and the point (2,0,0) give w = 3 and x = 2/3.
Vec3 multMatrixVec(const Mat4& a, const Vec3& v) {
    const double p[4] = {v.x, v.y, v.z, 1};
    double q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = a.m[i][0] * p[0] + a.m[i][1] * p[1] + a.m[i][2] * p[2] + a.m[i][3];
    const double w = q[3] != 0 ? q[3] : 1;
    return {q[0] / w, q[1] / w, q[2] / w};
}

}  // namespace script_math
