#pragma once
// The VRML97 CylinderSensor: a drag over its sibling geometry turns about
// the local Y axis, on a cylinder through the press point or, seen from
// nearly above or below (within diskAngle of the axis), on a disk.

#include <playercore/YpPointingSensor.h>

class YpCylinderSensor : public YpPointingSensor {
public:
    enum {
        kAutoOffset = kNumPointingSensorFields,
        kDiskAngle,
        kMaxAngle,
        kMinAngle,
        kOffset,
        kRotationChanged,
        kTrackPointChanged
    };
    enum Mode { kCylinder = 0, kDiskAbove = 1, kDiskBelow = 2 };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpCylinderSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    const YpGuid& getTypeGuid() const override;

    Mode getMode() const { return mode_; }

protected:
    void onPress(YpPointerAction* action) override;
    void onDrag(YpPointerAction* action, bool first) override;
    void onRelease(YpPointerAction* action) override;

private:
    bool cylinderHit(const KqrVec3f& nearPoint, const KqrVec3f& farPoint, KqrVec3f& hit) const;
    bool inFront(const KqrVec3f& v) const;
    KqrVec3f lineFoot(const KqrVec3f& v) const { return normal_ * normal_.dot(v); }
    // The turn about Y from p to q as a signed angle (positive about +Y).
    float rotationBetween(const KqrVec3f& p, bool pIn, const KqrVec3f& q, bool qIn) const;

    Mode mode_ = kCylinder;
    float planeDistance_ = 0;
    float radius_ = 0;
    float edge_ = 0;
    KqrVec3f previous_;
    KqrVec3f normal_{0, 1, 0};
    KqrVec3f center_;
    float angle_ = 0;
};

extern "C" YpNode* createYpCylinderSensor(YpNodeFields* block, YpNodeType* type,
                                          YpExecutionContext* scene);
