#pragma once
// The VRML97 SphereSensor: a drag over its sibling geometry turns about the
// sensor's origin, following a sphere through the press point and, beyond
// its silhouette, a plane facing the viewer that joins it without a jump.

#include <playercore/YpPointingSensor.h>

#include <portmath/KqrRotation.h>

class YpSphereSensor : public YpPointingSensor {
public:
    enum { kAutoOffset = kNumPointingSensorFields, kOffset, kRotationChanged, kTrackPointChanged };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpSphereSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    const YpGuid& getTypeGuid() const override;

protected:
    void onPress(YpPointerAction* action) override;
    void onDrag(YpPointerAction* action, bool first) override;
    void onRelease(YpPointerAction* action) override;

private:
    KqrVec3f project(YpPointerAction* action) const;
    bool onSphere(const KqrVec3f& v) const;
    // The nearest point at a non-negative distance where the ray from start
    // toward end meets the sphere.
    bool hitSphere(const KqrVec3f& start, const KqrVec3f& end, KqrVec3f& hit) const;
    KqrRotation rotationBetween(const KqrVec3f& a, const KqrVec3f& b) const;
    KqrRotation rotationByRule(const KqrVec3f& a, const KqrVec3f& b, bool sphere) const;

    float planeDistance_ = 0;
    float radius_ = 1.0f;
    float sheetRadius_ = 0.9f;
    KqrVec3f lastPoint_;
    KqrVec3f viewDirection_{0, 0, 1};
    KqrVec3f planeCenter_;
    KqrRotation accumulated_{0, 0, 0.1f, 0};
};

extern "C" YpNode* createYpSphereSensor(YpNodeFields* block, YpNodeType* type,
                                        YpExecutionContext* scene);
