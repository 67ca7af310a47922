/*
 * Stores rotations as axis and angle but calculates with unit quaternions in double. toQuat leads
 * in and fromQuat leads out, so products, interpolation and conversion from a matrix give a unit
 * axis and an angle from 0 to π, whatever the operands held. Setters taking an axis and an angle
 * skip that path and keep the floats as given, and inverse only flips the sign of the angle.
 * multVec goes through the matrix form, so it and getValue share one convention.
 */
#include <portmath/KqrMatrix.h>
#include <portmath/KqrRotation.h>

#include <algorithm>
#include <cmath>

namespace {

// The defaults mean no rotation, which is what returning {} relies on.
struct Quat {
    double x = 0, y = 0, z = 0, w = 1;
};

Quat toQuat(const KqrRotation& r) {
    double len = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    if (len <= 0.0 || !std::isfinite(len)) return {};
    double half = 0.5 * r.angle;
    // Dividing by the length here allows an axis of any length: (0, 0, 2) with angle π gives s =
    // 0.5 and the quaternion (0, 0, 1, 0).
    double s = std::sin(half) / len;
    return {r.x * s, r.y * s, r.z * s, std::cos(half)};
}

Quat normalized(Quat q) {
    double len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len <= 0.0 || !std::isfinite(len)) return {};
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

KqrRotation fromQuat(Quat q) {
    q = normalized(q);
    // q and -q are the same turn; a non-negative w picks the form of at most π. Three quarters of
    // a turn about z comes back as a quarter turn about -z.
    if (q.w < 0.0) q = {-q.x, -q.y, -q.z, -q.w};
    double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-12) return {};
    double angle = 2.0 * std::atan2(s, q.w);
    return KqrRotation(float(q.x / s), float(q.y / s), float(q.z / s), float(angle));
}

// Hamilton product p ⊗ q: turns by q first, then by p.
Quat mul(const Quat& p, const Quat& q) {
    return {p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
            p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x,
            p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w,
            p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z};
}

}  // namespace

KqrRotation::KqrRotation(const KqrVec3f& axis, float radians)
    : x(axis.x), y(axis.y), z(axis.z), angle(radians) {}

KqrRotation& KqrRotation::setValue(const KqrVec3f& axis, float radians) {
    return setValue(axis.x, axis.y, axis.z, radians);
}

KqrRotation& KqrRotation::setValue(float ax, float ay, float az, float radians) {
    x = ax;
    y = ay;
    z = az;
    angle = radians;
    return *this;
}

KqrRotation& KqrRotation::setValue(const float v[4]) { return setValue(v[0], v[1], v[2], v[3]); }

KqrRotation& KqrRotation::setValue(const KqrVec3f& from, const KqrVec3f& to) {
    KqrVec3f f = from, t = to;
    f.normalize();
    t.normalize();
    KqrVec3f axis = f.cross(t);
    double s = axis.length();
    double c = f.dot(t);
    // s is the sine and c the cosine of the angle between the two. The axis is stored with length
    // s, which toQuat evens out later.
    if (s > 1e-7) {
        return setValue(axis, float(std::atan2(s, c)));
    }
    // Also taken when either vector is zero, as both s and c are then 0.
    if (c >= 0.0) return *this = KqrRotation();
    // Opposite directions: a half turn about any axis perpendicular to from.
    KqrVec3f helper = std::fabs(f.x) < 0.9f ? KqrVec3f(1, 0, 0) : KqrVec3f(0, 1, 0);
    axis = f.cross(helper);
    axis.normalize();
    return setValue(axis, float(M_PI));
}

KqrRotation& KqrRotation::setValue(const KqrMatrix& m) {
    // Rows of the rotation part, scale removed. The row-vector matrix is the
    // transpose of the column-vector rotation r.
    double r[3][3];
    for (int i = 0; i < 3; ++i) {
        double len = std::sqrt(double(m[i][0]) * m[i][0] + double(m[i][1]) * m[i][1] +
                               double(m[i][2]) * m[i][2]);
        if (len <= 0.0) len = 1.0;
        for (int j = 0; j < 3; ++j) r[j][i] = m[i][j] / len;
    }
    Quat q;
    double trace = r[0][0] + r[1][1] + r[2][2];
    // For a true rotation each branch divides by a component that is not small: w when trace is
    // positive, else the largest of x, y and z. A half turn about x has trace -1 and gives s = 4
    // and q = (1, 0, 0, 0).
    if (trace > 0.0) {
        double s = 0.5 / std::sqrt(trace + 1.0);
        q = {(r[2][1] - r[1][2]) * s, (r[0][2] - r[2][0]) * s, (r[1][0] - r[0][1]) * s, 0.25 / s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        double s = 2.0 * std::sqrt(std::max(0.0, 1.0 + r[0][0] - r[1][1] - r[2][2]));
        q = {0.25 * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        double s = 2.0 * std::sqrt(std::max(0.0, 1.0 + r[1][1] - r[0][0] - r[2][2]));
        q = {(r[0][1] + r[1][0]) / s, 0.25 * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        double s = 2.0 * std::sqrt(std::max(0.0, 1.0 + r[2][2] - r[0][0] - r[1][1]));
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25 * s, (r[1][0] - r[0][1]) / s};
    }
    return *this = fromQuat(q);
}

KqrRotation& KqrRotation::setQuaternion(const float q[4]) {
    return *this = fromQuat({q[0], q[1], q[2], q[3]});
}

void KqrRotation::getValue(float v[4]) const {
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[3] = angle;
}

void KqrRotation::getValue(float& ax, float& ay, float& az, float& radians) const {
    ax = x;
    ay = y;
    az = z;
    radians = angle;
}

void KqrRotation::getValue(KqrVec3f& axis, float& radians) const {
    axis.setValue(x, y, z);
    radians = angle;
}

void KqrRotation::getValue(KqrMatrix& m) const {
    Quat q = toQuat(*this);
    double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    double xw = q.x * q.w, yw = q.y * q.w, zw = q.z * q.w;
    // Written transposed for row vectors: a quarter turn about z gives the first row (0, 1, 0),
    // taking x to y.
    m = KqrMatrix(float(1 - 2 * (yy + zz)), float(2 * (xy + zw)), float(2 * (xz - yw)), 0,
                  float(2 * (xy - zw)), float(1 - 2 * (xx + zz)), float(2 * (yz + xw)), 0,
                  float(2 * (xz + yw)), float(2 * (yz - xw)), float(1 - 2 * (xx + yy)), 0, 0, 0, 0,
                  1);
}

void KqrRotation::getQuaternion(float q[4]) const {
    Quat u = toQuat(*this);
    q[0] = float(u.x);
    q[1] = float(u.y);
    q[2] = float(u.z);
    q[3] = float(u.w);
}

void KqrRotation::multVec(const KqrVec3f& src, KqrVec3f& dst) const {
    KqrMatrix m;
    getValue(m);
    m.multDirMatrix(src, dst);
}

KqrRotation KqrRotation::operator*(const KqrRotation& b) const {
    // mul applies its second operand first, so the operands are swapped to turn by this and then
    // by b.
    return fromQuat(mul(toQuat(b), toQuat(*this)));
}

KqrRotation& KqrRotation::operator*=(const KqrRotation& b) { return *this = *this * b; }

bool KqrRotation::equals(const KqrRotation& o, float tolerance) const {
    Quat a = toQuat(*this), b = toQuat(o);
    auto near = [tolerance](const Quat& p, const Quat& q, double sign) {
        return std::fabs(p.x - sign * q.x) <= tolerance &&
               std::fabs(p.y - sign * q.y) <= tolerance &&
               std::fabs(p.z - sign * q.z) <= tolerance && std::fabs(p.w - sign * q.w) <= tolerance;
    };
    return near(a, b, 1.0) || near(a, b, -1.0);
}

KqrRotation KqrRotation::inverse() const { return KqrRotation(x, y, z, -angle); }

KqrRotation& KqrRotation::invert() {
    angle = -angle;
    return *this;
}

KqrRotation KqrRotation::slerp(const KqrRotation& a, const KqrRotation& b, float t) {
    Quat p = toQuat(a), q = toQuat(b);
    double c = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    // Negating q keeps its turn but brings it onto the near side of p.
    if (c < 0.0) {
        c = -c;
        q = {-q.x, -q.y, -q.z, -q.w};
    }
    double wp, wq;
    // sin(omega) nears 0 here and would spoil the division; plain linear weights are close enough,
    // and fromQuat restores unit length.
    if (c > 0.9999) {
        wp = 1.0 - t;
        wq = t;
    } else {
        // omega is half the angle between the turns. From none to a quarter turn about z it is
        // π/4; at t = 0.5 both weights are about 0.541, which gives an eighth of a turn.
        double omega = std::acos(std::min(1.0, c));
        double s = std::sin(omega);
        wp = std::sin((1.0 - t) * omega) / s;
        wq = std::sin(t * omega) / s;
    }
    return fromQuat(
        {wp * p.x + wq * q.x, wp * p.y + wq * q.y, wp * p.z + wq * q.z, wp * p.w + wq * q.w});
}
