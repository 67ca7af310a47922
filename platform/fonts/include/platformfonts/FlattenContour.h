#pragma once
// Turns one glyph contour of straight and quadratic segments into a closed
// polyline. Shared by the toolkit's font interface and the player's font
// library, so both draw a glyph with the same points.

#include <vector>

namespace plat {

struct FontPoint {
    float x = 0;
    float y = 0;
    bool operator==(const FontPoint&) const = default;
};

// An on-curve point of a contour. When `curveStart` is set, the segment that
// leaves it is a quadratic curve with `control` as its control point;
// otherwise it is straight. The last node's segment ends at the first node.
struct ContourNode {
    FontPoint point;
    FontPoint control;
    bool curveStart = false;
};

// The contour's points in order, the first not repeated at the end. Each node's
// point is kept unless it equals the point emitted just before it. A curve
// whose flatness (chord length over the control point's distance from the
// chord) is 0.1 or more is split once, at the best of t = 1/6 ... 5/6, and the
// split point added; flatter measures, and control points on the chord, add
// nothing. The measure is in the units of the nodes (a 128-unit cell height
// in both font interfaces).
std::vector<FontPoint> flFlattenContour(const std::vector<ContourNode>& nodes);

}  // namespace plat
