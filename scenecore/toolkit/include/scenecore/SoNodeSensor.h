#pragma once
// Data sensor on a node: any change at or below the node schedules it.

#include <scenecore/SoDataSensor.h>

class SoNodeSensor : public SoDataSensor {
public:
    SoNodeSensor() = default;
    SoNodeSensor(SoSensorCB* function, void* data) : SoDataSensor(function, data) {}
    ~SoNodeSensor() override;

    void attach(SoNode* node);
    void detach();
    SoNode* getAttachedNode() const { return node_; }

    void dyingReference() override;

private:
    SoNode* node_ = nullptr;
};
