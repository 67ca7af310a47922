#pragma once
// TwoDInputSensor: the pointer position in window pixels (y downwards), the
// [left, middle, right] button states (0 never pressed, 1 down, 2 released)
// and the window extent.

#include <playercore/YpInputSensor.h>

class Yp2DInputSensor : public YpInputSensor {
public:
    enum { kPosition = kNumInputSensorFields, kButtons, kExtent };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    Yp2DInputSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    const YpGuid& getTypeGuid() const override;

    void sendPosition(float x, float y);
    void sendButtons(const int32_t* values, int count);
    void sendExtent(float width, float height);
};

extern "C" YpNode* createYp2DInputSensor(YpNodeFields* block, YpNodeType* type,
                                         YpExecutionContext* scene);
