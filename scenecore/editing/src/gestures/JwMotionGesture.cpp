#include <scenecore/JwMotionGesture.h>
#include <scenecore/SoPath.h>

void JwMotionGesture::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId = SoType::createType(SoType::badType(), "JwMotionGesture");
}

JwMotionGesture::JwMotionGesture(const SbMatrix& toWorld) {
    initClass();
    setWorkingToWorld(toWorld);
}

void JwMotionGesture::setWorkingToWorld(const SbMatrix& matrix) {
    workingToWorld = matrix;
    worldToWorking = matrix.inverse();
}

JwMotionGesture::~JwMotionGesture() { setRespondingClonePath(nullptr); }

void JwMotionGesture::setRespondingClonePath(SoPath* path) {
    if (path != nullptr) path->ref();
    if (respondingClonePath != nullptr) respondingClonePath->unref();
    respondingClonePath = path;
}

SbMatrix JwMotionGesture::aboutPoint(const SbMatrix& motion, const SbVec3f& point) {
    if (point == SbVec3f(0.0f, 0.0f, 0.0f)) return motion;
    SbMatrix toOrigin;
    toOrigin.setTranslate(-point);
    SbMatrix back;
    back.setTranslate(point);
    return toOrigin * motion * back;
}
