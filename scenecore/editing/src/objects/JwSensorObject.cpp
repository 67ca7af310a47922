#include <scenecore/JwSensorObject.h>
#include <scenecore/ZvSensor.h>

SO_NODE_SOURCE(JwSensorObject, JwIntangibleObject);

void JwSensorObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwSensorObject, JwIntangibleObject, "SensorObject");
    registerCreationMethod(classTypeId, &JwSensorObject::canCreate);
}

JwSensorObject::JwSensorObject() { SO_NODE_CONSTRUCTOR(JwSensorObject); }

JwSensorObject::~JwSensorObject() = default;

int JwSensorObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvSensor::getClassTypeId());
}

ZvSensor* JwSensorObject::getSensor() const { return static_cast<ZvSensor*>(getNode()); }
