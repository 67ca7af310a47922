/*
 * Turns pointer drags into a translation within a plane. A press fixes the plane and the starting
 * origin, each drag intersects the pointer ray with that plane and sends the point and the limited
 * translation, and release can store the result as the next starting offset.
 */
#include <playercore/YpPlaneSensor.h>

#include "NodeFieldValues.h"

#include <playercore/YpNodeClass.h>

const YpNodeClass& YpPlaneSensor::nodeClass() {
    // The default maximum of -1 lies below the minimum of 0, so both axes start out unlimited.
    static const YpNodeClass c("YpPlaneSensor", ypNodeClassGuid(0x6A),
                               &YpPointingSensor::nodeClass(),
                               {
                                   {"autoOffset", kYpSFBool, kYpKindExposedField, "TRUE"},
                                   {"maxPosition", kYpSFVec2f, kYpKindExposedField, "-1 -1"},
                                   {"minPosition", kYpSFVec2f, kYpKindExposedField, "0 0"},
                                   {"offset", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
                                   {"trackPoint_changed", kYpSFVec3f, kYpKindEventOut, nullptr},
                                   {"translation_changed", kYpSFVec3f, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpNode* YpPlaneSensor::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpPlaneSensor>(block, type, scene);
}

YpNode* createYpPlaneSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpPlaneSensor::create(block, type, scene);
}

YpPlaneSensor::YpPlaneSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpPointingSensor(block, type, scene) {}

const YpGuid& YpPlaneSensor::getTypeGuid() const { return nodeClass().getGuid(); }

void YpPlaneSensor::onPress(YpPointerAction* action) {
    // The drag plane is parallel to the local XY plane through the hit.
    planeDistance_ = planeNormal_.dot(localHitPoint(action));
    cacheViewInverse(action);
    onDrag(action, true);
}

void YpPlaneSensor::onDrag(YpPointerAction* action, bool first) {
    KqrVec3f start, end;
    getLocalPointerRay(action, start, end);
    const KqrVec3f point = intersectPlane(start, end, planeNormal_, planeDistance_);
    // Makes the first translation equal the offset. A hit at (2,3,0) with offset (1,0,0) gives
    // origin (1,3,0); dragging to (5,3,0) then yields (4,0,0).
    if (first) origin_ = point - KqrVec3f(floatsField(this, kOffset));
    KqrVec3f t = point - origin_;
    const float* lo = floatsField(this, kMinPosition);
    const float* hi = floatsField(this, kMaxPosition);
    for (int i = 0; i < 2; ++i) {
        // A minimum above the maximum leaves the axis free.
        if (lo[i] > hi[i]) continue;
        // With limits 0 and 4, a value of 5 becomes 4; equal limits pin the axis. Only x and y are
        // limited.
        if (t[i] < lo[i]) t[i] = lo[i];
        if (t[i] > hi[i]) t[i] = hi[i];
    }
    // The track point is sent without limits, unlike the translation.
    sendVec3(kTrackPointChanged, point);
    sendVec3(kTranslationChanged, t);
}

void YpPlaneSensor::onRelease(YpPointerAction*) {
    if (!boolField(this, kAutoOffset)) return;
    // Saving the last translation lets the next drag continue from there; with autoOffset off, it
    // starts from the old offset again.
    sendFloats(kOffset, floatsField(this, kTranslationChanged), 3);
}
