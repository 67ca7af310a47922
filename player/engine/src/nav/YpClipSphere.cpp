/*
 * Finds where a sphere about its local origin begins and ends along one axis of a cube of side 1.
 * init() brings the cube into the sphere's space, where it is a skewed box of three slabs, and
 * must come before clip(). clip() rejects slabs out of the sphere's reach, then search() looks for
 * the extreme point inside the box, trying the sphere's own extreme first, then side faces and
 * edges. Results are kept as fractions from 0 to 1 with the points that gave them.
 */
#include <playercore/YpClipSphere.h>

#include <playerbase/YpLog.h>

#include <algorithm>
#include <cmath>

namespace {
void trace(const char* text) {
    if (YpLog::theLog) YpLog::theLog->debug("%s", text);
}
}  // namespace

void YpCollisionVolume::init(float radius, const KqrMatrix& m) {
    axisI = 0;
    axisJ = 1;
    axisK = 2;
    // clip() leaves this at 0 on a miss and returns at once when it is 0, so later calls miss too.
    hit = 1;
    r = radius;
    r2 = radius * radius;
    // Reversed on purpose: the first point found inside replaces either value.
    tNear = 1;
    tFar = 0;
    centre = KqrVec3f();
    matrix = m.inverse();
    matrix.multVecMatrix(KqrVec3f(-0.5f, -0.5f, -0.5f), p0);
    for (int a = 0; a < 3; ++a) {
        KqrVec3f c(-0.5f, -0.5f, -0.5f);
        c[a] = 0.5f;
        matrix.multVecMatrix(c, corner[a]);
        edge[a] = corner[a] - p0;
    }
    normal[0] = edge[1].cross(edge[2]);
    normal[1] = edge[2].cross(edge[0]);
    normal[2] = edge[0].cross(edge[1]);
    for (int a = 0; a < 3; ++a) {
        lo[a] = normal[a].dot(p0);
        hi[a] = normal[a].dot(corner[a]);
        // A mirroring matrix swaps the hand of the edges and puts hi below lo; negating the normal
        // and both bounds restores the order.
        flipped[a] = hi[a] < lo[a];
        if (flipped[a]) {
            normal[a] = -normal[a];
            lo[a] = -lo[a];
            hi[a] = -hi[a];
        }
    }
}

KqrVec3f YpClipSphere::faceOffset(int a, int side) const {
    // The cube's maximum face along a is the hi face unless the normal was
    // turned round.
    const bool cubeMaxFace = (side == 1) != flipped[a];
    return cubeMaxFace ? edge[a] : KqrVec3f();
}

int YpClipSphere::intersectWithLine(const KqrVec3f& a, const KqrVec3f& b, float& tClosest,
                                    bool recordNear, bool recordFar) {
    const KqrVec3f h = b - a;
    const float l = -a.dot(h);
    const float a2 = a.dot(a);
    // a lies outside the sphere and the line leads away from the centre.
    if (l < 0 && a2 > r2) return 0;
    const float m = h.dot(h);
    if (m == 0) {
        trace("YpClipSphere::intersectWithLine: p0 == p1!!!!\n");
        return 0;
    }
    if (l > m && b.dot(b) > r2) return 0;
    const KqrVec3f across = h.cross(-a);
    float v;
    if (m * a2 * 0.00001f > across.dot(across)) {
        v = r2;  // the line passes almost through the centre
    } else {
        const KqrVec3f u = h.cross(across);
        const float w = u.dot(a);
        const float u2 = u.dot(u);
        if (u2 * r2 < w * w) return 0;
        v = r2 - w * w / u2;
    }
    // tc is the place of the line's closest point and delta half the chord. From -2 to 2 on x with
    // r = 1, tc is 0.5 and delta 0.25, so the sphere spans 0.25 to 0.75. tClosest may lie outside
    // 0 to 1.
    const float tc = l / m;
    tClosest = tc;
    const float delta = std::sqrt(v / m);
    if (tc + delta < 0 || tc - delta > 1) return 0;
    if (recordFar && tc + delta > tFar) {
        tFar = std::min(tc + delta, 1.0f);
        farPoint = a + h * tFar;
    }
    if (recordNear && tc - delta < tNear) {
        tNear = std::max(tc - delta, 0.0f);
        nearPoint = a + h * tNear;
    }
    return 1;
}

void YpClipSphere::projectOntoPlane(int axis, int side, const KqrVec3f& point,
                                    const KqrVec3f& direction, KqrVec3f& out) const {
    const float s = normal[axis].dot(direction);
    if (s == 0) {
        trace("YpClipSphere::projectOntoPlane: direction parallel to plane!\n");
        out = point;
        return;
    }
    const float plane = side ? hi[axis] : lo[axis];
    out = point + direction * ((plane - normal[axis].dot(point)) / s);
}

void YpClipSphere::getContactDirection(bool near, KqrVec3f& out) const {
    // The centre is the origin, so the contact point is also the outward normal; the transposed
    // inverse takes it to the cube's space, not at unit length.
    matrix.transpose().multDirMatrix(near ? nearPoint : farPoint, out);
}

void YpClipSphere::record(const KqrVec3f& c, bool far) {
    const int i = axisI;
    const float span = hi[i] - lo[i];
    const float t = span != 0 ? (normal[i].dot(c) - lo[i]) / span : 0;
    if (far && t > tFar) {
        tFar = std::min(t, 1.0f);
        farPoint = c;
    } else if (!far && t < tNear) {
        tNear = std::max(t, 0.0f);
        nearPoint = c;
    }
    hit = 1;
}

int YpClipSphere::clip(int axis, bool wantFar, bool wantNear) {
    if (!hit || (!wantFar && !wantNear) || axis < 0 || axis > 2) return 0;
    hit = 0;
    axisI = axis;
    axisJ = (axis + 1) % 3;
    axisK = (axisJ + 1) % 3;
    const float length = normal[axis].length();
    if (length == 0) return 0;  // a flat box touches nothing
    // Only this normal gets unit length, so that r can be compared along it; its bounds must be
    // scaled with it.
    normal[axis] = normal[axis] * (1.0f / length);
    lo[axis] /= length;
    hi[axis] /= length;
    edgeD = edge[axis];
    int mark[3];
    for (int a = 0; a < 3; ++a) {
        const float s = normal[a].dot(normal[a]) * r2;
        // Normals may be longer than 1, hence the squared length in s. With a unit normal, r = 1
        // and lo = 2, 4 > 1 is a miss. A mark of 0 means the slab holds the centre, 1 that it lies
        // above, 2 below.
        if ((hi[a] < 0 && hi[a] * hi[a] > s) || (lo[a] > 0 && lo[a] * lo[a] > s)) return 0;
        mark[a] = hi[a] < 0 ? 2 : lo[a] > 0 ? 1 : 0;
    }
    if (wantFar) search(true, mark);
    if (wantNear && tNear > 0) search(false, mark);
    return hit;
}

// The far search; the near one is its mirror (minimum face, -r, mark 1).
void YpClipSphere::search(bool far, const int mark[3]) {
    const int i = axisI, j = axisJ, k = axisK;
    const int endSide = far ? 1 : 0;
    const float endValue = far ? hi[i] : lo[i];
    const int beyondMark = far ? 2 : 1;
    const bool pastEnd = far ? r > hi[i] : -r < lo[i];
    // The sphere's extreme point on the axis or, where the sphere passes the end face, the point
    // of that face's plane nearest the centre.
    const KqrVec3f c =
        mark[i] == beyondMark || pastEnd ? normal[i] * endValue : normal[i] * (far ? r : -r);
    const float cj = normal[j].dot(c), ck = normal[k].dot(c);
    if (cj >= lo[j] && cj <= hi[j] && ck >= lo[k] && ck <= hi[k]) record(c, far);
    if (mark[i] == beyondMark) {
        // The rim of the end face on the side where c leaves it.
        int a = -1, side = 0;
        if (cj > hi[j]) {
            a = j;
            side = 1;
        } else if (cj < lo[j]) {
            a = j;
        } else if (ck > hi[k]) {
            a = k;
            side = 1;
        } else if (ck < lo[k]) {
            a = k;
        }
        if (a >= 0) {
            const int along = a == j ? k : j;
            const KqrVec3f start = p0 + faceOffset(i, endSide) + faceOffset(a, side);
            const KqrVec3f end = start + edge[along];
            float tc = 0;
            if (intersectWithLine(start, end, tc, false, false)) {
                // The closest point may lie past the end of the edge; the clamp keeps it on the
                // edge.
                const KqrVec3f point = start + edge[along] * std::clamp(tc, 0.0f, 1.0f);
                if (far) {
                    tFar = 1;
                    farPoint = point;
                } else {
                    tNear = 0;
                    nearPoint = point;
                }
                hit = 1;
                return;
            }
        }
    }
    if (cj > hi[j])
        sideFace(j, 1, k, far);
    else if (cj < lo[j])
        sideFace(j, 0, k, far);
    if (ck > hi[k])
        sideFace(k, 1, j, far);
    else if (ck < lo[k])
        sideFace(k, 0, j, far);
}

void YpClipSphere::sideFace(int a, int side, int b, bool far) {
    const int i = axisI;
    const float na2 = normal[a].dot(normal[a]);
    if (na2 == 0) return;
    const float plane = side ? hi[a] : lo[a];
    const KqrVec3f u0 = normal[a] * (plane / na2);
    // The side plane cuts the sphere in a circle about u0: r = 1 and a plane at 0.6 leave 0.64, a
    // radius of 0.8.
    const float rho2 = r2 - u0.dot(u0);
    if (rho2 < 0) return;
    // The direction within the side plane that advances most along the clipped axis; zero when the
    // two normals are parallel.
    KqrVec3f w = normal[a].cross(normal[i]).cross(normal[a]);
    if (w.normalize() == 0) return;
    KqrVec3f u = u0 + w * (far ? std::sqrt(rho2) : -std::sqrt(rho2));
    const float ui = normal[i].dot(u);
    // Even the circle's extreme point does not get as far as the box.
    if (far ? ui < lo[i] : ui > hi[i]) return;
    if (far ? ui > hi[i] : ui < lo[i]) {
        KqrVec3f moved;
        projectOntoPlane(i, far ? 1 : 0, u, w, moved);
        const KqrVec3f off = moved - u0;
        // The end plane is reached only outside the circle, so the sphere does not touch it here.
        if (off.dot(off) > rho2) return;
        u = moved;
    }
    const float ub = normal[b].dot(u);
    if (ub >= lo[b] && ub <= hi[b]) {
        record(u, far);
        return;
    }
    // The box edge along the clipped axis where u leaves slab b, from the
    // minimum face to the maximum one.
    KqrVec3f start = p0 + faceOffset(a, side) + faceOffset(b, ub > hi[b] ? 1 : 0);
    KqrVec3f direction = edge[i];
    if (flipped[i]) {
        start = start + edge[i];
        direction = -direction;
    }
    float tc = 0;
    if (intersectWithLine(start, start + direction, tc, !far, far)) hit = 1;
}
