#pragma once
// Editable object of a TimeSensor, which is its own node.

#include <scenecore/JwIntangibleObject.h>

class ZvTimeSensor;

class JwTimeSensorObject : public JwIntangibleObject {
    SO_NODE_HEADER(JwTimeSensorObject);

public:
    static void initClass();
    JwTimeSensorObject();

    ZvTimeSensor* getTimeSensor() const;
    static int canCreate(ZvNode* node);

protected:
    ~JwTimeSensorObject() override;
};
