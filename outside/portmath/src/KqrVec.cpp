// Length-dependent operations of the two vector types.
#include <portmath/KqrVec2f.h>
#include <portmath/KqrVec3f.h>

#include <cmath>

float KqrVec2f::length() const {
    // The squares are summed in double, so components near 1e20, whose squares are too large for a
    // float, still give a finite length.
    return static_cast<float>(std::sqrt(double(x) * x + double(y) * y));
}

float KqrVec2f::normalize() {
    float len = length();
    // A zero vector has no direction and stays as it is; the returned 0 tells the caller so.
    if (len > 0.0f) {
        x /= len;
        y /= len;
    }
    return len;
}

bool KqrVec2f::equals(const KqrVec2f& o, float tolerance) const {
    KqrVec2f d = *this - o;
    // The tolerance bounds the squared distance: 1e-4 accepts vectors up to 0.01 apart.
    return d.dot(d) <= tolerance;
}

float KqrVec3f::length() const {
    return static_cast<float>(std::sqrt(double(x) * x + double(y) * y + double(z) * z));
}

float KqrVec3f::normalize() {
    float len = length();
    if (len > 0.0f) {
        x /= len;
        y /= len;
        z /= len;
    }
    return len;
}

bool KqrVec3f::equals(const KqrVec3f& o, float tolerance) const {
    KqrVec3f d = *this - o;
    return d.dot(d) <= tolerance;
}
