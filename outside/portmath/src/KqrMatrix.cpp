/*
 * Implements the matrix on a plain 4 × 4 array stored row by row. Setters overwrite all sixteen
 * elements and return the object, so a transform is built by setting one matrix and appending
 * further steps with multRight. Products, inversion and vector transforms compute in double and
 * round to float at the end. Rotations come from KqrRotation::getValue, which in turn builds its
 * result with this class.
 */
#include <portmath/KqrMatrix.h>
#include <portmath/KqrRotation.h>

#include <cmath>
#include <cstring>
#include <utility>

KqrMatrix::KqrMatrix() { makeIdentity(); }

KqrMatrix::KqrMatrix(float a11, float a12, float a13, float a14, float a21, float a22, float a23,
                     float a24, float a31, float a32, float a33, float a34, float a41, float a42,
                     float a43, float a44)
    : m_{{a11, a12, a13, a14}, {a21, a22, a23, a24}, {a31, a32, a33, a34}, {a41, a42, a43, a44}} {}

KqrMatrix::KqrMatrix(const float v[16]) { setValue(v); }

KqrMatrix& KqrMatrix::setValue(const float v[16]) {
    std::memcpy(m_, v, sizeof m_);
    return *this;
}

void KqrMatrix::getValue(float v[16]) const { std::memcpy(v, m_, sizeof m_); }

KqrMatrix& KqrMatrix::makeIdentity() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m_[i][j] = i == j ? 1.0f : 0.0f;
    return *this;
}

KqrMatrix& KqrMatrix::setScale(float s) { return setScale(KqrVec3f(s, s, s)); }

KqrMatrix& KqrMatrix::setScale(const KqrVec3f& s) {
    makeIdentity();
    m_[0][0] = s.x;
    m_[1][1] = s.y;
    m_[2][2] = s.z;
    return *this;
}

KqrMatrix& KqrMatrix::setRotate(const KqrRotation& r) {
    r.getValue(*this);
    return *this;
}

KqrMatrix& KqrMatrix::setTranslate(const KqrVec3f& t) {
    makeIdentity();
    m_[3][0] = t.x;
    m_[3][1] = t.y;
    m_[3][2] = t.z;
    return *this;
}

KqrMatrix& KqrMatrix::setTransform(const KqrVec3f& translation, const KqrRotation& rotation,
                                   const KqrVec3f& scale, const KqrRotation& scaleOrientation,
                                   const KqrVec3f& center) {
    KqrMatrix step;
    // Each multRight adds a step that acts after the ones before, so the order of these lines is
    // the order a point meets. With centre x = 1, scale 2, no rotation and translation x = 10, a
    // point at x = 3 goes to 2, 4, 5 and then 15.
    setTranslate(-center);
    multRight(step.setRotate(scaleOrientation.inverse()));
    multRight(step.setScale(scale));
    multRight(step.setRotate(scaleOrientation));
    multRight(step.setRotate(rotation));
    multRight(step.setTranslate(center));
    multRight(step.setTranslate(translation));
    return *this;
}

KqrMatrix KqrMatrix::operator*(const KqrMatrix& b) const {
    // A separate result lets multLeft and multRight assign the product back onto one of its own
    // factors.
    KqrMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += double(m_[i][k]) * b.m_[k][j];
            r.m_[i][j] = float(sum);
        }
    return r;
}

KqrMatrix& KqrMatrix::multLeft(const KqrMatrix& m) { return *this = m * *this; }

KqrMatrix& KqrMatrix::multRight(const KqrMatrix& m) { return *this = *this * m; }

bool KqrMatrix::operator==(const KqrMatrix& o) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m_[i][j] != o.m_[i][j]) return false;
    return true;
}

bool KqrMatrix::equals(const KqrMatrix& o, float tolerance) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(m_[i][j] - o.m_[i][j]) > tolerance) return false;
    return true;
}

KqrMatrix KqrMatrix::inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m_[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    // The largest entry sets the yardstick for the singularity test below, so a matrix with
    // uniformly small entries can still be inverted.
    double scale = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) scale = std::fmax(scale, std::fabs(a[i][j]));
    if (scale == 0.0 || !std::isfinite(scale)) return KqrMatrix();
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // When even the best pivot left is negligible, the matrix counts as singular: a scale of
        // 1e-13 beside the 1 in the corner ends here.
        if (std::fabs(a[pivot][col]) <= scale * 1e-12) return KqrMatrix();
        // Swapping all eight columns carries the right half along, which ends as the inverse once
        // the left half is the identity.
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
        double inv = 1.0 / a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            double f = a[r][col];
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[col][j];
        }
    }
    KqrMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m_[i][j] = float(a[i][j + 4]);
    return r;
}

KqrMatrix KqrMatrix::transpose() const {
    KqrMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m_[i][j] = m_[j][i];
    return r;
}

void KqrMatrix::multVecMatrix(const KqrVec3f& src, KqrVec3f& dst) const {
    // Copied first so that dst may be src.
    double in[3] = {src.x, src.y, src.z};
    double out[4];
    for (int j = 0; j < 4; ++j)
        out[j] = in[0] * m_[0][j] + in[1] * m_[1][j] + in[2] * m_[2][j] + m_[3][j];
    // A w of 1 needs no division and a w of 0 allows none; (2, 4, 6) with w = 2 becomes (1, 2, 3).
    if (out[3] != 0.0 && out[3] != 1.0)
        for (int j = 0; j < 3; ++j) out[j] /= out[3];
    dst.setValue(float(out[0]), float(out[1]), float(out[2]));
}

void KqrMatrix::multDirMatrix(const KqrVec3f& src, KqrVec3f& dst) const {
    double in[3] = {src.x, src.y, src.z};
    float out[3];
    for (int j = 0; j < 3; ++j)
        out[j] = float(in[0] * m_[0][j] + in[1] * m_[1][j] + in[2] * m_[2][j]);
    dst.setValue(out);
}
