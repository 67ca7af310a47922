/*
 * Turns numbered snap features of boxes, cones, cylinders and spheres into points and line
 * segments, and stores the snap results of faces and grids. For the solids, one run of feature
 * numbers is split between the functions: each tests its own range and returns TRUE with the
 * output filled, or FALSE with it untouched, so a caller can try them in turn. They keep no state
 * and work in a space centred on the shape. The face detail owns copies of the points it is given,
 * and the grid detail keeps a flag and a plane number per axis.
 */
#include <scenecore/ZvBoxDetail.h>
#include <scenecore/ZvConeDetail.h>
#include <scenecore/ZvCylinderDetail.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvGridDetail.h>
#include <scenecore/ZvSphereDetail.h>

namespace {

// A point of a circle about the y axis (radius r at height y) in the
// direction of `nearPoint`.
SbVec3f circlePointY(const SbVec3f& nearPoint, float r, float y) {
    // The height of nearPoint is dropped before normalizing, so only its bearing around the axis
    // counts. With nearPoint (3, 7, 4), r 10 and y 2, the direction (3, 0, 4) has length 5,
    // becomes (6, 0, 8) and ends as (6, 2, 8).
    SbVec3f dir(nearPoint[0], 0.0f, nearPoint[2]);
    dir.normalize();
    dir *= r;
    dir[1] = y;
    return dir;
}

// The same for a circle in the plane where coordinate `axis` is 0.
SbVec3f circlePointAbout(const SbVec3f& nearPoint, float r, int axis) {
    SbVec3f dir = nearPoint;
    dir[axis] = 0.0f;
    dir.normalize();
    dir *= r;
    dir[axis] = 0.0f;
    return dir;
}

// Four points on a circle of radius r at height y: +z, -z, -x, +x.
SbVec3f rimPoint(int which, float r, float y) {
    // Points 0 and 1 lie opposite each other, as do 2 and 3; the diameter features of the cone and
    // cylinder rely on this order.
    switch (which) {
        case 0: return SbVec3f(0.0f, y, r);
        case 1: return SbVec3f(0.0f, y, -r);
        case 2: return SbVec3f(-r, y, 0.0f);
        default: return SbVec3f(r, y, 0.0f);
    }
}

}  // namespace

// ---- box -------------------------------------------------------------------------

SbVec3f ZvBoxDetail::convertFrontFeatureToFace(const SbVec3f& p, int face) {
    // Each case is a rotation of the front face at z = 1, so left and right keep their sense as
    // seen from outside. The front point (1, 1, 1) goes to (-1, 1, -1) on face 1 and to (1, 1, -1)
    // on face 3. A number outside 1 to 5 is treated as the front.
    const float x = p[0], y = p[1], z = p[2];
    switch (face) {
        case 1: return SbVec3f(-x, y, -z);
        case 2: return SbVec3f(-z, y, x);
        case 3: return SbVec3f(z, y, -x);
        case 4: return SbVec3f(x, z, -y);
        case 5: return SbVec3f(x, -z, y);
        default: return p;
    }
}

namespace {

// The box is centred on the origin, so a unit coordinate of 1 lands half a size away from it.
SbVec3f scaleByHalf(const SbVec3f& p, const SbVec3f& size) {
    return SbVec3f(p[0] * size[0] * 0.5f, p[1] * size[1] * 0.5f, p[2] * size[2] * 0.5f);
}

SbVec3f boxOnFace(const SbVec3f& front, int face, const SbVec3f& size) {
    return scaleByHalf(ZvBoxDetail::convertFrontFeatureToFace(front, face), size);
}

}  // namespace

int ZvBoxDetail::getSnapCoordinate(const int& feature, int face, const SbVec3f& size,
                                   SbVec3f& point) {
    // In order: the centre, the four corners and the midpoints of the four edges. Feature 5 on
    // face 3 of a box of size (2, 4, 6) starts as (1, 1, 1), turns to (1, 1, -1) and scales to (1,
    // 2, -3).
    static const float front[9][2] = {{0, 0},  {-1, -1}, {1, -1}, {-1, 1}, {1, 1},
                                      {0, -1}, {0, 1},   {-1, 0}, {1, 0}};
    if (feature < 1 || feature > 9) return FALSE;
    const float* f = front[feature - 1];
    point = boxOnFace(SbVec3f(f[0], f[1], 1.0f), face, size);
    return TRUE;
}

int ZvBoxDetail::getSnapEndpoints(const int& feature, int face, const SbVec3f& size, SbVec3f& start,
                                  SbVec3f& end) {
    // Three horizontal lines from bottom to top, then three vertical ones from left to right.
    // Their numbers follow on from the nine points, hence the offset of 10.
    static const float lines[6][4] = {{-1, -1, 1, -1}, {-1, 0, 1, 0}, {-1, 1, 1, 1},
                                      {-1, -1, -1, 1}, {0, -1, 0, 1}, {1, -1, 1, 1}};
    if (feature < 10 || feature > 15) return FALSE;
    const float* l = lines[feature - 10];
    start = boxOnFace(SbVec3f(l[0], l[1], 1.0f), face, size);
    end = boxOnFace(SbVec3f(l[2], l[3], 1.0f), face, size);
    return TRUE;
}

// ---- cone ------------------------------------------------------------------------

int ZvConeDetail::getSnapCoordinate(const int& feature, float height, float r, SbVec3f& point) {
    // The apex is at +hh and the base at -hh, so y = 0 is halfway up, where the cone's radius is
    // half of r.
    const float hh = height * 0.5f;
    if (feature == 1)
        point.setValue(0.0f, hh, 0.0f);
    else if (feature >= 2 && feature <= 5)
        point = rimPoint(feature - 2, r * 0.5f, 0.0f);
    else if (feature >= 6 && feature <= 9)
        point = rimPoint(feature - 6, r, -hh);
    else if (feature == 10)
        point.setValue(0.0f, -hh, 0.0f);
    else
        return FALSE;
    return TRUE;
}

int ZvConeDetail::getSnapCirclePoint(const int& feature, float height, float r,
                                     const SbVec3f& nearPoint, SbVec3f& point) {
    if (feature == 11)
        point = circlePointY(nearPoint, r * 0.5f, 0.0f);
    else if (feature == 12)
        point = circlePointY(nearPoint, r, -height * 0.5f);
    else
        return FALSE;
    return TRUE;
}

int ZvConeDetail::getSnapEndpoints(const int& feature, float height, float r, SbVec3f& start,
                                   SbVec3f& end) {
    const float hh = height * 0.5f;
    if (feature >= 13 && feature <= 16) {
        start.setValue(0.0f, hh, 0.0f);
        end = rimPoint(feature - 13, r, -hh);
    } else if (feature == 17 || feature == 18) {
        // Feature 17 joins rim points 0 and 1, the diameter along z, and 18 joins 2 and 3, the one
        // along x.
        start = rimPoint((feature - 17) * 2, r, -hh);
        end = rimPoint((feature - 17) * 2 + 1, r, -hh);
    } else {
        return FALSE;
    }
    return TRUE;
}

// ---- cylinder --------------------------------------------------------------------

int ZvCylinderDetail::getSnapCoordinate(const int& feature, float height, float r, SbVec3f& point) {
    const float hh = height * 0.5f;
    if (feature == 1)
        point.setValue(0.0f, hh, 0.0f);
    else if (feature >= 2 && feature <= 5)
        point = rimPoint(feature - 2, r, hh);
    else if (feature >= 6 && feature <= 9)
        point = rimPoint(feature - 6, r, 0.0f);
    else if (feature >= 10 && feature <= 13)
        point = rimPoint(feature - 10, r, -hh);
    else if (feature == 14)
        point.setValue(0.0f, -hh, 0.0f);
    else
        return FALSE;
    return TRUE;
}

int ZvCylinderDetail::getSnapCirclePoint(const int& feature, float height, float r,
                                         const SbVec3f& nearPoint, SbVec3f& point) {
    if (feature < 15 || feature > 17) return FALSE;
    const float heights[3] = {height * 0.5f, 0.0f, -height * 0.5f};
    point = circlePointY(nearPoint, r, heights[feature - 15]);
    return TRUE;
}

int ZvCylinderDetail::getSnapEndpoints(const int& feature, float height, float r, SbVec3f& start,
                                       SbVec3f& end) {
    const float hh = height * 0.5f;
    if (feature == 18 || feature == 19) {
        start = rimPoint((feature - 18) * 2, r, hh);
        end = rimPoint((feature - 18) * 2 + 1, r, hh);
    } else if (feature >= 20 && feature <= 23) {
        // The same rim number at both heights gives a line parallel to the axis.
        start = rimPoint(feature - 20, r, hh);
        end = rimPoint(feature - 20, r, -hh);
    } else if (feature == 24 || feature == 25) {
        start = rimPoint((feature - 24) * 2, r, -hh);
        end = rimPoint((feature - 24) * 2 + 1, r, -hh);
    } else {
        return FALSE;
    }
    return TRUE;
}

// ---- sphere ----------------------------------------------------------------------

int ZvSphereDetail::getSnapCoordinate(const int& feature, float r, SbVec3f& point) {
    static const float poles[6][3] = {{0, 1, 0},  {0, -1, 0}, {0, 0, 1},
                                      {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
    if (feature < 1 || feature > 6) return FALSE;
    const float* p = poles[feature - 1];
    point.setValue(p[0] * r, p[1] * r, p[2] * r);
    return TRUE;
}

int ZvSphereDetail::getSnapCirclePoint(const int& feature, float r, const SbVec3f& nearPoint,
                                       SbVec3f& point) {
    if (feature < 7 || feature > 9) return FALSE;
    // Features 7, 8 and 9 become axis 0, 1 and 2: the great circles at x = 0, y = 0 and z = 0.
    point = circlePointAbout(nearPoint, r, feature - 7);
    return TRUE;
}

// ---- face ------------------------------------------------------------------------

ZvFaceDetail::ZvFaceDetail(const ZvFaceDetail& other)
    : SoFaceDetail(other), snapFeature(other.snapFeature) {
    // Each copy gets point details of its own, because the destructor deletes them; shared
    // pointers would be deleted twice.
    auto copyOf = [](const SoPointDetail* d) {
        return d != nullptr ? new SoPointDetail(*d) : nullptr;
    };
    snappedPoint = copyOf(other.snappedPoint);
    edgeStart = copyOf(other.edgeStart);
    edgeEnd = copyOf(other.edgeEnd);
}

ZvFaceDetail::~ZvFaceDetail() { clearKept(); }

void ZvFaceDetail::clearKept() {
    delete snappedPoint;
    delete edgeStart;
    delete edgeEnd;
    snappedPoint = edgeStart = edgeEnd = nullptr;
}

void ZvFaceDetail::setSnapFeature(int feature, const SoPointDetail* first,
                                  const SoPointDetail* second) {
    // The feature is recorded even when no points come with it, which is why the getters test the
    // pointers as well. A feature other than the three below drops the old points and keeps none.
    snapFeature = feature;
    clearKept();
    if (feature == VERTEX && first != nullptr) {
        snappedPoint = new SoPointDetail(*first);
    } else if (feature == EDGE || feature == EDGE_MIDPOINT) {
        if (first != nullptr) edgeStart = new SoPointDetail(*first);
        if (second != nullptr) edgeEnd = new SoPointDetail(*second);
    }
}

int ZvFaceDetail::getSnappedPoint(SoPointDetail& point) const {
    if (snapFeature != VERTEX || snappedPoint == nullptr) return FALSE;
    point = *snappedPoint;
    return TRUE;
}

int ZvFaceDetail::getSnappedEdge(SoPointDetail& start, SoPointDetail& end) const {
    if (snapFeature != EDGE && snapFeature != EDGE_MIDPOINT) return FALSE;
    // Both ends must be present; half an edge is reported as none, with start and end untouched.
    if (edgeStart == nullptr || edgeEnd == nullptr) return FALSE;
    start = *edgeStart;
    end = *edgeEnd;
    return TRUE;
}

// ---- grid ------------------------------------------------------------------------

int ZvGridDetail::isSnapped(int axis) const { return axis >= 0 && axis < 3 ? snapped[axis] : 0; }

// An axis outside 0 to 2 is ignored here and reads as 0 in the getters, so the arrays are not
// indexed out of range.
void ZvGridDetail::setSnapped(int axis, int flag) {
    if (axis >= 0 && axis < 3) snapped[axis] = flag;
}

long ZvGridDetail::getSnapPlaneNum(int axis) const {
    return axis >= 0 && axis < 3 ? planeNum[axis] : 0;
}

void ZvGridDetail::setSnapPlaneNum(int axis, long plane) {
    if (axis >= 0 && axis < 3) planeNum[axis] = plane;
}
