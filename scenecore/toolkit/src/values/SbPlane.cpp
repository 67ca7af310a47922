/*
 * Represents a plane as a unit normal and a signed distance along it from the origin, so a point p
 * lies on the plane when p·normal equals distance. The constructors normalise the normal.
 * transform() relies on that when it takes normal times distance as a point on the plane.
 */
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>

SbPlane::SbPlane(const SbVec3f& p0, const SbVec3f& p1, const SbVec3f& p2) {
    normalVec = (p1 - p0).cross(p2 - p0);
    normalVec.normalize();
    distance = normalVec.dot(p0);
}

// d is not rescaled with the normal: (0, 0, 2) with d = 4 gives the plane z = 4.
SbPlane::SbPlane(const SbVec3f& normal, float d) : normalVec(normal), distance(d) {
    normalVec.normalize();
}

SbPlane::SbPlane(const SbVec3f& normal, const SbVec3f& point) : normalVec(normal) {
    normalVec.normalize();
    distance = normalVec.dot(point);
}

SbBool SbPlane::intersect(const SbLine& l, SbVec3f& intersection) const {
    float denom = normalVec.dot(l.getDirection());
    // A line lying within the plane also returns FALSE, and intersection is left untouched.
    if (denom == 0.0f) return FALSE;
    float t = (distance - normalVec.dot(l.getPosition())) / denom;
    intersection = l.getPosition() + l.getDirection() * t;
    return TRUE;
}

void SbPlane::transform(const SbMatrix& matrix) {
    SbVec3f point = normalVec * distance;
    matrix.multVecMatrix(point, point);
    // Normals go through the inverse transpose, which keeps them perpendicular to the plane under
    // non-uniform scaling; distance is then measured again from the moved point.
    matrix.inverse().transpose().multDirMatrix(normalVec, normalVec);
    normalVec.normalize();
    distance = point.dot(normalVec);
}

SbBool SbPlane::isInHalfSpace(const SbVec3f& point) const {
    return point.dot(normalVec) >= distance;
}

int operator==(const SbPlane& a, const SbPlane& b) {
    return a.distance == b.distance && a.normalVec == b.normalVec;
}

// Cramer's rule on the three normals as rows; near-parallel planes give the origin.
SbVec3f::SbVec3f(const SbPlane& p0, const SbPlane& p1, const SbPlane& p2) {
    const SbVec3f& a = p0.getNormal();
    const SbVec3f& b = p1.getNormal();
    const SbVec3f& c = p2.getNormal();
    float det = a.dot(b.cross(c));
    if (det > -1e-6f && det < 1e-6f) {
        setValue(0, 0, 0);
        return;
    }
    SbVec3f d(p0.getDistanceFromOrigin(), p1.getDistanceFromOrigin(), p2.getDistanceFromOrigin());
    SbVec3f colX(a[0], b[0], c[0]), colY(a[1], b[1], c[1]), colZ(a[2], b[2], c[2]);
    setValue(d.dot(colY.cross(colZ)) / det, colX.dot(d.cross(colZ)) / det,
             colX.dot(colY.cross(d)) / det);
}
