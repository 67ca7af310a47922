#include <scenecore/JwTimeSensorObject.h>
#include <scenecore/ZvTimeSensor.h>

SO_NODE_SOURCE(JwTimeSensorObject, JwIntangibleObject);

void JwTimeSensorObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwTimeSensorObject, JwIntangibleObject, "TimeSensorObject");
    registerCreationMethod(classTypeId, &JwTimeSensorObject::canCreate);
}

JwTimeSensorObject::JwTimeSensorObject() { SO_NODE_CONSTRUCTOR(JwTimeSensorObject); }

JwTimeSensorObject::~JwTimeSensorObject() = default;

int JwTimeSensorObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvTimeSensor::getClassTypeId());
}

ZvTimeSensor* JwTimeSensorObject::getTimeSensor() const {
    return static_cast<ZvTimeSensor*>(getNode());
}
