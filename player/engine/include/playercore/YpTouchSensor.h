#pragma once
// The VRML97 TouchSensor: whether the pointer is over its parent group's
// geometry, where it touches it (in the sensor's local coordinates) and when
// it is clicked (press and release over the geometry).

#include <playercore/YpPointingSensor.h>

class YpTouchSensor : public YpPointingSensor {
public:
    enum {
        kHitNormal = kNumPointingSensorFields,
        kHitPoint,
        kHitTexCoord,
        kIsOverField,
        kTouchTime
    };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpTouchSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    // Enabled and (active or over).
    int isSensorActive() override;
    void processPointer(YpPointerAction* action) override;

private:
    // Sends the hit values; false when the pointer is outside the window.
    bool reportHit(YpPointerAction* action);
};

extern "C" YpNode* createYpTouchSensor(YpNodeFields* block, YpNodeType* type,
                                       YpExecutionContext* scene);
