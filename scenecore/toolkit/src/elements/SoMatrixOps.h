#pragma once
// The pre-multiplications the matrix elements share: each makes the matrix
// the operation's matrix times the old one (row vectors), touching only the
// rows that change.

#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>

namespace SoMatrixOps {

inline void translate(SbMatrix& m, const SbVec3f& t) {
    for (int j = 0; j < 4; ++j) m[3][j] += t[0] * m[0][j] + t[1] * m[1][j] + t[2] * m[2][j];
}

inline void scale(SbMatrix& m, const SbVec3f& s) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] *= s[i];
}

inline void rotate(SbMatrix& m, const SbRotation& r) {
    SbMatrix rotation;
    rotation.setRotate(r);
    m.multLeft(rotation);
}

}  // namespace SoMatrixOps
