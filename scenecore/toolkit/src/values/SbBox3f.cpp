/*
 * Keeps a 3D float box as two corners, inverted when empty, and adds projection to a direction,
 * transformation and view culling. Points are row vectors, so a matrix's fourth row holds the
 * translation and its fourth column yields w. transform and outside both draw on columnRange for
 * the extremes of each resulting coordinate, which saves visiting the eight corners. outside falls
 * back to the corners only when those extremes leave the answer open.
 */
#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>

#include <cfloat>
#include <cmath>

#include "SbBoxOps.h"

SbVec3f SbBox3f::getCenter() const { return (minPt + maxPt) / 2.0f; }

void SbBox3f::extendBy(const SbVec3f& pt) { SbBoxOps::extendBy<3>(minPt, maxPt, pt); }

void SbBox3f::extendBy(const SbBox3f& box) {
    // An empty box holds inverted corners; taking them would span everything.
    if (box.isEmpty()) return;
    extendBy(box.minPt);
    extendBy(box.maxPt);
}

SbBool SbBox3f::intersect(const SbVec3f& pt) const {
    return SbBoxOps::contains<3>(minPt, maxPt, pt);
}

SbBool SbBox3f::intersect(const SbBox3f& box) const {
    return SbBoxOps::overlaps<3>(minPt, maxPt, box.minPt, box.maxPt);
}

void SbBox3f::setBounds(float xmin, float ymin, float zmin, float xmax, float ymax, float zmax) {
    minPt.setValue(xmin, ymin, zmin);
    maxPt.setValue(xmax, ymax, zmax);
}

void SbBox3f::setBounds(const SbVec3f& min, const SbVec3f& max) {
    minPt = min;
    maxPt = max;
}

void SbBox3f::getBounds(float& xmin, float& ymin, float& zmin, float& xmax, float& ymax,
                        float& zmax) const {
    minPt.getValue(xmin, ymin, zmin);
    maxPt.getValue(xmax, ymax, zmax);
}

void SbBox3f::getBounds(SbVec3f& min, SbVec3f& max) const {
    min = minPt;
    max = maxPt;
}

void SbBox3f::getOrigin(float& x, float& y, float& z) const { minPt.getValue(x, y, z); }

void SbBox3f::getSize(float& x, float& y, float& z) const {
    x = maxPt[0] - minPt[0];
    y = maxPt[1] - minPt[1];
    z = maxPt[2] - minPt[2];
}

// Answers with a point on the surface, also for a point inside. In a cube from -1 to 1, (0.5, 0.2,
// 0) moves out along x to (1, 0.2, 0).
SbVec3f SbBox3f::getClosestPoint(const SbVec3f& pt) const {
    if (isEmpty()) return pt;
    SbVec3f center = getCenter();
    // The centre has no nearest side, so it goes to the middle of the face with the highest z.
    if (pt == center) return SbVec3f(center[0], center[1], maxPt[2]);

    // Offsets are counted in half-sizes, so the sides sit at 1. A flat axis is left unscaled to
    // avoid dividing by zero.
    SbVec3f half = (maxPt - minPt) / 2.0f;
    SbVec3f v = pt - center;
    for (int i = 0; i < 3; i++)
        if (half[i] > 0.0f) v[i] /= half[i];

    float ax = std::fabs(v[0]), ay = std::fabs(v[1]), az = std::fabs(v[2]);
    SbVec3f a(std::fmin(ax, 1.0f), std::fmin(ay, 1.0f), std::fmin(az, 1.0f));
    // The dominant axis lands on a face; ties land on an edge or a corner.
    if (ax > ay && ax > az)
        a[0] = 1.0f;
    else if (ax < ay && ay > az)
        a[1] = 1.0f;
    else if (ax < az && ay < az)
        a[2] = 1.0f;
    else if (ax == ay && ax == az)
        a.setValue(1, 1, 1);
    else if (ax == ay)
        a[0] = a[1] = 1.0f;
    else if (ax == az)
        a[0] = a[2] = 1.0f;
    else
        a[1] = a[2] = 1.0f;

    SbVec3f r;
    // `a` holds sizes only, so the sign comes back from `v`. On a flat axis the half-size 0 brings
    // the result to the box's own plane.
    for (int i = 0; i < 3; i++) r[i] = center[i] + (v[i] < 0.0f ? -a[i] : a[i]) * half[i];
    return r;
}

void SbBox3f::makeEmpty() {
    minPt.setValue(FLT_MAX, FLT_MAX, FLT_MAX);
    maxPt.setValue(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

SbBool SbBox3f::hasVolume() const { return SbBoxOps::hasExtent<3>(minPt, maxPt); }

float SbBox3f::getVolume() const {
    // Three inverted sides would multiply to a negative volume.
    if (isEmpty()) return 0.0f;
    return (maxPt[0] - minPt[0]) * (maxPt[1] - minPt[1]) * (maxPt[2] - minPt[2]);
}

void SbBox3f::getSpan(const SbVec3f& direction, float& dmin, float& dmax) const {
    // Works on a unit-length copy, so the span is a true distance and the caller's vector is
    // untouched. The cube from 0 to 1 along (1, 1, 0) spans 0 to about 1.414.
    SbVec3f dir = direction;
    dir.normalize();
    dmin = FLT_MAX;
    dmax = -FLT_MAX;
    // The three bits of k choose the low or high side per axis, which covers all eight corners.
    for (int k = 0; k < 8; k++) {
        SbVec3f corner((k & 1) ? minPt[0] : maxPt[0], (k & 2) ? minPt[1] : maxPt[1],
                       (k & 4) ? minPt[2] : maxPt[2]);
        float d = corner.dot(dir);
        if (d < dmin) dmin = d;
        if (d > dmax) dmax = d;
    }
}

namespace {

// Smallest and largest of p·column(col) of m over the box, chosen term by
// term from the signs of the matrix elements.
void columnRange(const SbMatrix& m, int col, const SbVec3f& min, const SbVec3f& max, float& lo,
                 float& hi) {
    // The translation applies to every corner, so both ends start from it.
    lo = hi = m[3][col];
    for (int k = 0; k < 3; k++) {
        float e = m[k][col];
        if (e > 0.0f) {
            lo += min[k] * e;
            hi += max[k] * e;
        } else {
            // A negative element swaps the ends: with e = -2 and a side from 1 to 3, `lo` gains -6
            // and `hi` gains -2.
            lo += max[k] * e;
            hi += min[k] * e;
        }
    }
}

// 2 means above w, 1 below -w, 0 between them. With a negative w both bits can be set: c = 0 and w
// = -1 give 3.
int clipCode(float c, float w) { return (c > w ? 2 : 0) | (c < -w ? 1 : 0); }

}  // namespace

void SbBox3f::transform(const SbMatrix& m) {
    if (isEmpty()) return;
    float lo[3], hi[3], wmin, wmax;
    // All ranges are gathered before either corner changes, since columnRange reads the corners by
    // reference.
    for (int i = 0; i < 3; i++) columnRange(m, i, minPt, maxPt, lo[i], hi[i]);
    columnRange(m, 3, minPt, maxPt, wmin, wmax);
    // For an affine matrix w is 1 throughout, so these factors change nothing.
    float invMax = 1.0f / wmax, invMin = 1.0f / wmin;
    for (int i = 0; i < 3; i++) {
        minPt[i] = lo[i] * invMax;
        maxPt[i] = hi[i] * invMin;
    }
}

// A set bit in `cullBits` asks for the test on that axis. It is cleared once the box lies wholly
// between that axis's two planes, so boxes inside this one can skip the axis. Bits cleared before
// a TRUE result stay cleared.
SbBool SbBox3f::outside(const SbMatrix& MVP, int& cullBits) const {
    float wmin, wmax;
    columnRange(MVP, 3, minPt, maxPt, wmin, wmax);
    // w is negative over the whole box, so no axis needs testing.
    if (wmax < 0.0f) return TRUE;

    for (int i = 0; i < 3; i++) {
        int bit = 1 << i;
        if (!(cullBits & bit)) continue;

        float cmin, cmax;
        columnRange(MVP, i, minPt, maxPt, cmin, cmax);
        int a = clipCode(cmin, wmin), b = clipCode(cmin, wmax);
        // Goes on only while the codes so far agree, either sharing an outside bit or all being 0;
        // the first disagreement leads to the corner test.
        if ((a & b) || (a | b) == 0) {
            int c = clipCode(cmax, wmin);
            if ((a & b & c) || (a | b | c) == 0) {
                int d = clipCode(cmax, wmax);
                // The four pairs of extremes bound every corner, so if all are inside, the whole
                // box is.
                if ((a | b | c | d) == 0) {
                    cullBits &= ~bit;
                    continue;
                }
                if (a & b & c & d) return TRUE;
            }
        }

        // The extremes of c and w may belong to different corners, so an open case is settled with
        // real ones. Opposite corners follow each other, which tends to reveal a straddling box
        // early.
        static const int corners[8][3] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 1},
                                          {0, 1, 0}, {1, 0, 1}, {1, 1, 0}, {0, 0, 1}};
        int andCode = ~0, orCode = 0;
        bool straddles = false;
        for (const auto& k : corners) {
            SbVec3f p(k[0] ? maxPt[0] : minPt[0], k[1] ? maxPt[1] : minPt[1],
                      k[2] ? maxPt[2] : minPt[2]);
            float c = p[0] * MVP[0][i] + p[1] * MVP[1][i] + p[2] * MVP[2][i] + MVP[3][i];
            float w = p[0] * MVP[0][3] + p[1] * MVP[1][3] + p[2] * MVP[2][3] + MVP[3][3];
            int code = clipCode(c, w);
            andCode &= code;
            orCode |= code;
            // Some corner is outside, yet no side is shared by all. Further corners can only
            // remove bits from `andCode` and add them to `orCode`, so the loop may stop, and the
            // axis bit stays set.
            if (andCode == 0 && orCode != 0) {
                straddles = true;
                break;
            }
        }
        if (straddles) continue;
        if (orCode == 0)
            cullBits &= ~bit;
        else if (andCode != 0)
            return TRUE;
    }
    // Not proven outside: the box may be inside, cross a plane, or merely miss the view near a
    // corner.
    return FALSE;
}

int operator==(const SbBox3f& a, const SbBox3f& b) {
    return a.minPt == b.minPt && a.maxPt == b.maxPt;
}
