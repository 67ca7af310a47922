#pragma once
// Sensor that watches a field, a node or a path and schedules itself when a
// change reaches it. At priority 0 it also tells which node, field and
// (on request) path the change came through.

#include <scenecore/SoDelayQueueSensor.h>

class SoField;
class SoNode;
class SoNotList;
class SoPath;

class SoDataSensor : public SoDelayQueueSensor {
public:
    SoDataSensor() = default;
    SoDataSensor(SoSensorCB* function, void* data) : SoDelayQueueSensor(function, data) {}
    ~SoDataSensor() override;

    // Called when the watched object is about to die.
    void setDeleteCallback(SoSensorCB* function, void* data = nullptr) {
        deleteFunc_ = function;
        deleteData_ = data;
    }

    // What the last change came through; null unless the priority is 0.
    SoNode* getTriggerNode() const { return getPriority() == 0 ? triggerNode_ : nullptr; }
    SoField* getTriggerField() const { return getPriority() == 0 ? triggerField_ : nullptr; }
    SoPath* getTriggerPath() const { return getPriority() == 0 ? triggerPath_ : nullptr; }
    // Build the trigger path on each change.
    void setTriggerPathFlag(bool flag) { triggerPathFlag_ = flag; }
    bool getTriggerPathFlag() const { return triggerPathFlag_; }

    void unschedule() override;
    void trigger() override;

    // A change reached the watched object.
    virtual void notify(SoNotList* list);
    // The watched object is dying.
    virtual void dyingReference() = 0;

protected:
    void invokeDeleteCallback();

private:
    void clearTrigger();

    SoSensorCB* deleteFunc_ = nullptr;
    void* deleteData_ = nullptr;
    SoNode* triggerNode_ = nullptr;
    SoField* triggerField_ = nullptr;
    SoPath* triggerPath_ = nullptr;
    bool triggerPathFlag_ = false;
};
