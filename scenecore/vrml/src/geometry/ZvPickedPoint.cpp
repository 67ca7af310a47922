/*
 * Reports a pick in world and object space and finds the candidate point or line to which a
 * position should snap. Positions and candidates come in object space; the matrices of the picked
 * point carry them to world space, and the view volume and viewport size turn them into pixels.
 * Both searches rank by object or by screen distance, but a pixel tolerance decides in either
 * case. With a null picked point the matrices are identity and the getters return fixed defaults.
 */
#include <cmath>

#include <scenecore/SbVec2f.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/ZvPickedPoint.h>

ZvPickedPoint::ZvPickedPoint(SoPickedPoint* pp, const SbViewportRegion& region,
                             const SbViewVolume& volume)
    : pickedPoint(pp), viewportRegion(region), viewVolume(volume) {
    objectToWorld = pp != nullptr ? pp->getObjectToWorld() : SbMatrix::identity();
    worldToObject = pp != nullptr ? pp->getWorldToObject() : SbMatrix::identity();
}

const SoDetail* ZvPickedPoint::getDetail() const {
    return pickedPoint != nullptr ? pickedPoint->getDetail() : nullptr;
}

SbVec3f ZvPickedPoint::getWorldPoint() const {
    return pickedPoint != nullptr ? pickedPoint->getPoint() : SbVec3f(0.0f, 0.0f, 0.0f);
}

SbVec3f ZvPickedPoint::getWorldNormal() const {
    return pickedPoint != nullptr ? pickedPoint->getNormal() : SbVec3f(0.0f, 0.0f, 1.0f);
}

SbVec3f ZvPickedPoint::getObjectPoint() const {
    return pickedPoint != nullptr ? pickedPoint->getObjectPoint() : SbVec3f(0.0f, 0.0f, 0.0f);
}

SbVec3f ZvPickedPoint::getObjectNormal() const {
    return pickedPoint != nullptr ? pickedPoint->getObjectNormal() : SbVec3f(0.0f, 0.0f, 1.0f);
}

SbVec3f ZvPickedPoint::toWorld(const SbVec3f& p) const {
    if (objectToWorld == SbMatrix::identity()) return p;
    SbVec3f world;
    objectToWorld.multVecMatrix(p, world);
    return world;
}

float ZvPickedPoint::screenDistPtToPt(const SbVec3f& a, const SbVec3f& b) const {
    SbVec3f sa, sb;
    viewVolume.projectToScreen(toWorld(a), sa);
    viewVolume.projectToScreen(toWorld(b), sb);
    // Projected coordinates are fractions of the viewport, so each axis is scaled by its size: at
    // 100 by 100 pixels, differences of 0.03 and 0.04 become 3 and 4, a distance of 5. Depth plays
    // no part.
    const SbVec2s& size = viewportRegion.getViewportSizePixels();
    const float dx = (sb[0] - sa[0]) * static_cast<float>(size[0]);
    const float dy = (sb[1] - sa[1]) * static_cast<float>(size[1]);
    return std::sqrt(dx * dx + dy * dy);
}

float ZvPickedPoint::screenDistToPtOnSegment(const SbVec3f& p, const SbVec3f& a, const SbVec3f& b,
                                             SbVec3f& nearest) const {
    const SbVec3f wp = toWorld(p), wa = toWorld(a), wb = toWorld(b);
    const SbVec3f ab = wb - wa;
    // A degenerate segment (t not a number) is its start.
    const float t = (wp - wa).dot(ab) / ab.dot(ab);
    SbVec3f c = wa + ab * t;
    // Limits c to the segment: from x = 0 to 10, a point at x = 12 gives t = 1.2 and c = wb. The
    // negated test catches NaN: a zero-length segment gives 0/0, for which both t > 1 and t >= 0
    // are false, so c becomes wa.
    if (t > 1.0f)
        c = wb;
    else if (!(t >= 0.0f))
        c = wa;
    // Back to object space, because screenDistPtToPt applies toWorld itself.
    worldToObject.multVecMatrix(c, nearest);
    return screenDistPtToPt(p, nearest);
}

namespace {

// The index of the smallest value, the first of equals; -1 for none.
template <class Distance>
int smallest(int count, Distance distance) {
    int best = -1;
    float bestValue = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float d = distance(i);
        if (best < 0 || d < bestValue) {
            best = i;
            bestValue = d;
        }
    }
    return best;
}

}  // namespace

int ZvPickedPoint::getClosestSnapPoint(const SbVec3f& p, const int count, const SbVec3f* points,
                                       const CompareBy compare, int tolerance) const {
    if (count <= 0 || points == nullptr) return -1;
    if (compare == BY_OBJECT_DISTANCE) {
        const int winner = smallest(count, [&](int i) {
            const SbVec3f d = points[i] - p;
            return d.dot(d);
        });
        // Only the winner is tested against the tolerance, with no second choice if it fails. The
        // inner call sees a list of one and returns 0 on success, so the index comes from winner.
        return getClosestSnapPoint(p, 1, &points[winner], BY_SCREEN_DISTANCE, tolerance) < 0
                   ? -1
                   : winner;
    }
    // With the strict comparison below, a tolerance of 5 accepts 5.9 pixels and rejects 6.0; ties
    // keep the earlier point.
    float best = static_cast<float>(tolerance) + 1.0f;
    int answer = -1;
    for (int i = 0; i < count; ++i) {
        const float d = screenDistPtToPt(p, points[i]);
        if (d < best) {
            best = d;
            answer = i;
        }
    }
    return answer;
}

int ZvPickedPoint::getSnapPointOnClosestLine(const SbVec3f& p, const int count,
                                             const SbVec3f* starts, const SbVec3f* ends,
                                             const CompareBy compare, SbVec3f& snapped,
                                             int tolerance) const {
    if (count <= 0 || starts == nullptr || ends == nullptr) return -1;
    if (compare == BY_OBJECT_DISTANCE) {
        // The nearest point of each infinite line; a degenerate line is its start.
        const int winner = smallest(count, [&](int i) {
            const SbVec3f d = ends[i] - starts[i];
            const float len2 = d.dot(d);
            const float t = len2 > 0.0f ? (p - starts[i]).dot(d) / len2 : 0.0f;
            const SbVec3f off = starts[i] + d * t - p;
            return off.dot(off);
        });
        // The ranking used infinite lines, but the inner call snaps to the segment, so snapped can
        // be an end point.
        return getSnapPointOnClosestLine(p, 1, &starts[winner], &ends[winner], BY_SCREEN_DISTANCE,
                                         snapped, tolerance) < 0
                   ? -1
                   : winner;
    }
    float best = static_cast<float>(tolerance) + 1.0f;
    int answer = -1;
    for (int i = 0; i < count; ++i) {
        SbVec3f nearest;
        const float d = screenDistToPtOnSegment(p, starts[i], ends[i], nearest);
        // snapped is written only on acceptance, so it keeps the caller's value when the result is
        // -1.
        if (d < best) {
            best = d;
            snapped = nearest;
            answer = i;
        }
    }
    return answer;
}
