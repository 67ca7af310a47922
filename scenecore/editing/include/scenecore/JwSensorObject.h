#pragma once
// Editable object of any sensor node that no more special object takes;
// the sensor is its own node.

#include <scenecore/JwIntangibleObject.h>

class ZvSensor;

class JwSensorObject : public JwIntangibleObject {
    SO_NODE_HEADER(JwSensorObject);

public:
    static void initClass();
    JwSensorObject();

    ZvSensor* getSensor() const;
    static int canCreate(ZvNode* node);

protected:
    ~JwSensorObject() override;
};
