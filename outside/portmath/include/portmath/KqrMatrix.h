#pragma once
// 4 × 4 float matrix of the portability math library in the row-vector
// convention: a point is multiplied from the left (p × M), the translation
// lies in the fourth row, and A × B applies A first.

#include <portmath/KqrVec3f.h>

class KqrRotation;

class KqrMatrix {
public:
    // The identity.
    KqrMatrix();
    KqrMatrix(float a11, float a12, float a13, float a14, float a21, float a22, float a23,
              float a24, float a31, float a32, float a33, float a34, float a41, float a42,
              float a43, float a44);
    // Sixteen floats row by row.
    explicit KqrMatrix(const float v[16]);

    KqrMatrix& setValue(const float v[16]);
    const float* getValue() const { return &m_[0][0]; }
    void getValue(float v[16]) const;
    float* operator[](int row) { return m_[row]; }
    const float* operator[](int row) const { return m_[row]; }

    KqrMatrix& makeIdentity();
    static KqrMatrix identity() { return KqrMatrix(); }
    KqrMatrix& setScale(float s);
    KqrMatrix& setScale(const KqrVec3f& s);
    KqrMatrix& setRotate(const KqrRotation& r);
    KqrMatrix& setTranslate(const KqrVec3f& t);
    // The matrix of a VRML97 Transform with these fields: scale about the
    // centre in the scale orientation, then rotation about the centre, then
    // translation.
    KqrMatrix& setTransform(const KqrVec3f& translation, const KqrRotation& rotation,
                            const KqrVec3f& scale, const KqrRotation& scaleOrientation,
                            const KqrVec3f& center);

    KqrMatrix operator*(const KqrMatrix& b) const;
    KqrMatrix& operator*=(const KqrMatrix& b) { return multRight(b); }
    // this = m × this.
    KqrMatrix& multLeft(const KqrMatrix& m);
    // this = this × m.
    KqrMatrix& multRight(const KqrMatrix& m);

    bool operator==(const KqrMatrix& o) const;
    bool operator!=(const KqrMatrix& o) const { return !(*this == o); }
    bool equals(const KqrMatrix& o, float tolerance) const;

    // The full inverse; a singular matrix gives the identity.
    KqrMatrix inverse() const;
    KqrMatrix transpose() const;

    // The point (x, y, z, 1) times the matrix, divided by the resulting w
    // (when it is not zero). src and dst may be the same vector.
    void multVecMatrix(const KqrVec3f& src, KqrVec3f& dst) const;
    // The direction (x, y, z, 0) times the matrix: no translation, no division.
    void multDirMatrix(const KqrVec3f& src, KqrVec3f& dst) const;

private:
    float m_[4][4];
};
