#include <scenecore/SbVec3f.h>

#include "SbVecOps.h"

SbVec3f SbVec3f::cross(const SbVec3f& v) const {
    return SbVec3f(vec[1] * v.vec[2] - vec[2] * v.vec[1], vec[2] * v.vec[0] - vec[0] * v.vec[2],
                   vec[0] * v.vec[1] - vec[1] * v.vec[0]);
}

// The signed unit axis nearest in direction; on a tie the earlier of
// +X, -X, +Y, -Y, +Z, -Z wins, and the zero vector answers +X.
SbVec3f SbVec3f::getClosestAxis() const {
    static const float axes[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                     {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    SbVec3f best(axes[0]);
    float bestDot = -21.234f;
    for (const auto& a : axes) {
        SbVec3f axis(a);
        float d = dot(axis);
        if (d > bestDot) {
            bestDot = d;
            best = axis;
        }
    }
    return best;
}

void SbVec3f::getValue(float& x, float& y, float& z) const {
    x = vec[0];
    y = vec[1];
    z = vec[2];
}

SbVec3f& SbVec3f::setValue(const float v[3]) { return setValue(v[0], v[1], v[2]); }

SbVec3f& SbVec3f::setValue(float x, float y, float z) {
    vec[0] = x;
    vec[1] = y;
    vec[2] = z;
    return *this;
}

SbVec3f& SbVec3f::setValue(const SbVec3f& b, const SbVec3f& p, const SbVec3f& q, const SbVec3f& r) {
    for (int i = 0; i < 3; i++)
        vec[i] = p.vec[i] * b.vec[0] + q.vec[i] * b.vec[1] + r.vec[i] * b.vec[2];
    return *this;
}

SB_VECF_OPERATORS(SbVec3f, 3)
