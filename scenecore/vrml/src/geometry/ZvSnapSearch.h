#pragma once
// The snap search that cones and cylinders share, and the direction helpers
// of their frames. Geometry sources only.

#include <scenecore/SbVec3f.h>

class ZvPickedPoint;

// Candidates of one search, each kind tried only when the one before found
// nothing: points (tolerance 9), one circle point (9), segments (7), all
// chosen by object distance and accepted on screen.
struct ZvSnapSearch {
    int firstPoint = 0;
    int numPoints = 0;
    const SbVec3f* points = nullptr;
    int circle = 0;
    SbVec3f circlePoint;
    int firstLine = 0;
    int numLines = 0;
    const SbVec3f* starts = nullptr;
    const SbVec3f* ends = nullptr;

    // The feature found (0 for none) and its object-space point.
    int run(const ZvPickedPoint& picked, const SbVec3f& p, SbVec3f& found) const;
};

// `v` normalized, or `fallback` where `v` has no direction.
inline SbVec3f zvUnitOr(SbVec3f v, const SbVec3f& fallback) {
    if (v.length() == 0.0f) return fallback;
    v.normalize();
    return v;
}
