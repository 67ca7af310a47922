#pragma once
// Base of the pointing-device sensors (TouchSensor, PlaneSensor,
// SphereSensor, CylinderSensor): owns `enabled` and `isActive`, decides on
// each pointer event whether the pointer is over the sensor's geometry,
// activates and releases the sensor and hands press, drag and release to the
// class. The drag sensors share its local pointer ray and plane geometry.

#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>

#include <playerbase/YpTime.h>
#include <portmath/KqrMatrix.h>
#include <portmath/KqrVec3f.h>

class YpNodeClass;

class YpPointingSensor : public YpNode {
public:
    enum { kEnabled, kIsActive, kNumPointingSensorFields };

    static const YpNodeClass& nodeClass();

    YpPointingSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    // `enabled` set FALSE while active sends `isActive` FALSE first.
    int eventInChanged(int fieldIndex) override;
    // 0 when disabled, else active or over.
    int isSensorActive() override;
    int isSensorEnabled() override;
    void processPointer(YpPointerAction* action) override;
    // A sensor that stops being live while active sends `isActive` FALSE
    // after the cascade.
    void setLive(int flag) override;
    int isLive() override { return liveCount_ != 0; }

    bool getEnabled() const;
    bool getIsActive() const;
    // The last pointer event found the pointer over the sensor's geometry.
    bool getIsOver() const { return isOver_; }

    // The point where the line through start and end meets the plane
    // normal · p = distance; a line parallel to it runs along the normal.
    static KqrVec3f intersectPlane(const KqrVec3f& start, const KqrVec3f& end,
                                   const KqrVec3f& normal, float distance);

protected:
    // What the classes do; the base does nothing.
    virtual void onPress(YpPointerAction* action) {}
    virtual void onDrag(YpPointerAction* action, bool first) {}
    virtual void onRelease(YpPointerAction* action) {}

    // Sets a class field (position k) and sends it.
    void sendBool(int k, bool value);
    void sendFloat(int k, float value);
    void sendFloats(int k, const float* values, int count);
    void sendVec3(int k, const KqrVec3f& v);
    void sendTime(int k, const YpTime& time);
    void sendActive(bool on) { sendBool(kIsActive, on); }

    // The hit under the pointer in the sensor's local coordinates.
    KqrVec3f localHitPoint(YpPointerAction* action);
    // The camera's eye in the sensor's local coordinates.
    KqrVec3f localEye(YpPointerAction* action);
    // Keeps the inverse of (local to world × the camera's view-projection)
    // and the camera's far distance for the rest of the drag.
    void cacheViewInverse(YpPointerAction* action);
    // The pointer ray in local coordinates through the cached inverse: it
    // starts the far distance before the far point and runs toward it.
    void getLocalPointerRay(YpPointerAction* action, KqrVec3f& start, KqrVec3f& end) const;

    int isOver_ = 0;

private:
    YpResult deactivate();

    KqrMatrix localFromClip_;
    float farDistance_ = 0;
    int liveCount_ = 0;
    YpPostCascadeMember<YpPointingSensor> postCascade_{this, &YpPointingSensor::deactivate};
};
