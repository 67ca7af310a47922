#include <scenecore/JwScaleGesture.h>

void JwScaleGesture::initClass() {
    if (!classTypeId.isBad()) return;
    JwMotionGesture::initClass();
    classTypeId = SoType::createType(JwMotionGesture::getClassTypeId(), "JwScaleGesture");
}

JwScaleGesture::JwScaleGesture(const SbMatrix& toWorld) : JwMotionGesture(toWorld) { initClass(); }

SbMatrix JwScaleGesture::scaleAlong(const SbVec3f& direction, const SbVec3f& factors,
                                    const SbVec3f& center) {
    // Factors are given for a frame whose x axis is the direction; for the
    // exact unit axes they are moved to that axis' slot.
    SbMatrix scale;
    if (direction == SbVec3f(1.0f, 0.0f, 0.0f)) {
        scale.setScale(factors);
    } else if (direction == SbVec3f(0.0f, 1.0f, 0.0f)) {
        scale.setScale(SbVec3f(factors[1], factors[0], factors[2]));
    } else if (direction == SbVec3f(0.0f, 0.0f, 1.0f)) {
        scale.setScale(SbVec3f(factors[1], factors[2], factors[0]));
    } else {
        const SbRotation toDirection(SbVec3f(1.0f, 0.0f, 0.0f), direction);
        SbMatrix turnBack;
        turnBack.setRotate(toDirection.inverse());
        SbMatrix stretch;
        stretch.setScale(factors);
        SbMatrix turn;
        turn.setRotate(toDirection);
        scale = turnBack * stretch * turn;
    }
    return aboutPoint(scale, center);
}
