#pragma once
// Base of the sensors that turn raw device input into events (2D pointer,
// keyboard, six-degree device). Routes let a node of this family send
// several events through one route at one time stamp. Only the private
// sensors of the input device manager receive device input; `isActive`
// gates that delivery.

#include <playercore/YpNode.h>

class YpNodeClass;

class YpInputSensor : public YpNode {
public:
    enum { kTag, kIsActive, kEvent, kNumInputSensorFields };

    static const YpNodeClass& nodeClass();

    YpInputSensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    // Input sensors draw nothing: an event into them asks for no redraw.
    int eventInChanged(int) override { return 1; }

    bool getIsActive() const;
    // Sets `isActive` and sends it.
    void setActive(bool on);

protected:
    // Sets an eventOut of the class (position k) and sends it.
    void sendBool(int k, bool value);
    void sendInt(int k, int32_t value);
    void sendFloats(int k, const float* values, int count);
    void sendInts(int k, const int32_t* values, int count);
};
