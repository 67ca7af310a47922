/*
 * Stores a rotation as a quaternion, with x, y, z in quat[0] to quat[2] and w in quat[3], and
 * converts it to and from matrices and axis-angle form. The axis, direction-pair and product forms
 * all end in the four-float setValue(), which normalises. The matrix setter, invert() and slerp()
 * write quat directly, so their results are only as close to unit length as their inputs allow.
 */
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>

#include <algorithm>
#include <cmath>

// This is the squared length: normalize() takes its root, while invert() divides by it as it
// stands.
float SbRotation::norm() const {
    return quat[0] * quat[0] + quat[1] * quat[1] + quat[2] * quat[2] + quat[3] * quat[3];
}

void SbRotation::normalize() {
    float inv = 1.0f / std::sqrt(norm());
    for (float& q : quat) q *= inv;
}

void SbRotation::getValue(float& q0, float& q1, float& q2, float& q3) const {
    q0 = quat[0];
    q1 = quat[1];
    q2 = quat[2];
    q3 = quat[3];
}

void SbRotation::getValue(SbVec3f& axis, float& radians) const {
    SbVec3f v(quat[0], quat[1], quat[2]);
    float len = v.length();
    if (len > 1e-5f) {
        axis = v / len;
        // Rounding can leave w a hair outside [-1, 1]; acos would answer NaN.
        radians = 2.0f * std::acos(std::clamp(quat[3], -1.0f, 1.0f));
    } else {
        // With so short a vector part the axis is lost in rounding, so an arbitrary axis with
        // angle 0 is reported.
        axis.setValue(0, 0, 1);
        radians = 0.0f;
    }
}

void SbRotation::getValue(SbMatrix& m) const {
    float x = quat[0], y = quat[1], z = quat[2], w = quat[3];
    // Rows are the images of the axes, for row vectors: a quarter turn about z (z = w = 0.7071)
    // gives the first row (0, 1, 0), so x turns into y.
    m = SbMatrix(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0,
                 2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0,
                 2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0, 0, 0, 0, 1);
}

SbRotation& SbRotation::setValue(float q0, float q1, float q2, float q3) {
    quat[0] = q0;
    quat[1] = q1;
    quat[2] = q2;
    quat[3] = q3;
    normalize();
    return *this;
}

SbRotation& SbRotation::setValue(const SbMatrix& m) {
    int i = (m[0][0] > m[1][1]) ? 0 : 1;
    if (!(m[2][2] < m[i][i])) i = 2;
    float trace = m[0][0] + m[1][1] + m[2][2];
    // i marks the largest diagonal element. A trace above it means w is large enough to divide by;
    // otherwise component i is solved first, which avoids dividing by a value near zero. A half
    // turn about x has the diagonal (1, -1, -1) and trace -1, so quat[0] = 0.5·sqrt(4) = 1.
    if (trace > m[i][i]) {
        quat[3] = 0.5f * std::sqrt(trace + m[3][3]);
        float f = 4.0f * quat[3];
        quat[0] = (m[1][2] - m[2][1]) / f;
        quat[1] = (m[2][0] - m[0][2]) / f;
        quat[2] = (m[0][1] - m[1][0]) / f;
    } else {
        int j = (i + 1) % 3, k = (i + 2) % 3;
        quat[i] = 0.5f * std::sqrt(m[i][i] - m[j][j] - m[k][k] + m[3][3]);
        float f = 4.0f * quat[i];
        quat[j] = (m[i][j] + m[j][i]) / f;
        quat[k] = (m[k][i] + m[i][k]) / f;
        quat[3] = (m[j][k] - m[k][j]) / f;
    }
    return *this;
}

SbRotation& SbRotation::setValue(const SbVec3f& axis, float radians) {
    SbVec3f a = axis;
    a.normalize();
    float s = std::sin(radians / 2.0f);
    return setValue(a[0] * s, a[1] * s, a[2] * s, std::cos(radians / 2.0f));
}

SbRotation& SbRotation::setValue(const SbVec3f& rotateFrom, const SbVec3f& rotateTo) {
    SbVec3f from = rotateFrom, to = rotateTo;
    from.normalize();
    to.normalize();
    float d = from.dot(to);
    if (d > 0.99999f) return setValue(0, 0, 0, 1);
    if (d >= -0.99999f) {
        SbVec3f axis = rotateFrom.cross(rotateTo);
        axis.normalize();
        // The sine and cosine of half the angle come straight from d: for d = 0 both are sqrt(0.5)
        // = 0.7071, a quarter turn.
        axis *= std::sqrt((1.0f - d) / 2.0f);
        return setValue(axis[0], axis[1], axis[2], std::sqrt((1.0f + d) / 2.0f));
    }
    // Nearly opposite: a half turn about any axis perpendicular to from.
    SbVec3f axis = from.cross(SbVec3f(1, 0, 0));
    // When from lies along x, its cross product with x vanishes, so y is used instead.
    if (axis.length() < 1e-5f) axis = from.cross(SbVec3f(0, 1, 0));
    axis.normalize();
    return setValue(axis[0], axis[1], axis[2], 0.0f);
}

SbRotation& SbRotation::invert() {
    // Dividing by the squared length gives the true inverse even if quat is not of unit length.
    float n = norm();
    quat[0] = -quat[0] / n;
    quat[1] = -quat[1] / n;
    quat[2] = -quat[2] / n;
    quat[3] = quat[3] / n;
    return *this;
}

void SbRotation::multVec(const SbVec3f& src, SbVec3f& dst) const {
    SbMatrix m;
    getValue(m);
    m.multVecMatrix(src, dst);
}

void SbRotation::scaleAngle(float scaleFactor) {
    SbVec3f axis;
    float radians;
    getValue(axis, radians);
    setValue(axis, radians * scaleFactor);
}

SbBool SbRotation::equals(const SbRotation& r, float tolerance) const {
    float d2 = 0.0f;
    for (int i = 0; i < 4; i++) d2 += (quat[i] - r.quat[i]) * (quat[i] - r.quat[i]);
    // tolerance bounds the squared distance, so 0.01 allows a distance of 0.1. The comparison is
    // by component: q and -q count as different although they turn vectors alike.
    return d2 <= tolerance;
}

SbRotation SbRotation::slerp(const SbRotation& r0, const SbRotation& r1, float t) {
    float q1[4] = {r1.quat[0], r1.quat[1], r1.quat[2], r1.quat[3]};
    float c = r0.quat[0] * q1[0] + r0.quat[1] * q1[1] + r0.quat[2] * q1[2] + r0.quat[3] * q1[3];
    // q and -q are the same rotation; flipping the sign makes the interpolation follow the shorter
    // arc.
    if (c < 0.0f) {
        for (float& q : q1) q = -q;
        c = -c;
    }
    float w0, w1;
    // sin(omega) goes to zero as the rotations meet, so close pairs use linear weights instead of
    // dividing by it.
    if (1.0f - c > 1e-5f) {
        float omega = std::acos(c);
        float s = std::sin(omega);
        w0 = std::sin((1.0f - t) * omega) / s;
        w1 = std::sin(t * omega) / s;
    } else {
        w0 = 1.0f - t;
        w1 = t;
    }
    SbRotation r;
    for (int i = 0; i < 4; i++) r.quat[i] = w0 * r0.quat[i] + w1 * q1[i];
    return r;
}

// This rotation followed by q: the quaternion product q·this.
SbRotation& SbRotation::operator*=(const SbRotation& q) {
    float x1 = quat[0], y1 = quat[1], z1 = quat[2], w1 = quat[3];
    float x2 = q.quat[0], y2 = q.quat[1], z2 = q.quat[2], w2 = q.quat[3];
    return setValue(w1 * x2 + x1 * w2 + y2 * z1 - z2 * y1, w1 * y2 + y1 * w2 + z2 * x1 - x2 * z1,
                    w1 * z2 + z1 * w2 + x2 * y1 - y2 * x1, w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2);
}

SbRotation operator*(const SbRotation& r1, const SbRotation& r2) {
    SbRotation r(r1);
    r *= r2;
    return r;
}

int operator==(const SbRotation& a, const SbRotation& b) {
    return a.quat[0] == b.quat[0] && a.quat[1] == b.quat[1] && a.quat[2] == b.quat[2] &&
           a.quat[3] == b.quat[3];
}
