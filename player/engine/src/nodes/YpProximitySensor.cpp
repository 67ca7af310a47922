#include <playercore/YpProximitySensor.h>

#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpRenderAction.h>

#include <portmath/KqrRotation.h>

#include <algorithm>

const YpNodeClass& YpProximitySensor::nodeClass() {
    static const YpNodeClass c(
        "YpProximitySensor", ypNodeClassGuid(0x6D), nullptr,
        {
            {"center", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
            {"size", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
            {"enabled", kYpSFBool, kYpKindExposedField, "TRUE"},
            {"isActive", kYpSFBool, kYpKindEventOut, "FALSE"},
            {"position_changed", kYpSFVec3f, kYpKindEventOut, "0 0 0"},
            {"orientation_changed", kYpSFRotation, kYpKindEventOut, "0 0 1 0"},
            {"enterTime", kYpSFTime, kYpKindEventOut, "0"},
            {"exitTime", kYpSFTime, kYpKindEventOut, "0"},
        });
    return c;
}

YpNode* YpProximitySensor::create(YpNodeFields* block, YpNodeType* type,
                                  YpExecutionContext* scene) {
    return ypCreateNativeNode<YpProximitySensor>(block, type, scene);
}

YpNode* createYpProximitySensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpProximitySensor::create(block, type, scene);
}

YpProximitySensor::YpProximitySensor(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

const YpGuid& YpProximitySensor::getTypeGuid() const { return nodeClass().getGuid(); }

void YpProximitySensor::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    if (!(mask & kContentFlag)) return;
    matrix_ = action->getMatrix();
    matrixIsInverse_ = false;
}

void YpProximitySensor::computeBoundingBox2(YpBox3f& box) {
    const float* c = floatsField(this, kCenter);
    const float* s = floatsField(this, kSize);
    float lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        lo[k] = c[k] - s[k] / 2;
        hi[k] = c[k] + s[k] / 2;
    }
    box.extendBy(lo);
    box.extendBy(hi);
}

void YpProximitySensor::collide(YpCollisionAction* action) {
    if (!action->isProximityEnabled() || !boolField(this, kEnabled)) return;
    if (action->isProximityTracked(this)) return;
    matrix_ = action->getInverseMatrix();
    matrixIsInverse_ = true;
    KqrVec3f a, b;
    matrix_.multVecMatrix(action->getSegmentStart(), a);
    matrix_.multVecMatrix(action->getSegmentEnd(), b);
    float tEnter, tExit;
    if (intersectSegment(a, b, tEnter, tExit)) action->trackProximitySensor(this);
}

bool YpProximitySensor::isTrackable() { return boolField(this, kEnabled) && isLive(); }

bool YpProximitySensor::intersectSegment(const KqrVec3f& a, const KqrVec3f& b, float& tEnter,
                                         float& tExit) {
    const float* c = floatsField(this, kCenter);
    const float* s = floatsField(this, kSize);
    tEnter = -1;
    tExit = 2;
    for (int i = 0; i < 3; ++i) {
        const float lo = c[i] - s[i] / 2, hi = c[i] + s[i] / 2;
        if ((a[i] < lo && b[i] < lo) || (a[i] > hi && b[i] > hi)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const float lo = c[i] - s[i] / 2, hi = c[i] + s[i] / 2;
        const float d = b[i] - a[i];
        // Within the slab all along (checked above): no parameter.
        if (d == 0) continue;
        float entry = -1, exit = 2;
        if (d > 0) {
            if (a[i] <= lo && lo <= b[i]) entry = (lo - a[i]) / d;
            if (a[i] <= hi && hi <= b[i]) exit = (hi - a[i]) / d;
        } else {
            if (b[i] <= lo && lo <= a[i]) exit = (lo - a[i]) / d;
            if (b[i] <= hi && hi <= a[i]) entry = (hi - a[i]) / d;
        }
        tEnter = std::max(tEnter, entry);
        tExit = std::min(tExit, exit);
    }
    return tExit >= 0 && tExit >= tEnter && tEnter <= 1;
}

const KqrMatrix& YpProximitySensor::getInverseMatrix() {
    if (!matrixIsInverse_) {
        matrix_ = matrix_.inverse();
        matrixIsInverse_ = true;
    }
    return matrix_;
}

void YpProximitySensor::sendBool(int k, bool value) {
    static_cast<YpSFBool*>(classField(k))->value = value ? 1 : 0;
    YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(k));
}

void YpProximitySensor::sendTime(int k, const YpTime& t) {
    static_cast<YpSFTime*>(classField(k))->value = t;
    YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(k));
}

void YpProximitySensor::sendEnter(const YpTime& t) {
    sendBool(kIsActive, true);
    sendTime(kEnterTime, t);
}

void YpProximitySensor::sendExit(const YpTime& t) {
    sendTime(kExitTime, t);
    sendBool(kIsActive, false);
    forceReport_ = true;
}

void YpProximitySensor::sendPositionOrientation(const KqrVec3f& position,
                                                const KqrRotation& orientation, float minDistance) {
    float* p = static_cast<YpSFFloats*>(classField(kPositionChanged))->value;
    float* r = static_cast<YpSFFloats*>(classField(kOrientationChanged))->value;
    const KqrVec3f moved = position - KqrVec3f(p);
    const bool sendPosition = forceReport_ || moved.dot(moved) >= minDistance * minDistance;
    const bool sendOrientation = forceReport_ || !(KqrRotation(r) == orientation);
    forceReport_ = false;
    if (sendPosition) {
        p[0] = position.x;
        p[1] = position.y;
        p[2] = position.z;
        YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(kPositionChanged));
    }
    if (sendOrientation) {
        orientation.getValue(r);
        YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(kOrientationChanged));
    }
}

void YpProximitySensor::setLive(int flag) {
    if (flag) {
        ++liveCount_;
        return;
    }
    if (liveCount_ == 0) return;
    if (--liveCount_ > 0 || !boolField(this, kIsActive)) return;
    YpExecutionContext* scene = getScene();
    const YpResult r = exitCall_.scheduleAt(scene ? scene->getTransactionManager() : nullptr, 7);
    if (ypFailed(r)) nodeError(kMsgScheduleFailed, "Failed to schedule post-cascade callback!");
}

YpResult YpProximitySensor::exitAfterCascade() {
    YpExecutionContext* scene = getScene();
    const YpTime now = scene ? scene->getCurrentTime() : YpTime();
    // Rounded to the time format's resolution.
    sendExit(YpTime::fromSeconds(now.getSeconds()));
    return kYpSuccess;
}
