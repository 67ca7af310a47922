#include <playercore/YpPointingSensor.h>

#include "EventOut.h"
#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpCamera.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPointerAction.h>

namespace {
// Event kinds of the pointer action.
enum { kRelease = 0, kPress = 1, kMove = 2 };
}  // namespace

const YpNodeClass& YpPointingSensor::nodeClass() {
    static const YpNodeClass c("YpPointingSensor", ypNodeClassGuid(0x3F), nullptr,
                               {
                                   {"enabled", kYpSFBool, kYpKindExposedField, "TRUE"},
                                   {"isActive", kYpSFBool, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpPointingSensor::YpPointingSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

const YpGuid& YpPointingSensor::getTypeGuid() const { return nodeClass().getGuid(); }

bool YpPointingSensor::getEnabled() const { return boolField(this, kEnabled); }

bool YpPointingSensor::getIsActive() const { return boolField(this, kIsActive); }

int YpPointingSensor::eventInChanged(int fieldIndex) {
    if (fieldIndex == classFieldIndex(kEnabled) && getIsActive() && !getEnabled())
        sendActive(false);
    return YpNode::eventInChanged(fieldIndex);
}

int YpPointingSensor::isSensorActive() {
    if (!getEnabled()) return 0;
    return getIsActive() || isOver_ ? 1 : 0;
}

int YpPointingSensor::isSensorEnabled() { return getEnabled() ? 1 : 0; }

void YpPointingSensor::processPointer(YpPointerAction* action) {
    const bool active = getIsActive();
    if (!getEnabled()) {
        if (active) sendActive(false);
        isOver_ = 0;
        return;
    }
    const int kind = action->getKind();
    if (kind != kRelease && kind != kPress && kind != kMove) return;
    isOver_ = action->isOverSensor(1);
    if (kind == kPress) {
        // A press that misses the geometry does nothing.
        if (!isOver_) return;
        sendActive(true);
        action->setGrabFlag(1);
        action->setConsumed(1);
        action->setOverSensor(true);
        onPress(action);
    } else if (active && kind == kRelease) {
        onRelease(action);
        sendActive(false);
        action->setGrabFlag(0);
    } else if (active) {
        onDrag(action, false);
        action->setGrabFlag(1);
        action->setConsumed(1);
        action->setOverSensor(true);
    } else if (isOver_) {
        action->setOverSensor(true);
    }
}

void YpPointingSensor::setLive(int flag) {
    if (flag) {
        ++liveCount_;
        return;
    }
    --liveCount_;
    if (liveCount_ == 0 && getIsActive()) {
        YpExecutionContext* scene = getScene();
        if (ypFailed(postCascade_.scheduleAt(scene ? scene->getTransactionManager() : nullptr, 7)))
            nodeError(kMsgScheduleFailed, "Failed to schedule post-cascade callback!");
    }
}

YpResult YpPointingSensor::deactivate() {
    if (getIsActive()) sendActive(false);
    return kYpSuccess;
}

// ---- field output

void YpPointingSensor::sendBool(int k, bool value) { sendBoolOut(this, k, value); }

void YpPointingSensor::sendFloat(int k, float value) { sendFloatOut(this, k, value); }

void YpPointingSensor::sendFloats(int k, const float* values, int count) {
    sendFloatsOut(this, k, values, count);
}

void YpPointingSensor::sendVec3(int k, const KqrVec3f& v) { sendFloats(k, v.getValue(), 3); }

void YpPointingSensor::sendTime(int k, const YpTime& time) { sendTimeOut(this, k, time); }

// ---- geometry

KqrVec3f YpPointingSensor::localHitPoint(YpPointerAction* action) {
    float point[3], normal[3], texCoord[2];
    action->getHit(point, normal, texCoord);
    KqrVec3f local;
    action->getMatrix().inverse().multVecMatrix(KqrVec3f(point), local);
    return local;
}

KqrVec3f YpPointingSensor::localEye(YpPointerAction* action) {
    YpCamera* camera = action->getCamera();
    KqrVec3f local;
    if (camera) action->getMatrix().inverse().multVecMatrix(camera->getPosition(), local);
    return local;
}

void YpPointingSensor::cacheViewInverse(YpPointerAction* action) {
    YpCamera* camera = action->getCamera();
    if (!camera) {
        localFromClip_ = action->getMatrix().inverse();
        farDistance_ = 0;
        return;
    }
    camera->updateMatrices();
    localFromClip_ = (action->getMatrix() * camera->getViewMatrix()).inverse();
    farDistance_ = camera->getFarDistance();
}

void YpPointingSensor::getLocalPointerRay(YpPointerAction* action, KqrVec3f& start,
                                          KqrVec3f& end) const {
    float nx = 0.5f, ny = 0.5f;
    action->getNormalizedPosition(&nx, &ny);
    const float x = 2 * nx - 1, y = 1 - 2 * ny;
    KqrVec3f nearPoint;
    localFromClip_.multVecMatrix(KqrVec3f(x, y, -1), nearPoint);
    localFromClip_.multVecMatrix(KqrVec3f(x, y, 1), end);
    start = nearPoint;
    if (nearPoint != end) {
        KqrVec3f back = nearPoint - end;
        back.normalize();
        start = end + back * farDistance_;
    }
}

KqrVec3f YpPointingSensor::intersectPlane(const KqrVec3f& start, const KqrVec3f& end,
                                          const KqrVec3f& normal, float distance) {
    const KqrVec3f d = end - start;
    const float along = d.dot(normal);
    if (along != 0) return start + d * ((distance - start.dot(normal)) / along);
    return start + normal * (distance - start.dot(normal));
}
