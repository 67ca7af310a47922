#pragma once
// Small helpers the projectors share.

#include <cmath>

#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>

namespace SbProjectorMath {

inline bool finite(const SbVec3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

inline bool finite(const SbVec2f& v) { return std::isfinite(v[0]) && std::isfinite(v[1]); }

// A screen size used to scale 2D work; 1 stands in for a degenerate 0.
inline float screenScale(float size) { return size == 0.0f ? 1.0f : size; }

// The point of the 2D line through a along unit direction u nearest to p.
inline SbVec2f closestOnLine(const SbVec2f& a, const SbVec2f& u, const SbVec2f& p) {
    return a + u * (p - a).dot(u);
}

}  // namespace SbProjectorMath
