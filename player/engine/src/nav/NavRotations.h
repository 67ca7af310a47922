#pragma once
// Rotation helpers of the user navigator: vectors turned by an orientation,
// the view direction and the level form of an orientation.

#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

#include <cmath>

namespace navrot {

constexpr float kPi = 3.14159265358979f;

inline KqrVec3f turned(const KqrRotation& r, float x, float y, float z) {
    KqrVec3f out;
    r.multVec(KqrVec3f(x, y, z), out);
    return out;
}

// (0, 0, -1) turned by the orientation, normalised.
inline KqrVec3f viewDirection(const KqrRotation& r) {
    KqrVec3f d = turned(r, 0, 0, -1);
    d.normalize();
    return d;
}

// Same compass heading, no pitch and no roll.
inline KqrRotation levelRotation(const KqrRotation& r) {
    const KqrVec3f v = turned(r, 0, 0, 1);
    const float heading = v.z == 0 ? 0.0f : std::atan(v.x / v.z) + (v.z < 0 ? kPi : 0.0f);
    return KqrRotation(KqrVec3f(0, 1, 0), heading);
}

}  // namespace navrot
