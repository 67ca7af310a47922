#pragma once
// KeyboardInputSensor: virtual-key codes with their pressed state, and the
// modifier keys as [Alt, Control, Shift] (1 while down).

#include <playercore/YpInputSensor.h>

class YpKeyboardInputSensor : public YpInputSensor {
public:
    enum { kKey = kNumInputSensorFields, kPressed, kModifiers };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpKeyboardInputSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    const YpGuid& getTypeGuid() const override;

    // `key` then `pressed`.
    void sendKey(int32_t key, bool pressed);
    void sendModifiers(const int32_t* values, int count);
};

extern "C" YpNode* createYpKeyboardInputSensor(YpNodeFields* block, YpNodeType* type,
                                               YpExecutionContext* scene);
