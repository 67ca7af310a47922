#pragma once
// SixDInputSensor: declared with its outputs, which no device feeds; they
// change only when set from outside through the field-access interface.

#include <playercore/YpInputSensor.h>

class Yp6DInputSensor : public YpInputSensor {
public:
    enum { kPosition = kNumInputSensorFields, kOrientation, kButtons, kWhichButton, kButton1 };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    Yp6DInputSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    const YpGuid& getTypeGuid() const override;
};

extern "C" YpNode* createYp6DInputSensor(YpNodeFields* block, YpNodeType* type,
                                         YpExecutionContext* scene);
