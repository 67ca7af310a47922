/*
 * Holds a pair of inverse matrices and one counted reference to a path, which the destructor gives
 * back.
 */
#include <scenecore/JwMotionGesture.h>
#include <scenecore/SoPath.h>

void JwMotionGesture::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId = SoType::createType(SoType::badType(), "JwMotionGesture");
}

JwMotionGesture::JwMotionGesture(const SbMatrix& toWorld)
    : workingToWorld(toWorld), worldToWorking(toWorld.inverse()) {
    initClass();
}

JwMotionGesture::~JwMotionGesture() { setRespondingClonePath(nullptr); }

void JwMotionGesture::setRespondingClonePath(SoPath* path) {
    // The new reference comes first, so setting the same path again cannot destroy it.
    if (path != nullptr) path->ref();
    if (respondingClonePath != nullptr) respondingClonePath->unref();
    respondingClonePath = path;
}
