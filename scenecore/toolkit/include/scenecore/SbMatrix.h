#pragma once
// A 4x4 transformation matrix acting on row vectors (p·M): transforms compose
// left to right and the translation sits in row 3. Transform nodes, traversal
// state, draggers and editing tools compose, invert and decompose through it.

#include <cstdio>

#include <scenecore/SbBasic.h>

class SbLine;
class SbRotation;
class SbVec3f;

typedef float SbMat[4][4];

class SbMatrix {
public:
    SbMatrix() {}
    SbMatrix(float a11, float a12, float a13, float a14, float a21, float a22, float a23, float a24,
             float a31, float a32, float a33, float a34, float a41, float a42, float a43,
             float a44);
    SbMatrix(const SbMat& m) { setValue(m); }

    void setValue(const SbMat& m);
    const SbMat& getValue() const { return matrix; }
    void getValue(SbMat& m) const;

    void makeIdentity();
    static SbMatrix identity();

    void setRotate(const SbRotation& q);
    void setScale(float s);
    void setScale(const SbVec3f& s);
    void setTranslate(const SbVec3f& t);

    // Composes p·T(-c)·SO⁻¹·S·SO·R·T(c)·T(t), skipping factors that are exactly neutral.
    void setTransform(const SbVec3f& t, const SbRotation& r, const SbVec3f& s);
    void setTransform(const SbVec3f& t, const SbRotation& r, const SbVec3f& s,
                      const SbRotation& so);
    void setTransform(const SbVec3f& t, const SbRotation& r, const SbVec3f& s, const SbRotation& so,
                      const SbVec3f& c);
    // The inverse of setTransform. When the matrix cannot be factored (a zero
    // scale) the scale keeps the caller's value and both rotations are the identity.
    void getTransform(SbVec3f& t, SbRotation& r, SbVec3f& s, SbRotation& so) const;
    void getTransform(SbVec3f& t, SbRotation& r, SbVec3f& s, SbRotation& so,
                      const SbVec3f& c) const;

    // this = r·diag(s)·rᵀ·u plus the translation t; FALSE for a singular upper 3x3.
    SbBool factor(SbMatrix& r, SbVec3f& s, SbMatrix& u, SbVec3f& t, SbMatrix& proj) const;

    float det3(int r1, int r2, int r3, int c1, int c2, int c3) const;
    float det3() const { return det3(0, 1, 2, 0, 1, 2); }
    float det4() const;

    SbMatrix inverse() const;
    SbMatrix transpose() const;
    SbBool LUDecomposition(int index[4], float& d);
    void LUBackSubstitution(int index[4], float b[4]) const;

    SbMatrix& multRight(const SbMatrix& m);
    SbMatrix& multLeft(const SbMatrix& m);

    void multVecMatrix(const SbVec3f& src, SbVec3f& dst) const;
    void multMatrixVec(const SbVec3f& src, SbVec3f& dst) const;
    void multDirMatrix(const SbVec3f& src, SbVec3f& dst) const;
    void multLineMatrix(const SbLine& src, SbLine& dst) const;

    SbBool equals(const SbMatrix& m, float tolerance) const;
    void print(FILE* fp) const;

    float* operator[](int i) { return matrix[i]; }
    const float* operator[](int i) const { return matrix[i]; }
    SbMatrix& operator=(const SbMat& m);
    SbMatrix& operator=(const SbRotation& q);
    SbMatrix& operator*=(const SbMatrix& m) { return multRight(m); }

    friend SbMatrix operator*(const SbMatrix& a, const SbMatrix& b);
    friend int operator==(const SbMatrix& a, const SbMatrix& b);
    friend int operator!=(const SbMatrix& a, const SbMatrix& b) { return !(a == b); }

private:
    bool isIdentity() const;
    void jacobi3(float values[3], SbVec3f vectors[3], int& rotations) const;

    SbMat matrix;
};
