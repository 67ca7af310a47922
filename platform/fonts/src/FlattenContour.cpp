#include <platformfonts/FlattenContour.h>

#include <cmath>

namespace plat {

namespace {

constexpr float kSplitFlatness = 0.1f;

FontPoint lerp(FontPoint a, FontPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float distance(FontPoint a, FontPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Chord length of the segment p -> q over the distance of its control point c
// from the line through p and q; 0 when c lies on that line.
float flatness(FontPoint p, FontPoint q, FontPoint c) {
    FontPoint foot = p;
    float dx = q.x - p.x, dy = q.y - p.y;
    float lengthSquared = dx * dx + dy * dy;
    if (lengthSquared > 0) {
        float t = ((c.x - p.x) * dx + (c.y - p.y) * dy) / lengthSquared;
        foot = {p.x + dx * t, p.y + dy * t};
    }
    float offset = distance(c, foot);
    if (offset == 0) return 0;
    return std::sqrt(lengthSquared) / offset;
}

// The point on the curve p -> q (control c) at the t of k/6 whose two halves
// have the smallest summed flatness; the earliest k wins a tie. The halves'
// control points are where the tangent at the split point meets the lines
// p-c and q-c, which for a quadratic are the de Casteljau points.
FontPoint bestSplitPoint(FontPoint p, FontPoint c, FontPoint q) {
    FontPoint best;
    float bestCost = 0;
    for (int k = 1; k <= 5; ++k) {
        float t = static_cast<float>(k) / 6.0f;
        FontPoint c1 = lerp(p, c, t);
        FontPoint c2 = lerp(c, q, t);
        FontPoint m = lerp(c1, c2, t);
        float cost = flatness(p, m, c1) + flatness(m, q, c2);
        if (k == 1 || cost < bestCost) {
            bestCost = cost;
            best = m;
        }
    }
    return best;
}

}  // namespace

std::vector<FontPoint> flFlattenContour(const std::vector<ContourNode>& nodes) {
    std::vector<FontPoint> out;
    out.reserve(nodes.size() * 2);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ContourNode& node = nodes[i];
        if (out.empty() || !(out.back() == node.point)) out.push_back(node.point);
        if (!node.curveStart) continue;
        FontPoint next = nodes[(i + 1) % nodes.size()].point;
        if (flatness(node.point, next, node.control) >= kSplitFlatness)
            out.push_back(bestSplitPoint(node.point, node.control, next));
    }
    return out;
}

}  // namespace plat
