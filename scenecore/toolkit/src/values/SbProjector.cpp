/*
 * Holds the matrices between world and working space, and converts view lines, the eye position
 * and the view direction into working space. setWorkingSpace() sets both matrices together, so
 * that each stays the inverse of the other.
 */
#include <scenecore/SbProjector.h>

SbProjector::SbProjector() {
    worldToWorking.makeIdentity();
    workingToWorld.makeIdentity();
}

void SbProjector::setWorkingSpace(const SbMatrix& space) {
    workingToWorld = space;
    worldToWorking = space.inverse();
}

SbLine SbProjector::getWorkingLine(const SbVec2f& point) const {
    SbLine world, working;
    viewVol.projectPointToLine(point, world);
    worldToWorking.multLineMatrix(world, working);
    return working;
}

SbVec3f SbProjector::getWorkingEye() const {
    SbVec3f eye;
    worldToWorking.multVecMatrix(viewVol.getProjectionPoint(), eye);
    return eye;
}

SbVec3f SbProjector::getWorkingZVector() const {
    SbVec3f z;
    worldToWorking.multDirMatrix(viewVol.zVector(), z);
    return z;
}

SbVec3f SbProjector::getWorkingViewerDirection(const SbVec3f& from) const {
    // The result is not normalised: in perspective its length is the distance to the eye.
    if (viewVol.getProjectionType() == SbViewVolume::PERSPECTIVE) return getWorkingEye() - from;
    return getWorkingZVector();
}
