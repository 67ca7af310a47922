#pragma once
// The VRML97 ProximitySensor. The collision action's proximity tracking
// decides when the avatar enters and leaves the sensor's box; the sensor
// gives it the box's crossing test and its matrix, registers itself when
// the avatar's path touches the box, and sends its outputs in a fixed
// order. A sensor that stops being live while active sends its exit after
// the cascade.

#include <playercore/YpCollisionAction.h>
#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>

#include <portmath/KqrMatrix.h>

class YpNodeClass;

class YpProximitySensor : public YpNode, public YpProximityTarget {
public:
    enum {
        kCenter,
        kSize,
        kEnabled,
        kIsActive,
        kPositionChanged,
        kOrientationChanged,
        kEnterTime,
        kExitTime,
    };
    // Content flag of a proximity sensor.
    static constexpr uint32_t kContentFlag = 32;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpProximitySensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    uint32_t getContentFlags() override { return kContentFlag; }
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void computeBoundingBox2(YpBox3f& box) override;
    void collide(YpCollisionAction* action) override;
    void setLive(int flag) override;
    int isLive() override { return liveCount_ > 0; }

    // What the proximity tracking calls.
    YpNode* getSensorNode() override { return this; }
    bool isTrackable() override;
    // Slab test against center ± size / 2; an axis along which the segment
    // does not move gives no parameter.
    bool intersectSegment(const KqrVec3f& a, const KqrVec3f& b, float& tEnter,
                          float& tExit) override;
    const KqrMatrix& getInverseMatrix() override;
    void sendEnter(const YpTime& t) override;
    void sendExit(const YpTime& t) override;
    void sendPositionOrientation(const KqrVec3f& position, const KqrRotation& orientation,
                                 float minDistance) override;

private:
    YpResult exitAfterCascade();
    void sendBool(int k, bool value);
    void sendTime(int k, const YpTime& t);

    bool forceReport_ = true;
    int liveCount_ = 0;
    KqrMatrix matrix_;
    bool matrixIsInverse_ = true;
    YpPostCascadeMember<YpProximitySensor> exitCall_{this, &YpProximitySensor::exitAfterCascade};
};

extern "C" YpNode* createYpProximitySensor(YpNodeFields* block, YpNodeType* type,
                                           YpExecutionContext* scene);
