// Face-set collision: which triangles touch the view's unit box (the
// avatar's collision volume) and over which depths along one axis.
#include <renderutil/TeskFaceSet.h>
#include <renderutil/TeskView.h>

#include <portmath/KqrMatrix.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct Vec {
    double v[3];
    double& operator[](int i) { return v[i]; }
    double operator[](int i) const { return v[i]; }
};

Vec sub(const Vec& a, const Vec& b) { return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}}; }

Vec cross(const Vec& a, const Vec& b) {
    return {{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}};
}

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Bits for the six faces of the cube of half size 0.5.
uint32_t faceCode(const Vec& p) {
    // Each axis has a pair of bits, the even one for the positive side and the odd one for the
    // negative side; touchesCube relies on that when it turns a bit number back into an axis and a
    // plane. The comparisons are strict, so a point exactly on a face gets code 0 and counts as
    // inside.
    uint32_t code = 0;
    if (p[0] > 0.5) code |= 0x01;
    if (p[0] < -0.5) code |= 0x02;
    if (p[1] > 0.5) code |= 0x04;
    if (p[1] < -0.5) code |= 0x08;
    if (p[2] > 0.5) code |= 0x10;
    if (p[2] < -0.5) code |= 0x20;
    return code;
}

// The twelve edge planes of the cube, above bit 8.
uint32_t edgeCode(const Vec& p) {
    // The plane x + y = 1 touches the cube only along the edge x = y = 0.5, so a point beyond it
    // is outside the cube. For (0.6, 0.6, 0) the sum is 1.2, bit 0 is set and the result is 0x100.
    const double x = p[0], y = p[1], z = p[2];
    const double pairs[3][2] = {{x, y}, {x, z}, {y, z}};
    uint32_t code = 0;
    for (int k = 0; k < 3; ++k) {
        double a = pairs[k][0], b = pairs[k][1];
        if (a + b > 1.0) code |= 1u << (4 * k);
        if (a - b > 1.0) code |= 2u << (4 * k);
        if (-a + b > 1.0) code |= 4u << (4 * k);
        if (-a - b > 1.0) code |= 8u << (4 * k);
    }
    return code << 8;
}

// The eight corner planes, above bit 24.
uint32_t cornerCode(const Vec& p) {
    // Bits 0, 1 and 2 of k flip the signs of x, y and z, giving one plane per cube corner. For
    // (0.6, 0.6, 0.6) the sum 1.8 exceeds 1.5 with k = 0, which gives 0x01000000.
    uint32_t code = 0;
    for (int k = 0; k < 8; ++k) {
        double sx = (k & 1) ? -1 : 1, sy = (k & 2) ? -1 : 1, sz = (k & 4) ? -1 : 1;
        if (sx * p[0] + sy * p[1] + sz * p[2] > 1.5) code |= 1u << k;
    }
    return code << 24;
}

// Expects h to lie in the triangle's plane already. The bounds test is a cheap first rejection,
// with a slack of 1e-5 for rounding.
bool pointInTriangle(const Vec& p0, const Vec& p1, const Vec& p2, const Vec& h) {
    for (int a = 0; a < 3; ++a) {
        double lo = std::min({p0[a], p1[a], p2[a]}), hi = std::max({p0[a], p1[a], p2[a]});
        if (h[a] < lo - 1e-5 || h[a] > hi + 1e-5) return false;
    }
    // With this operand order the edge products of an inner point run opposite to c, so a positive
    // dot product means that h is outside that edge. Zero passes, which makes points on an edge
    // count as inside.
    Vec c = cross(sub(p0, p1), sub(p2, p0));
    if (dot(cross(sub(p0, p1), sub(p0, h)), c) > 0) return false;
    if (dot(cross(sub(p1, p2), sub(p1, h)), c) > 0) return false;
    if (dot(cross(sub(p2, p0), sub(p2, h)), c) > 0) return false;
    return true;
}

// Triangle–cube intersection after Voorhies: whether the triangle touches
// the cube from -0.5 to 0.5.
bool touchesCube(const Vec p[3]) {
    uint32_t codes[3];
    for (int i = 0; i < 3; ++i) {
        codes[i] = faceCode(p[i]);
        if (codes[i] == 0) return true;  // a corner inside
    }
    // A bit common to all three codes means that the whole triangle lies beyond one plane. The
    // edge and corner planes then reject in the same way, and are computed only for triangles that
    // pass the cheaper test.
    if (codes[0] & codes[1] & codes[2]) return false;
    uint32_t e[3], k[3];
    for (int i = 0; i < 3; ++i) e[i] = edgeCode(p[i]);
    if (e[0] & e[1] & e[2]) return false;
    for (int i = 0; i < 3; ++i) k[i] = cornerCode(p[i]);
    if (k[0] & k[1] & k[2]) return false;

    // Edges crossing a face plane at a point on that face.
    for (int i = 0; i < 3; ++i) {
        const Vec& a = p[i];
        const Vec& b = p[(i + 1) % 3];
        uint32_t ca = codes[i], cb = codes[(i + 1) % 3];
        // Both ends lie beyond the same face plane, so this edge can't reach the cube.
        if (ca & cb) continue;
        for (int bit = 0; bit < 6; ++bit) {
            // As the ends share no bit, a set bit belongs to exactly one of them and the edge must
            // cross that plane.
            if (!((ca | cb) & (1u << bit))) continue;
            int axis = bit / 2;
            double plane = (bit & 1) ? -0.5 : 0.5;
            double span = b[axis] - a[axis];
            if (span == 0) continue;
            double t = (plane - a[axis]) / span;
            Vec hit{{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])}};
            // The bits of the crossed axis are left out, because rounding may put the hit slightly
            // off its own plane.
            uint32_t others = 0x3Fu & ~(3u << (2 * axis));
            if ((faceCode(hit) & others) == 0) return true;
        }
    }

    // The cube's diagonals through the triangle.
    Vec n = cross(sub(p[0], p[1]), sub(p[2], p[0]));
    // If no edge enters the cube, the triangle can only touch it by its interior cutting through,
    // and then it meets one of the four diagonals. A diagonal is t * d with t from -0.5 to 0.5, so
    // putting it into the plane equation gives t = offset / denom.
    double offset = dot(n, p[0]);
    const double dirs[4][3] = {{1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {1, -1, -1}};
    for (const auto& d : dirs) {
        double denom = n[0] * d[0] + n[1] * d[1] + n[2] * d[2];
        if (denom == 0) continue;
        double t = offset / denom;
        if (std::fabs(t) > 0.5) continue;
        Vec h{{t * d[0], t * d[1], t * d[2]}};
        if (pointInTriangle(p[0], p[1], p[2], h)) return true;
    }
    return false;
}

// Clips the segment a-b to |x[axis]| <= 0.5 for each given axis; false when
// nothing remains, else the parameters of the remaining part.
bool clipSegment(const Vec& a, const Vec& b, const int* axes, int axisCount, double& t0,
                 double& t1) {
    // The parameters start with the whole segment and shrink per axis. A segment from -1 to 1 on
    // an axis has d = 2, so ta = 0.25 and tb = 0.75 remain.
    t0 = 0;
    t1 = 1;
    for (int i = 0; i < axisCount; ++i) {
        int ax = axes[i];
        double d = b[ax] - a[ax];
        // A segment that doesn't move along this axis is either wholly within the slab or wholly
        // outside, and dividing by d would fail.
        if (d == 0) {
            if (std::fabs(a[ax]) > 0.5) return false;
            continue;
        }
        double ta = (-0.5 - a[ax]) / d, tb = (0.5 - a[ax]) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// The triangle's cross-section with the plane x[axis] = value, as a segment.
bool crossSection(const Vec p[3], int axis, double value, Vec& a, Vec& b) {
    Vec hits[3];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const Vec& u = p[i];
        const Vec& v = p[(i + 1) % 3];
        double du = u[axis] - value, dv = v[axis] - value;
        // Edges with both ends strictly on one side are skipped, as are edges parallel to the
        // plane, which would divide by zero. An edge lying in the plane is still found through its
        // neighbours, which meet the plane at its two ends.
        if (du * dv > 0 || u[axis] == v[axis]) continue;
        double t = (value - u[axis]) / (v[axis] - u[axis]);
        hits[count++] = {
            {u[0] + t * (v[0] - u[0]), u[1] + t * (v[1] - u[1]), u[2] + t * (v[2] - u[2])}};
    }
    if (count == 0) return false;
    // The farthest pair (a vertex on the plane is met by two edges).
    a = b = hits[0];
    double best = -1;
    for (int i = 0; i < count; ++i)
        for (int j = i; j < count; ++j) {
            Vec d = sub(hits[i], hits[j]);
            double len = dot(d, d);
            if (len > best) {
                best = len;
                a = hits[i];
                b = hits[j];
            }
        }
    return true;
}

// Smallest and largest depth along axis a of the triangle inside the cube.
void depthRange(const Vec p[3], int a, double& minDepth, double& maxDepth) {
    // Depth is the coordinate along a; b and c span the square column that the cube occupies along
    // that axis.
    int b = (a + 1) % 3, c = (a + 2) % 3;
    Vec s[3] = {p[0], p[1], p[2]};
    std::sort(s, s + 3, [a](const Vec& x, const Vec& y) { return x[a] > y[a]; });
    const Vec& hi = s[0];
    const Vec& mid = s[1];
    const Vec& lo = s[2];
    // A triangle at right angles to the axis has a single depth. It needs no clamping, since
    // collide calls this only after touchesCube has succeeded.
    if (hi[a] == lo[a]) {
        minDepth = maxDepth = hi[a];
        return;
    }
    // The start values lie just outside the cube and are crossed, so the first depth found
    // replaces them.
    minDepth = 0.50001;
    maxDepth = -0.50001;
    if (hi[a] < -0.5 || lo[a] > 0.5) return;
    bool wantMin = true, wantMax = true;
    auto inColumn = [b, c](const Vec& v) {
        return std::fabs(v[b]) <= 0.5 && std::fabs(v[c]) <= 0.5;
    };
    auto clamp = [](double d) { return std::clamp(d, -0.5, 0.5); };
    // No point of the triangle is deeper than its extreme vertex, so one inside the column settles
    // that end of the range. Clamping is valid because the triangle is known to touch the cube: a
    // vertex at 0.8 in the column means that the triangle also passes through depth 0.5 on its way
    // there.
    if (inColumn(hi)) {
        maxDepth = clamp(hi[a]);
        wantMax = false;
    }
    if (inColumn(lo)) {
        minDepth = clamp(lo[a]);
        wantMin = false;
    }
    // The middle vertex only gives a candidate, as a side wall may still yield a more extreme
    // depth unless the cube's limit is already reached.
    if (inColumn(mid)) {
        double d = clamp(mid[a]);
        if (wantMin && d < minDepth) {
            minDepth = d;
            wantMin = d > -0.5;
        }
        if (wantMax && d > maxDepth) {
            maxDepth = d;
            wantMax = d < 0.5;
        }
    }

    // Top and bottom faces.
    const int square[2] = {b, c};
    Vec ea, eb;
    double t0, t1;
    // The cut at depth 0.5 must also overlap the square in b and c, otherwise the triangle passes
    // that depth beside the cube.
    if (wantMax && hi[a] >= 0.5 && lo[a] <= 0.5 && crossSection(p, a, 0.5, ea, eb) &&
        clipSegment(ea, eb, square, 2, t0, t1)) {
        maxDepth = 0.5;
        wantMax = false;
    }
    if (wantMin && lo[a] <= -0.5 && hi[a] >= -0.5 && crossSection(p, a, -0.5, ea, eb) &&
        clipSegment(ea, eb, square, 2, t0, t1)) {
        minDepth = -0.5;
        wantMin = false;
    }

    // Side faces.
    const struct {
        int axis, other;
        double value;
    } sides[4] = {{b, c, -0.5}, {b, c, 0.5}, {c, b, -0.5}, {c, b, 0.5}};
    // For an end still open, the extreme depth lies where the triangle crosses a wall of the
    // column. The cut is clipped to the wall's width but not in depth, so a piece from -0.8 to 0.2
    // gives a minimum of -0.5 and a maximum of 0.2.
    for (const auto& side : sides) {
        if (!wantMin && !wantMax) break;
        if (!crossSection(p, side.axis, side.value, ea, eb)) continue;
        if (!clipSegment(ea, eb, &side.other, 1, t0, t1)) continue;
        double d0 = ea[a] + t0 * (eb[a] - ea[a]);
        double d1 = ea[a] + t1 * (eb[a] - ea[a]);
        double rlo = std::min(d0, d1), rhi = std::max(d0, d1);
        if (rhi < -0.5 || rlo > 0.5) continue;
        if (wantMin && rlo < minDepth) {
            if (rlo <= -0.5) {
                minDepth = -0.5;
                wantMin = false;
            } else {
                minDepth = rlo;
            }
        }
        if (wantMax && rhi > maxDepth) {
            if (rhi >= 0.5) {
                maxDepth = 0.5;
                wantMax = false;
            } else {
                maxDepth = rhi;
            }
        }
    }
}

}  // namespace

bool TeskFaceSet::collide(TeskView* view, int axis, float* nearest, float* farthest,
                          float normal[3]) {
    // Both outputs are reset even when the call then fails. The values are crossed and outside the
    // cube's depths, so the first touching triangle replaces them.
    if (nearest) *nearest = 1;
    if (farthest) *farthest = -1;
    if (!view || axis < 0 || axis > 2 || !prepare(0)) return false;
    const TeskBox* box = view->getObjectSpaceBox();
    const float* model = view->getModelMatrix();
    if (!box || !model) return false;
    KqrMatrix m(model);

    bool touched = false;
    for (int32_t t = 0; t < triangleCount_; ++t) {
        const float* v[3] = {corner(t, 0), corner(t, 1), corner(t, 2)};
        TeskBox triBox;
        for (const float* corner : v) triBox.extendBy(corner);
        // Cheap rejection in object space, before the plane test and the matrix work.
        if (!triBox.intersects(*box)) continue;

        // All eight box corners on one side of the triangle's plane: no touch.
        Vec o[3];
        for (int i = 0; i < 3; ++i) o[i] = {{v[i][0], v[i][1], v[i][2]}};
        Vec n = cross(sub(o[1], o[0]), sub(o[2], o[0]));
        double d = dot(n, o[0]);
        int above = 0;
        for (int k = 0; k < 8; ++k) {
            Vec c{{(k & 1) ? box->max[0] : box->min[0], (k & 2) ? box->max[1] : box->min[1],
                   (k & 4) ? box->max[2] : box->min[2]}};
            // Corners on the plane count as above. A triangle whose cross product is exactly zero
            // makes n and d zero, so all eight count and it is skipped.
            if (dot(n, c) >= d) ++above;
        }
        if (above == 0 || above == 8) continue;

        // The model matrix takes the corners into the space where the collision volume is the cube
        // from -0.5 to 0.5, which touchesCube and depthRange expect.
        Vec p[3];
        for (int i = 0; i < 3; ++i) {
            KqrVec3f out;
            m.multVecMatrix(KqrVec3f(v[i]), out);
            p[i] = {{out.x, out.y, out.z}};
        }
        if (!touchesCube(p)) continue;
        touched = true;

        double minDepth, maxDepth;
        depthRange(p, axis, minDepth, maxDepth);
        // Computed from the transformed corners, so the normal is in cube space; its length is not
        // normalized.
        Vec faceNormal = cross(sub(p[1], p[0]), sub(p[2], p[0]));
        // The strict comparison keeps the first of several equally near triangles, along with its
        // normal.
        if (nearest && minDepth < *nearest) {
            *nearest = static_cast<float>(minDepth);
            if (normal)
                for (int i = 0; i < 3; ++i) normal[i] = static_cast<float>(faceNormal[i]);
        }
        if (farthest && maxDepth > *farthest) {
            *farthest = static_cast<float>(maxDepth);
            // The normal follows the nearest triangle when nearest is requested, and the farthest
            // one only when it isn't.
            if (normal && !nearest)
                for (int i = 0; i < 3; ++i) normal[i] = static_cast<float>(faceNormal[i]);
        }
    }
    return touched;
}
