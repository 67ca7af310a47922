#pragma once
// Predicates and intersection on projected tessellator vertices (s, t).

#include "TessMesh.h"

// u precedes or equals v in sweep order: by s, then by t.
inline bool vertLeq(const TessVertex* u, const TessVertex* v) {
    return u->s < v->s || (u->s == v->s && u->t <= v->t);
}

inline bool vertEq(const TessVertex* u, const TessVertex* v) {
    return u->s == v->s && u->t == v->t;
}

// The same with s and t exchanged.
inline bool transLeq(const TessVertex* u, const TessVertex* v) {
    return u->t < v->t || (u->t == v->t && u->s <= v->s);
}

inline bool edgeGoesLeft(const TessHalfEdge* e) { return vertLeq(e->dst(), e->origin); }

inline bool edgeGoesRight(const TessHalfEdge* e) { return vertLeq(e->origin, e->dst()); }

namespace tessgeom {

// Coordinate along the sweep (s) and across it (t); exchanged when Transposed.
template <bool Transposed>
inline double along(const TessVertex* v) {
    return Transposed ? v->t : v->s;
}

template <bool Transposed>
inline double across(const TessVertex* v) {
    return Transposed ? v->s : v->t;
}

template <bool Transposed>
inline double distance(const TessVertex* u, const TessVertex* v, const TessVertex* w) {
    double gapL = along<Transposed>(v) - along<Transposed>(u);
    double gapR = along<Transposed>(w) - along<Transposed>(v);
    if (gapL + gapR > 0) {
        double ut = across<Transposed>(u), vt = across<Transposed>(v), wt = across<Transposed>(w);
        if (gapL < gapR) return (vt - ut) + (ut - wt) * (gapL / (gapL + gapR));
        return (vt - wt) + (wt - ut) * (gapR / (gapL + gapR));
    }
    return 0;
}

template <bool Transposed>
inline double side(const TessVertex* u, const TessVertex* v, const TessVertex* w) {
    double gapL = along<Transposed>(v) - along<Transposed>(u);
    double gapR = along<Transposed>(w) - along<Transposed>(v);
    if (gapL + gapR > 0) {
        double vt = across<Transposed>(v);
        return (vt - across<Transposed>(w)) * gapL + (vt - across<Transposed>(u)) * gapR;
    }
    return 0;
}

}  // namespace tessgeom

// For u <= v <= w: the signed vertical distance of v above the segment uw.
inline double edgeDistance(const TessVertex* u, const TessVertex* v, const TessVertex* w) {
    return tessgeom::distance<false>(u, v, w);
}

// Same sign as edgeDistance, cheaper (no division).
inline double edgeSide(const TessVertex* u, const TessVertex* v, const TessVertex* w) {
    return tessgeom::side<false>(u, v, w);
}

// Transposed forms (t and s exchanged).
inline double edgeDistanceT(const TessVertex* u, const TessVertex* v, const TessVertex* w) {
    return tessgeom::distance<true>(u, v, w);
}

inline double edgeSideT(const TessVertex* u, const TessVertex* v, const TessVertex* w) {
    return tessgeom::side<true>(u, v, w);
}

// Intersection (s, t) of the segments o1-d1 and o2-d2, written into v.
void edgeIntersect(const TessVertex* o1, const TessVertex* d1, const TessVertex* o2,
                   const TessVertex* d2, TessVertex* v);

inline double vertL1dist(const TessVertex* u, const TessVertex* v) {
    double ds = u->s - v->s, dt = u->t - v->t;
    return (ds < 0 ? -ds : ds) + (dt < 0 ? -dt : dt);
}
