/*
 * Reports when the pointer is over, presses and clicks the sensor's geometry. processPointer
 * compares the state held in the isActive and isOver fields with the new pointer event, and sends
 * events for the differences. reportHit adds the hit point, normal and texture coordinates in the
 * sensor's own space. A press keeps the pointer captured until release, even if it leaves the
 * geometry.
 */
#include <playercore/YpTouchSensor.h>

#include "NodeFieldValues.h"

#include <playercore/YpNodeClass.h>
#include <playercore/YpPointerAction.h>

namespace {
enum { kRelease = 0, kPress = 1, kMove = 2 };

// The pointer event is the sensor's: handled, and the pointer captured.
void capture(YpPointerAction* action) {
    action->setConsumed(1);
    action->setGrabFlag(1);
}
}  // namespace

const YpNodeClass& YpTouchSensor::nodeClass() {
    static const YpNodeClass c("YpTouchSensor", ypNodeClassGuid(0x59),
                               &YpPointingSensor::nodeClass(),
                               {
                                   {"hitNormal_changed", kYpSFVec3f, kYpKindEventOut, nullptr},
                                   {"hitPoint_changed", kYpSFVec3f, kYpKindEventOut, nullptr},
                                   {"hitTexCoord_changed", kYpSFVec2f, kYpKindEventOut, nullptr},
                                   {"isOver", kYpSFBool, kYpKindEventOut, nullptr},
                                   {"touchTime", kYpSFTime, kYpKindEventOut, "0"},
                               });
    return c;
}

YpNode* YpTouchSensor::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpTouchSensor>(block, type, scene);
}

YpNode* createYpTouchSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpTouchSensor::create(block, type, scene);
}

YpTouchSensor::YpTouchSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpPointingSensor(block, type, scene) {}

const YpGuid& YpTouchSensor::getTypeGuid() const { return nodeClass().getGuid(); }

int YpTouchSensor::isSensorActive() {
    return getEnabled() && (getIsActive() || boolField(this, kIsOverField)) ? 1 : 0;
}

bool YpTouchSensor::reportHit(YpPointerAction* action) {
    capture(action);
    // The pointer is captured even outside the window, but no hit is reported there and the caller
    // counts it as not over.
    if (!action->isInWindow()) return false;
    float point[3], normal[3], texCoord[2];
    action->getHit(point, normal, texCoord);
    const KqrMatrix& toWorld = action->getMatrix();
    KqrVec3f localPoint;
    toWorld.inverse().multVecMatrix(KqrVec3f(point), localPoint);
    // Normals go back by the transpose: a non-uniform scale keeps them
    // perpendicular to the surface.
    KqrVec3f localNormal;
    toWorld.transpose().multDirMatrix(KqrVec3f(normal), localNormal);
    // The transpose changes the length: with a scale of 2 along x, a normal along (1, 1, 0) comes
    // out along (2, 1, 0) and needs unit length again.
    localNormal.normalize();
    sendVec3(kHitPoint, localPoint);
    sendVec3(kHitNormal, localNormal);
    sendFloats(kHitTexCoord, texCoord, 2);
    return true;
}

void YpTouchSensor::processPointer(YpPointerAction* action) {
    const bool active = getIsActive();
    const bool wasOver = boolField(this, kIsOverField);
    if (!getEnabled()) {
        // Disabling during a press ends it without a touchTime, so it doesn't count as a click.
        if (active) sendActive(false);
        return;
    }
    const int kind = action->getKind();
    bool newActive = active;
    bool over = false;
    if (active && kind == kRelease) {
        newActive = false;
        capture(action);
        // A release away from the geometry ends the press but leaves over false, which holds back
        // touchTime below.
        over = action->isInWindow() && action->isOverSensor(1);
    } else if (!action->isOverSensor(1)) {
        over = false;
        // Dragging off the geometry keeps the press, so the event still belongs to this sensor.
        if (active) capture(action);
    } else if (kind == kPress) {
        newActive = true;
        over = reportHit(action);
    } else if (kind == kMove) {
        over = reportHit(action);
    } else {
        over = action->isInWindow();
    }
    if (newActive != active) {
        sendActive(newActive);
        // A click needs both the end of a press and a release over the sensor. It is sent after
        // isActive FALSE and before any isOver change.
        if (!newActive && over) sendTime(kTouchTime, action->getTime());
    }
    if (over != wasOver) sendBool(kIsOverField, over);
    isOver_ = over ? 1 : 0;
    if (over || newActive) action->setOverSensor(true);
}
