#pragma once
// Data sensor on one field: a change of the field schedules it. Its callback
// reads the field's current value (a stale field is evaluated first).

#include <scenecore/SoDataSensor.h>

class SoFieldSensor : public SoDataSensor {
public:
    SoFieldSensor() = default;
    SoFieldSensor(SoSensorCB* function, void* data) : SoDataSensor(function, data) {}
    ~SoFieldSensor() override;

    void attach(SoField* field);
    void detach();
    SoField* getAttachedField() const { return field_; }

    void trigger() override;
    // Passes on only changes whose last field is the attached one.
    void notify(SoNotList* list) override;
    void dyingReference() override;

private:
    SoField* field_ = nullptr;
};
