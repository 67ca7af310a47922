#pragma once
// The rotation part of a row-vector matrix, free of scale, shear and
// translation: the third row's direction is kept, the second row's as far as
// it is upright to it (the first row's when the second has no length).

#include <portmath/KqrMatrix.h>
#include <portmath/KqrVec3f.h>

inline KqrMatrix ypRotationPart(const KqrMatrix& m) {
    KqrVec3f x(m[0]), y(m[1]), z(m[2]);
    z.normalize();
    if (y.dot(y) >= 0.00001f) {
        x = y.cross(z);
        x.normalize();
        y = z.cross(x);
        y.normalize();
    } else {
        y = z.cross(x);
        y.normalize();
        x = y.cross(z);
        x.normalize();
    }
    return KqrMatrix(x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, 0, 0, 0, 1);
}
