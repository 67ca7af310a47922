/*
 * Grows, tests and compares boxes held as separate min and max corners, one coordinate at a time
 * over the first N.
 */
#pragma once
// Corner arithmetic shared by the axis-aligned box types.

namespace SbBoxOps {

// The two tests are independent, so an inverted box, with min far above max, shrinks onto the
// first point it is given.
template <int N, class V>
inline void extendBy(V& min, V& max, const V& p) {
    for (int i = 0; i < N; i++) {
        if (p[i] < min[i]) min[i] = p[i];
        if (p[i] > max[i]) max[i] = p[i];
    }
}

template <int N, class V>
inline bool contains(const V& min, const V& max, const V& p) {
    for (int i = 0; i < N; i++)
        if (p[i] < min[i] || p[i] > max[i]) return false;
    return true;
}

// Touching boxes intersect.
template <int N, class V>
inline bool overlaps(const V& min1, const V& max1, const V& min2, const V& max2) {
    for (int i = 0; i < N; i++)
        if (max1[i] < min2[i] || max2[i] < min1[i]) return false;
    return true;
}

// The negated comparison also rejects NaN corners; a box flat in one coordinate has no extent.
template <int N, class V>
inline bool hasExtent(const V& min, const V& max) {
    for (int i = 0; i < N; i++)
        if (!(max[i] > min[i])) return false;
    return true;
}

}  // namespace SbBoxOps
