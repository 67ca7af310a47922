#pragma once
// Data sensor on a path: changes to the path itself, and changes in the graph
// that affect the node the path leads to, schedule it.

#include <scenecore/SoDataSensor.h>

class SoPathSensor : public SoDataSensor {
public:
    SoPathSensor() = default;
    SoPathSensor(SoSensorCB* function, void* data) : SoDataSensor(function, data) {}
    ~SoPathSensor() override;

    void attach(SoPath* path);
    void detach();
    SoPath* getAttachedPath() const { return path_; }

    void notify(SoNotList* list) override;
    void dyingReference() override;

private:
    SoPath* path_ = nullptr;
    // The path's head as it was when last audited.
    SoNode* head_ = nullptr;
};
