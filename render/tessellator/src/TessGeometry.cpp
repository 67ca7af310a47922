/*
 * Finds where two segments cross by solving for s and t separately, with one routine instantiated
 * for each axis. That routine sorts the endpoints along its axis, measures how far the ends of the
 * shared range lie from the other segment, and interpolates between those ends by the two
 * distances. The result therefore stays within the input range even when rounding spoils a
 * distance.
 */
#include "TessGeometry.h"

#include <utility>

namespace {

template <bool Transposed>
bool leq(const TessVertex* u, const TessVertex* v) {
    return Transposed ? transLeq(u, v) : vertLeq(u, v);
}

// Interpolates between x and y, nearer the one with the smaller weight; a
// negative weight counts as 0 (rounding can produce one).
double interpolate(double a, double x, double b, double y) {
    if (a < 0) a = 0;
    if (b < 0) b = 0;
    if (a <= b) {
        if (b == 0) return (x + y) / 2;
        // With a = 1, x = 0, b = 3, y = 8 this gives 0 + 8 * (1 / 4) = 2, nearer x.
        return x + (y - x) * (a / (a + b));
    }
    return y + (x - y) * (b / (a + b));
}

template <bool Transposed>
double intersectAlong(const TessVertex* o1, const TessVertex* d1, const TessVertex* o2,
                      const TessVertex* d2) {
    using namespace tessgeom;
    if (!leq<Transposed>(o1, d1)) std::swap(o1, d1);
    if (!leq<Transposed>(o2, d2)) std::swap(o2, d2);
    // From here o1 is the lowest endpoint, so the shared range can only begin at o2.
    if (!leq<Transposed>(o1, o2)) {
        std::swap(o1, o2);
        std::swap(d1, d2);
    }
    if (!leq<Transposed>(o2, d1))
        return (along<Transposed>(o2) + along<Transposed>(d1)) / 2;  // middle of the gap
    double z1, z2;
    if (leq<Transposed>(d1, d2)) {
        // The range is o2 to d1. Each end is measured against a different segment, so true
        // distances are needed; side() values would carry different scales.
        z1 = distance<Transposed>(o1, o2, d1);
        z2 = distance<Transposed>(o2, d1, d2);
        if (z1 + z2 < 0) {
            z1 = -z1;
            z2 = -z2;
        }
        return interpolate(z1, along<Transposed>(o2), z2, along<Transposed>(d1));
    }
    // The second segment ends first, so both its ends are measured against o1-d1. Their common
    // scale cancels in the ratio, which lets side() replace distance(). They lie on opposite sides
    // at a crossing, hence the minus.
    z1 = side<Transposed>(o1, o2, d1);
    z2 = -side<Transposed>(o1, d2, d1);
    if (z1 + z2 < 0) {
        z1 = -z1;
        z2 = -z2;
    }
    return interpolate(z1, along<Transposed>(o2), z2, along<Transposed>(d2));
}

}  // namespace

void edgeIntersect(const TessVertex* o1, const TessVertex* d1, const TessVertex* o2,
                   const TessVertex* d2, TessVertex* v) {
    v->s = intersectAlong<false>(o1, d1, o2, d2);
    v->t = intersectAlong<true>(o1, d1, o2, d2);
}
