/*
 * Corrects the free motion of a drag so that the snap source lands on a nearby plane of the grid,
 * or turns to line up with its axes. A gesture method places the source with gestureMatrix,
 * measures candidate corrections, picks one and writes it back with setMotionAmount, so
 * gestureMatrix has to hold the gesture's present motion before the call. Translations and box
 * scales search through snapBoxAlongLine and snapPointAlongLine; scales of points or box corners
 * go through scaleCandidateFromPoint. Hit or miss, the attempt ends by recording snapUsage on the
 * source and calling finishSnap, which shows the result.
 */
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScale2DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwSnapGrid.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbBox3f.h>

#include <cmath>

namespace {

// Larger than any candidate distance.
constexpr float kNoSnapDistance = 1e10f;

int worldIsIdentity(JwMotionGesture* gesture) {
    return gesture->getWorkingToWorld() == SbMatrix::identity();
}

// Maps without the matrix's translation and returns unit length, so that dot products with grid
// axes are cosines and steps along the direction are world distances.
SbVec3f toWorldDir(JwMotionGesture* gesture, SbVec3f dir) {
    if (!worldIsIdentity(gesture)) {
        SbVec3f mapped;
        gesture->getWorkingToWorld().multDirMatrix(dir, mapped);
        dir = mapped;
    }
    dir.normalize();
    return dir;
}

// Half away from zero: 0.5 -> 1, -0.5 -> -1.
double roundAway(double v) { return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

}  // namespace

// Moves the point along one grid axis onto the nearest plane. With spacing 2 and a coordinate of
// 4.6 from the placement origin, b / s is 2.3, n is 2 and the shift is 4 - 4.6 = -0.6. planeNumber
// counts from the origin and can be negative.
SbVec3f JwSnapGrid::getNearestGridPlanePoint(int axis, const SbVec3f& point,
                                             long& planeNumber) const {
    float s = gridSpacing.getValue()[axis];
    // The negated test also catches NaN, so a zero, negative or non-finite spacing becomes 1 and
    // the division below stays defined.
    if (!(s > 0.0f) || !std::isfinite(s)) s = 1.0f;
    const SbVec3f origin = const_cast<JwSnapGrid*>(this)->getPlacementTranslation();
    SbVec3f a[3];
    getWorldAxisDirs(a[0], a[1], a[2]);
    const double b = (point - origin).dot(a[axis]);
    const double n = roundAway(b / s);
    // A point too far out for a plane number keeps its place.
    if (!std::isfinite(n) || std::fabs(n) > 1e15) {
        planeNumber = 0;
        return point;
    }
    planeNumber = static_cast<long>(n);
    return point + a[axis] * static_cast<float>(n * s - b);
}

// Finds how far the point must travel along dir to reach the nearest grid plane of one axis;
// negative means backwards. If dir is 60 degrees from the axis and the plane is 0.3 away, the
// distance is 0.3 / 0.5 = 0.6. It is filled in even when the target is too far to snap, so check
// the return value first.
int JwSnapGrid::snapPointAlongLine(const SbVec3f& dir, const SbVec3f& normal, const SbVec3f& point,
                                   int axis, float& distance) {
    // Beyond kNoSnapDistance, so the value left by an early failure loses to any stored best.
    distance = 1e11f;
    SbVec3f a[3];
    getWorldAxisDirs(a[0], a[1], a[2]);
    // For unit vectors 0.003 is the cosine of about 89.8 degrees. Motion that almost slides along
    // the source plane or the grid plane is refused, because the crossing would be very far off or
    // undefined.
    if (std::fabs(dir.dot(normal)) < 0.003f || std::fabs(dir.dot(a[axis])) < 0.003f) return FALSE;
    long plane = 0;
    const SbVec3f g = getNearestGridPlanePoint(axis, point, plane);
    SbVec3f x;
    if (!SbPlane(a[axis], g).intersect(SbLine(point, point + dir), x)) return FALSE;
    distance = (x - point).length();
    if ((x - point).dot(dir) < 0.0f) distance = -distance;
    return closeEnoughToSnap(point, x, getTranslationSnapTolerance(), TRUE);
}

// Tries three parallel planes of the source box against one grid axis and returns the shortest
// signed travel along dir. A scale uses exclude to leave out a plane that cannot move. planeIndex
// is written only when a plane snaps.
int JwSnapGrid::snapBoxAlongLine(const SbVec3f& dir, int axis, int exclude,
                                 const SbPlane& excludePlane, float& distance, int& planeIndex) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr || source->sourceType.getValue() != JwSnapSource::BBOX) return FALSE;
    SbVec3f a[3], s[3];
    getWorldAxisDirs(a[0], a[1], a[2]);
    source->getWorldAxisDirs(s[0], s[1], s[2]);
    // The box axis with the largest absolute cosine supplies the planes, so a box turned by 90
    // degrees still offers the ones that face along the grid axis.
    int c = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(s[k].dot(a[axis])) > std::fabs(s[c].dot(a[axis]))) c = k;
    SbPlane planes[3];
    SbVec3f points[3];
    source->getWorldPlanesAndCenters(c, planes[0], planes[1], planes[2], points[0], points[1],
                                     points[2]);
    distance = kNoSnapDistance;
    int found = FALSE;
    for (int k = 0; k < 3; ++k) {
        // The planes and centres come from the box before the drag; gestureMatrix brings them to
        // where the drag now holds them.
        planes[k].transform(gestureMatrix);
        gestureMatrix.multVecMatrix(SbVec3f(points[k]), points[k]);
        if (exclude && planesCoincide(excludePlane, planes[k])) continue;
        float d = 0.0f;
        if (!snapPointAlongLine(dir, planes[k].getNormal(), points[k], axis, d)) continue;
        found = TRUE;
        // A later plane wins a tie.
        if (std::fabs(distance) >= std::fabs(d)) {
            distance = d;
            planeIndex = k;
        }
    }
    return found;
}

int JwSnapGrid::planesCoincide(const SbPlane& p, const SbPlane& q) const {
    if (std::fabs(p.getDistanceFromOrigin() - q.getDistanceFromOrigin()) >
        0.001f * gridSpacing.getValue()[0])
        return FALSE;
    return p.getNormal().equals(q.getNormal(), 0.00001f) ||
           p.getNormal().equals(-q.getNormal(), 0.00001f);
}

// A miss sets the state too, so a SNAPPED grid returns to ACTIVE on the next attempt that fails.
void JwSnapGrid::finishSnap(int snapped) {
    displayState = snapped ? SNAPPED : ACTIVE;
    updateHighlight();
}

// ---- translations --------------------------------------------------------------------

int JwSnapGrid::snapTranslateInLineGesture(JwTranslateInLineGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    const SbVec3f dir = toWorldDir(gesture, gesture->getLine().getDirection());
    // All three grid axes are tried and the smallest correction wins, whichever way it points.
    // Only one can be applied, since a line leaves a single degree of freedom.
    float best = kNoSnapDistance;
    int snapped = FALSE;
    if (source->isPointBased()) {
        for (int p = 0; p < source->getNumSourcePoints(); ++p) {
            const SbVec3f point = source->getWorldSourcePoint(p, gestureMatrix);
            for (int j = 0; j < 3; ++j) {
                const SbVec3f n =
                    source->getWorldPlaneThroughSourcePoint(p, j, gestureMatrix).getNormal();
                float d = 0.0f;
                if (!snapPointAlongLine(dir, n, point, j, d)) continue;
                snapped = TRUE;
                if (std::fabs(d) < std::fabs(best)) best = d;
            }
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            float d = 0.0f;
            int plane = 0;
            if (!snapBoxAlongLine(dir, i, FALSE, SbPlane(), d, plane)) continue;
            snapped = TRUE;
            if (std::fabs(d) < std::fabs(best)) best = d;
        }
    }
    // gestureMatrix already contains the present amount, so best is added to it: 4.7 with a
    // correction of 0.3 becomes 5.
    if (snapped) gesture->setMotionAmount(gesture->getMotionAmount() + best);
    source->snapUsage = (gesture->getWhatToMove() & JwMotionGesture::CENTER) != 0
                            ? JwSnapSource::TRANSLATE_CENTER
                            : JwSnapSource::TRANSLATE;
    finishSnap(snapped);
    return snapped;
}

// Splits the drag plane into two perpendicular directions so that the source can snap to two grid
// axes at once. Both corrections are measured from the unsnapped position and summed at the end.
int JwSnapGrid::snapTranslateInPlaneGesture(JwTranslateInPlaneGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    SbPlane plane = gesture->getPlane();
    if (!worldIsIdentity(gesture)) plane.transform(gesture->getWorkingToWorld());
    const SbVec3f n = plane.getNormal();
    SbVec3f a[3];
    getWorldAxisDirs(a[0], a[1], a[2]);
    // k is the grid axis lying closest to the drag plane, so its projection into the plane is the
    // longest. For a normal of (0, 1, 0) and grid axes along x, y and z the cosines are 0, 1 and
    // 0; the strict comparison keeps the first, so k is 0.
    int k = 0;
    float smallest = 100.0f;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i].dot(n)) < smallest) {
            smallest = std::fabs(a[i].dot(n));
            k = i;
        }
    const int i1 = k == 0 ? 1 : 0;
    const int i2 = k == 2 ? 1 : 2;
    // v1 lies in the plane at right angles to axis k, so moving along it keeps the distance to
    // that axis's grid planes. v2 is axis k projected into the plane. For the normal (0, 1, 0), v1
    // is z and v2 is x; y and z are both tried along z, where y is refused as parallel.
    SbVec3f v1 = a[k].cross(n);
    v1.normalize();
    SbVec3f v2 = n.cross(v1);
    v2.normalize();
    SbVec3f dirs[3];
    dirs[k] = v2;
    dirs[i1] = v1;
    dirs[i2] = v1;
    int hit[3] = {FALSE, FALSE, FALSE};
    float d[3] = {0.0f, 0.0f, 0.0f};
    if (!source->isPointBased()) {
        for (int c = 0; c < 3; ++c) {
            int planeIndex = 0;
            hit[c] = snapBoxAlongLine(dirs[c], c, FALSE, SbPlane(), d[c], planeIndex);
        }
        // Both share one direction: keep the nearer.
        if (hit[i1] && hit[i2]) {
            if (std::fabs(d[i2]) < std::fabs(d[i1]))
                hit[i1] = FALSE;
            else
                hit[i2] = FALSE;
        }
    } else {
        float singleBest = kNoSnapDistance;
        int pairFound = FALSE;
        for (int p = 0; p < source->getNumSourcePoints(); ++p) {
            const SbVec3f point = source->getWorldSourcePoint(p, gestureMatrix);
            int h[3];
            float e[3];
            for (int j = 0; j < 3; ++j) {
                const SbVec3f normal =
                    source->getWorldPlaneThroughSourcePoint(p, j, gestureMatrix).getNormal();
                h[j] = snapPointAlongLine(dirs[j], normal, point, j, e[j]);
            }
            // A pair is axis k plus the nearer of the two axes that share v1. Adding both of those
            // would move the source twice along the same direction.
            if (h[k] && (h[i1] || h[i2])) {
                int partner = i1;
                if (h[i2] && (!h[i1] || std::fabs(e[i2]) <= std::fabs(e[i1]))) partner = i2;
                if (std::fabs(e[k]) + std::fabs(e[partner]) < kNoSnapDistance) {
                    for (int c = 0; c < 3; ++c) {
                        hit[c] = c == k || c == partner;
                        d[c] = e[c];
                    }
                    pairFound = TRUE;
                }
            } else if (!pairFound) {
                // Hits on a single axis count only while no point has snapped in both directions.
                // The shortest one stays, and choosing it clears the hits of earlier points.
                for (int j = 0; j < 3; ++j) {
                    if (!h[j] || !(std::fabs(e[j]) < singleBest)) continue;
                    for (int c = 0; c < 3; ++c) hit[c] = c == j;
                    d[j] = e[j];
                    singleBest = std::fabs(e[j]);
                }
            }
        }
    }
    SbVec3f amount = gesture->getMotionAmount();
    int snapped = FALSE;
    for (int c = 0; c < 3; ++c) {
        if (!hit[c]) continue;
        amount += dirs[c] * d[c];
        snapped = TRUE;
    }
    if (snapped) gesture->setMotionAmount(amount);
    source->snapUsage = (gesture->getWhatToMove() & JwMotionGesture::CENTER) != 0
                            ? JwSnapSource::TRANSLATE_CENTER
                            : JwSnapSource::TRANSLATE;
    finishSnap(snapped);
    return snapped;
}

// ---- rotations -----------------------------------------------------------------------

int JwSnapGrid::snapRotate1DGesture(JwRotate1DGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    const float theta = gesture->getMotionAmount();
    const float step = angleSpacing.getValue();
    int snapped = FALSE;
    float result = theta;
    // Rounds the total angle, not the latest step. With a spacing of 0.5 an angle of 1.2 gives
    // 2.4, rounds to 2 and snaps to 1.0 if the tolerance is at least 0.2. A zero, negative or
    // non-finite spacing turns snapping off.
    if (step > 0.0f && std::isfinite(step)) {
        const float snappedAngle = static_cast<float>(roundAway(theta / step) * step);
        snapped = std::fabs(theta - snappedAngle) <= getRotationSnapTolerance();
        if (snapped) result = snappedAngle;
    }
    if (snapped) gesture->setMotionAmount(result);
    source->snapUsage = JwSnapSource::ROTATE_1D;
    finishSnap(snapped);
    source->rot1DSnapResult = snapped;
    source->rot1DAngleResult = result;
    return snapped;
}

namespace {

// Follows the row-vector convention of multDirMatrix: the unit vector of axis r times this matrix
// yields rows[r].
SbMatrix rowsMatrix(const SbVec3f rows[3]) {
    SbMatrix m = SbMatrix::identity();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] = rows[r][c];
    return m;
}

}  // namespace

int JwSnapGrid::snapRotate3DGesture(JwRotate3DGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    SbVec3f g[3], s[3];
    getWorldAxisDirs(g[0], g[1], g[2]);
    source->getWorldSnapDirs(s[0], s[1], s[2]);
    // gestureMatrix may hold a scale, which would spoil the cosines compared below, hence the
    // normalising.
    for (SbVec3f& dir : s) {
        SbVec3f mapped;
        gestureMatrix.multDirMatrix(dir, mapped);
        mapped.normalize();
        dir = mapped;
    }
    int taken[3] = {FALSE, FALSE, FALSE};
    int match[3] = {0, 0, 0};
    float cosines[3] = {0, 0, 0};
    SbVec3f targets[3];
    // Direction 0 chooses first and a taken axis is closed to the others, so no two directions aim
    // at the same one. Starting best at -1 gives a partner even at a cosine of 0. A negative
    // cosine flips the target: a direction 170 degrees from an axis aims at the opposite one, 10
    // degrees away.
    for (int j = 0; j < 3; ++j) {
        float best = -1.0f;
        for (int m = 0; m < 3; ++m) {
            if (taken[m]) continue;
            // Ties go to the later axis.
            if (std::fabs(s[j].dot(g[m])) >= best) {
                best = std::fabs(s[j].dot(g[m]));
                match[j] = m;
            }
        }
        taken[match[j]] = TRUE;
        cosines[j] = s[j].dot(g[match[j]]);
        targets[j] = g[match[j]];
        if (cosines[j] < 0.0f) {
            targets[j] = -targets[j];
            cosines[j] = -cosines[j];
        }
    }
    // A larger cosine is a smaller angle, so a value of at least t lies within the tolerance.
    const float t = getRotationSnapToleranceCos();
    for (int& snapped : snappedGridAxes) snapped = FALSE;
    int snappedDirs[3] = {FALSE, FALSE, FALSE};
    int snapped = FALSE;
    if (cosines[0] >= t && cosines[1] >= t && cosines[2] >= t &&
        areOrthogonal(targets[0], targets[1], targets[2], 0.00001f)) {
        // The inverse takes the source directions to the unit axes and the second matrix takes
        // those to the targets. The targets can serve as rows of a rotation because they have just
        // been found orthogonal.
        const SbRotation r(rowsMatrix(s).inverse() * rowsMatrix(targets));
        gesture->setMotionAmount(gesture->getMotionAmount() * r);
        for (int j = 0; j < 3; ++j) {
            snappedDirs[j] = TRUE;
            snappedGridAxes[j] = TRUE;
        }
        snapped = TRUE;
    } else {
        int e = 2;
        if (cosines[0] >= cosines[1] && cosines[0] >= cosines[2])
            e = 0;
        else if (cosines[1] >= cosines[2])
            e = 1;
        if (cosines[e] >= t) {
            // Lines up only the closest direction by the smallest turn. The grid axis is recorded
            // through match[e], since source direction e may be paired with an axis of another
            // number.
            gesture->setMotionAmount(gesture->getMotionAmount() * SbRotation(s[e], targets[e]));
            snappedDirs[e] = TRUE;
            snappedGridAxes[match[e]] = TRUE;
            snapped = TRUE;
        }
    }
    source->snapUsage = JwSnapSource::ROTATE_3D;
    finishSnap(snapped);
    if (source->bboxSnapResult.getNum() < 9) source->bboxSnapResult.setNum(9);
    for (int j = 0; j < 3; ++j)
        if (snappedDirs[j])
            for (int k = 0; k < 3; ++k) source->bboxSnapResult.set1Value(3 * j + k, TRUE);
    return snapped;
}

// ---- scales --------------------------------------------------------------------------

void JwSnapGrid::getScaleGestureAxis(JwMotionGesture* gesture, int& is1D, int& is2D,
                                     SbVec3f& axis) const {
    // A uniform scale keeps both flags FALSE, and the callers here then ignore the axis. For a 2D
    // scale the axis is the direction that is not scaled.
    is1D = is2D = FALSE;
    axis.setValue(1, 0, 0);
    if (gesture == nullptr) return;
    if (gesture->isOfType(JwScale1DGesture::getClassTypeId())) {
        axis = static_cast<JwScale1DGesture*>(gesture)->getAxis().getDirection();
        is1D = TRUE;
    } else if (gesture->isOfType(JwScale2DGesture::getClassTypeId())) {
        axis = static_cast<JwScale2DGesture*>(gesture)->getAxis().getDirection();
        is2D = TRUE;
    }
    if (!worldIsIdentity(gesture)) axis = toWorldDir(gesture, axis);
}

// TRUE only for a box under a 1D or 2D scale whose axis is parallel to no grid axis in either
// sense. Point sources need no such test, as snapScale searches for them along a line of their
// own.
int JwSnapGrid::isScaleAxisOffGrid(JwSnapSource* source, JwMotionGesture* gesture) const {
    if (source == nullptr || gesture == nullptr || source->isPointBased()) return FALSE;
    int is1D = FALSE, is2D = FALSE;
    SbVec3f axis;
    getScaleGestureAxis(gesture, is1D, is2D, axis);
    if (!is1D && !is2D) return FALSE;
    axis.normalize();
    SbVec3f a[3];
    getWorldAxisDirs(a[0], a[1], a[2]);
    for (const SbVec3f& gridAxis : a)
        if (axis.equals(gridAxis, 0.00001f) || axis.equals(-gridAxis, 0.00001f)) return FALSE;
    return TRUE;
}

SbVec3f JwSnapGrid::gestureCenter(JwScaleGesture* gesture) const {
    SbVec3f c = gesture->getCenter();
    if (!worldIsIdentity(gesture)) gesture->getWorkingToWorld().multVecMatrix(SbVec3f(c), c);
    return c;
}

// Finds the point that p0 moves straight away from as the scale grows. For an x axis, centre (1,
// 0, 0) and p0 (3, 2, 0), t is 2: a 1D scale holds (1, 2, 0) and a 2D scale holds (3, 0, 0). FALSE
// means that p0 itself stays put, so it yields no factor.
int JwSnapGrid::scaleFixedPoint(int is1D, int is2D, const SbVec3f& axis, const SbVec3f& center,
                                const SbVec3f& p0, SbVec3f& fixed) {
    if (is1D) {
        const float t = (p0 - center).dot(axis);
        if (std::fabs(t) < 0.00001f) return FALSE;
        fixed = p0 - axis * t;
    } else if (is2D) {
        const float t = (p0 - center).dot(axis);
        fixed = center + axis * t;
        if (fixed.equals(p0, 0.00001f)) return FALSE;
    } else {
        fixed = center;
    }
    return TRUE;
}

int JwSnapGrid::snapScale1DGesture(JwScale1DGesture* gesture) {
    if (gesture == nullptr || getSnapSourceToSnapTo() == nullptr) return FALSE;
    if (scaleAxisOffGrid) return snapScaleByBoxCorners(gesture);
    const SbVec3f dir = toWorldDir(gesture, gesture->getAxis().getDirection());
    return snapScale(gesture, 1, &dir);
}

int JwSnapGrid::snapScale2DGesture(JwScale2DGesture* gesture) {
    if (gesture == nullptr || getSnapSourceToSnapTo() == nullptr) return FALSE;
    if (scaleAxisOffGrid) return snapScaleByBoxCorners(gesture);
    const SbVec3f axis = toWorldDir(gesture, gesture->getAxis().getDirection());
    SbVec3f a[3];
    getWorldAxisDirs(a[0], a[1], a[2]);
    // The grid axis least aligned with the scale axis keeps the cross product away from zero. For
    // a scale axis of (0, 0, 1), v is x, e1 is (0, -1, 0) and e2 is (-1, 0, 0). Their signs do not
    // matter, as the search runs both ways along a line.
    const float c0 = std::fabs(a[0].dot(axis));
    const float c1 = std::fabs(a[1].dot(axis));
    const float c2 = std::fabs(a[2].dot(axis));
    SbVec3f v = a[2];
    if (c0 <= c1 && c0 <= c2)
        v = a[0];
    else if (c1 <= c2)
        v = a[1];
    SbVec3f e1 = v.cross(axis);
    e1.normalize();
    SbVec3f e2 = e1.cross(axis);
    e2.normalize();
    const SbVec3f dirs[2] = {e2, e1};
    return snapScale(gesture, 2, dirs);
}

int JwSnapGrid::snapScaleUniformGesture(JwScaleUniformGesture* gesture) {
    if (gesture == nullptr || getSnapSourceToSnapTo() == nullptr) return FALSE;
    SbVec3f a[3];
    getWorldAxisDirs(a[0], a[1], a[2]);
    return snapScale(gesture, 3, a);
}

// Collects candidate factors and applies the one nearest the current amount. dirs matters only for
// a box source; a point is searched along the line from the spot that the scale holds still.
int JwSnapGrid::snapScale(JwScaleGesture* gesture, int count, const SbVec3f* dirs) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr || count < 1 || dirs == nullptr) return FALSE;
    const SbVec3f center = gestureCenter(gesture);
    const float amount = gesture->getMotionAmount();
    int kept = FALSE;
    float best = amount;
    // With an amount of 1.45, a candidate of 1.5 beats one of 1.3. The kept flag is needed to let
    // the first candidate in, because best starts out equal to amount.
    const auto keep = [&](float f) {
        if (!kept || std::fabs(f - amount) < std::fabs(best - amount)) best = f;
        kept = TRUE;
    };
    if (!source->isPointBased()) {
        for (int i = 0; i < count; ++i) {
            float f = amount;
            if (scaleCandidateFromBox(dirs[i], center, amount, f)) keep(f);
        }
    } else {
        int is1D = FALSE, is2D = FALSE;
        SbVec3f axis;
        getScaleGestureAxis(gesture, is1D, is2D, axis);
        const int flags[3] = {TRUE, TRUE, TRUE};
        for (int p = 0; p < source->getNumSourcePoints(); ++p) {
            // p0 is the point before the drag and p1 where the drag has it now: the factor is
            // measured from p0, nearness to the grid from p1.
            const SbVec3f p0 = source->getWorldSourcePoint(p);
            const SbVec3f p1 = source->getWorldSourcePoint(p, gestureMatrix);
            SbVec3f fixed;
            if (!scaleFixedPoint(is1D, is2D, axis, center, p0, fixed)) continue;
            float f = amount;
            if (scaleCandidateFromPoint(fixed, p0, p1, flags, amount, f)) keep(f);
        }
    }
    if (kept) gesture->setMotionAmount(best);
    source->snapUsage = JwSnapSource::SCALE;
    finishSnap(kept);
    return kept;
}

int JwSnapGrid::scaleCandidateFromBox(const SbVec3f& dir, const SbVec3f& center, float amount,
                                      float& factor) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (source == nullptr || source->isPointBased()) return FALSE;
    SbVec3f a[3];
    getWorldAxisDirs(a[0], a[1], a[2]);
    float best = kNoSnapDistance;
    int bestAxis = 0, bestPlane = 0, found = FALSE;
    for (int i = 0; i < 3; ++i) {
        float d = 0.0f;
        int k = 0;
        // A source plane lying on the centre's plane never moves.
        if (!snapBoxAlongLine(dir, i, TRUE, SbPlane(a[i], center), d, k)) continue;
        found = TRUE;
        if (std::fabs(best) > std::fabs(d)) {
            best = d;
            bestAxis = i;
            bestPlane = k;
        }
    }
    if (found) {
        const SbLine line(center, center + dir);
        SbPlane planes[3];
        source->getWorldPlanes(bestAxis, planes[0], planes[1], planes[2]);
        SbPlane movedPlane = planes[bestPlane];
        movedPlane.transform(gestureMatrix);
        SbVec3f h, hMoved;
        if (planes[bestPlane].intersect(line, h) && movedPlane.intersect(line, hMoved)) {
            // With the centre at 0, an unmoved crossing at 2, a moved one at 2.9 and best 0.1, the
            // factor is 3 / 2 = 1.5. It is a total that replaces the motion amount, not a
            // correction to multiply in.
            const SbVec3f m = hMoved + dir * best;
            const float lh = (h - center).length();
            const float lm = (m - center).length();
            // A tiny lh would divide by almost zero, and a tiny lm would shrink the object to
            // nothing.
            if (lh >= 0.000001f && lm >= 0.000001f) {
                factor = lm / lh;
                return TRUE;
            }
        }
    }
    factor = amount;
    return FALSE;
}

// A scaled point can only slide along the line from fixed through p0, so that line is cut with the
// nearest grid plane of each allowed axis and the crossing closest to p1 is tested. With fixed at
// 0, p0 at 2 and a crossing at 3 the factor is 1.5. Early failures leave factor untouched, so
// callers preset it.
int JwSnapGrid::scaleCandidateFromPoint(const SbVec3f& fixed, const SbVec3f& p0, const SbVec3f& p1,
                                        const int flags[3], float amount, float& factor) {
    if (getSnapSourceToSnapTo() == nullptr || p0.equals(fixed, 0.00001f)) return FALSE;
    SbVec3f dir = p0 - fixed;
    dir.normalize();
    const SbLine line(fixed, p0);
    SbVec3f a[3];
    getWorldAxisDirs(a[0], a[1], a[2]);
    float best2 = kNoSnapDistance;
    SbVec3f target;
    int any = FALSE;
    for (int i = 0; i < 3; ++i) {
        if (!flags[i] || std::fabs(dir.dot(a[i])) < 0.003f) continue;
        long plane = 0;
        const SbVec3f g = getNearestGridPlanePoint(i, p1, plane);
        SbVec3f x;
        if (!SbPlane(a[i], g).intersect(line, x)) continue;
        any = TRUE;
        const float d2 = (x - p1).dot(x - p1);
        if (d2 < best2) {
            best2 = d2;
            target = x;
        }
    }
    if (!any) return FALSE;
    if (closeEnoughToSnap(p1, target, getTranslationSnapTolerance(), TRUE)) {
        const float lp = (p0 - fixed).length();
        const float lt = (target - fixed).length();
        if (lp >= 0.000001f && lt >= 0.000001f) {
            factor = lt / lp;
            return TRUE;
        }
    }
    factor = amount;
    return FALSE;
}

// Treats the eight corners of the box as points to be scaled onto the grid and keeps the factor
// closest to the current amount.
int JwSnapGrid::snapScaleByBoxCorners(JwScaleGesture* gesture) {
    JwSnapSource* source = getSnapSourceToSnapTo();
    if (gesture == nullptr || source == nullptr) return FALSE;
    const SbVec3f center = gestureCenter(gesture);
    int is1D = FALSE, is2D = FALSE;
    SbVec3f axis;
    getScaleGestureAxis(gesture, is1D, is2D, axis);
    SbVec3f corners[8], movedCorners[8];
    SbBox3f box;
    for (int c = 0; c < 8; ++c) {
        corners[c] = source->getWorldBoxPoint(c);
        gestureMatrix.multVecMatrix(corners[c], movedCorners[c]);
        box.extendBy(corners[c]);
    }
    // The tolerance follows the box: an extent of 10 gives 0.001. A corner may snap on axis j only
    // if it touches the unmoved box's world bounds there, which limits a tilted box to its
    // outermost corners.
    const SbVec3f eps = (box.getMax() - box.getMin()) * 0.0001f;
    const float amount = gesture->getMotionAmount();
    int kept = FALSE;
    float best = amount;
    for (int c = 0; c < 8; ++c) {
        int flags[3];
        for (int j = 0; j < 3; ++j)
            flags[j] = std::fabs(corners[c][j] - box.getMin()[j]) < eps[j] ||
                       std::fabs(corners[c][j] - box.getMax()[j]) < eps[j];
        SbVec3f fixed;
        if (!scaleFixedPoint(is1D, is2D, axis, center, corners[c], fixed)) continue;
        float f = amount;
        if (!scaleCandidateFromPoint(fixed, corners[c], movedCorners[c], flags, amount, f))
            continue;
        if (!kept || std::fabs(f - amount) < std::fabs(best - amount)) best = f;
        kept = TRUE;
    }
    if (kept) gesture->setMotionAmount(best);
    source->snapUsage = JwSnapSource::SCALE;
    finishSnap(kept);
    return kept;
}
