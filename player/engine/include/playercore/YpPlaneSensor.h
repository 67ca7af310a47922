#pragma once
// The VRML97 PlaneSensor: a drag over its sibling geometry becomes a
// translation in the local XY plane through the press point, clamped per
// axis between minPosition and maxPosition.

#include <playercore/YpPointingSensor.h>

class YpPlaneSensor : public YpPointingSensor {
public:
    enum {
        kAutoOffset = kNumPointingSensorFields,
        kMaxPosition,
        kMinPosition,
        kOffset,
        kTrackPointChanged,
        kTranslationChanged
    };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpPlaneSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    const YpGuid& getTypeGuid() const override;

protected:
    void onPress(YpPointerAction* action) override;
    void onDrag(YpPointerAction* action, bool first) override;
    void onRelease(YpPointerAction* action) override;

private:
    KqrVec3f planeNormal_{0, 0, 1};
    float planeDistance_ = 0;
    KqrVec3f origin_;
};

extern "C" YpNode* createYpPlaneSensor(YpNodeFields* block, YpNodeType* type,
                                       YpExecutionContext* scene);
