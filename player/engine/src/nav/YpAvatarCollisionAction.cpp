#include <playercore/YpAvatarCollisionAction.h>

#include <playercore/YpNode.h>

struct YpAvatarCollisionAction::Contacts {};
class YpProximityTracker {};

YpAvatarCollisionAction::YpAvatarCollisionAction() : stack_(1) {}
YpAvatarCollisionAction::~YpAvatarCollisionAction() = default;

void YpAvatarCollisionAction::setViewpointTransform(const KqrMatrix& matrix) {
    viewpointTransform = matrix;
    viewpointTransformInverse = matrix.inverse();
}

void YpAvatarCollisionAction::setAvatar(float r, float t, float k, float f) {
    radius = r;
    torso = t;
    knee = k;
    foot = f;
}

void YpAvatarCollisionAction::collide(YpNode*, const YpTime&) {
    resultPosition = targetPosition;
    resultOrientation = targetOrientation;
    airborne = true;
}

void YpAvatarCollisionAction::resetProximityTracking() {}

KqrVec3f YpAvatarCollisionAction::transformPoint(const KqrVec3f& p) const {
    KqrVec3f out;
    viewpointTransform.multVecMatrix(p, out);
    return out;
}

bool YpAvatarCollisionAction::testBoundingBox(const YpBox3f&) { return false; }
void YpAvatarCollisionAction::pushMatrix(const KqrMatrix&) {}
void YpAvatarCollisionAction::popMatrix() {}
int YpAvatarCollisionAction::collideGeometry(TeskObject*) { return 0; }
bool YpAvatarCollisionAction::collideSphere(float) { return false; }
void YpAvatarCollisionAction::pushCollisionNode(YpCollisionContact*) {}
void YpAvatarCollisionAction::popCollisionNode() {}
const KqrMatrix& YpAvatarCollisionAction::getInverseMatrix() { return cachedInverse; }
const YpBox3f& YpAvatarCollisionAction::getLocalAvatarBox() { return localAvatarBox; }
bool YpAvatarCollisionAction::isProximityTracked(YpProximityTarget*) { return false; }
void YpAvatarCollisionAction::trackProximitySensor(YpProximityTarget*) {}
