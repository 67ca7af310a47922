/*
 * Supplies the state and steps for turning successive 2D points into rotations.
 * projectAndGetRotation() chains project() and getRotation(), while changes to the orientation,
 * front side or working space raise needSetup to mark derived geometry as stale.
 */
#include <scenecore/SbRotationProjector.h>

SbRotationProjector::SbRotationProjector(SbBool orient)
    : intersectFront(TRUE), orientToEye(orient), needSetup(TRUE), lastPoint(0, 0, 0) {}

SbVec3f SbRotationProjector::projectAndGetRotation(const SbVec2f& point, SbRotation& rotation) {
    // Read before project() runs, so the rotation starts at the earlier point even if project()
    // updates lastPoint.
    SbVec3f previous = lastPoint;
    SbVec3f p = project(point);
    rotation = getRotation(previous, p);
    return p;
}

void SbRotationProjector::setOrientToEye(SbBool orient) {
    if (orientToEye == orient) return;
    orientToEye = orient;
    needSetup = TRUE;
}

void SbRotationProjector::setFront(SbBool front) {
    intersectFront = front;
    needSetup = TRUE;
}

void SbRotationProjector::setWorkingSpace(const SbMatrix& space) {
    SbProjector::setWorkingSpace(space);
    needSetup = TRUE;
}

SbVec3f SbRotationProjector::getEyeDirection(const SbVec3f& from) const {
    if (!orientToEye) return SbVec3f(0, 0, 1);
    return getWorkingViewerDirection(from);
}

SbVec3f SbRotationProjector::sheetPoint(const SbVec3f& q, float d, float r,
                                        const SbVec3f& eyePoint) const {
    SbVec3f e(0, 0, 1);
    if (orientToEye) {
        e = (viewVol.getProjectionType() == SbViewVolume::PERSPECTIVE) ? eyePoint - q
                                                                       : getWorkingZVector();
        e.normalize();
    }
    if (!intersectFront) e.negate();
    // The offset falls off as r²/(2d). With r = 1 and d = 0.7071 it is 0.7071, the height of a
    // sphere of radius r at that distance, so the two surfaces meet there.
    return q + e * (d > 0.0f ? r * r / (2.0f * d) : 0.0f);
}
