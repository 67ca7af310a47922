/*
 * Holds the sphere and answers the hit and direction questions that the sphere projectors build
 * their projections on.
 */
#include <scenecore/SbSphereProjector.h>

SbSphereProjector::SbSphereProjector(SbBool orient)
    : SbSphereProjector(SbSphere(SbVec3f(0, 0, 0), 1.0f), orient) {}

SbSphereProjector::SbSphereProjector(const SbSphere& sph, SbBool orient)
    : SbRotationProjector(orient), sphere(sph) {}

void SbSphereProjector::setSphere(const SbSphere& sph) {
    sphere = sph;
    // The plane values subclasses derive from the sphere are now stale; their project rebuilds
    // them when it sees this flag.
    needSetup = TRUE;
}

SbBool SbSphereProjector::isPointInFront(const SbVec3f& point) const {
    const SbVec3f& c = sphere.getCenter();
    return (point - c).dot(getWorkingViewerDirection(c)) >= 0.0f;
}

SbVec3f SbSphereProjector::getEyeDirection() const {
    SbVec3f d = SbRotationProjector::getEyeDirection(sphere.getCenter());
    // Subclasses multiply this direction by distances, so it must have unit length.
    d.normalize();
    return d;
}

SbBool SbSphereProjector::intersectSphere(const SbLine& line, SbVec3f& point) const {
    SbVec3f enter, exit;
    if (!sphere.intersect(line, enter, exit)) return FALSE;
    // intersectFront picks the near or far crossing; on a miss the caller's point stays untouched.
    point = intersectFront ? enter : exit;
    return TRUE;
}
