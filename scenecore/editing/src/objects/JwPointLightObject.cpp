#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwPointLightObject.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoTransform.h>
#include <scenecore/ZvPointLight.h>

SO_NODE_SOURCE(JwPointLightObject, JwLightObject);

void JwPointLightObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwPointLightObject, JwLightObject, "PointLightObject");
    registerCreationMethod(classTypeId, &JwPointLightObject::canCreate);
}

int JwPointLightObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvPointLight::getClassTypeId());
}

JwPointLightObject::JwPointLightObject() {
    SO_NODE_CONSTRUCTOR(JwPointLightObject);
    installIconGraph("JwPointLight", 20, 30);
}

JwPointLightObject::~JwPointLightObject() { deleteFieldSensors(&locationSensor, 1); }

ZvPointLight* JwPointLightObject::getPointLight() const {
    ZvNode* node = getNode();
    return canCreate(node) ? static_cast<ZvPointLight*>(node) : nullptr;
}

void JwPointLightObject::setNode(ZvNode* node) {
    detachLightFieldSensors();
    JwLightObject::setNode(node);
    if (node == nullptr) return;
    attachLightFieldSensors();
    updateTransform();
}

void JwPointLightObject::attachLightFieldSensors() {
    if (ZvPointLight* light = getPointLight())
        attachFieldSensor(locationSensor, &light->location, &updateTransformCB);
}

void JwPointLightObject::detachLightFieldSensors() { detachFieldSensors(&locationSensor, 1); }

void JwPointLightObject::updateTransformCB(void* data, SoSensor*) {
    static_cast<JwPointLightObject*>(data)->updateTransform();
}

void JwPointLightObject::updateTransform() {
    ZvPointLight* light = getPointLight();
    if (light == nullptr || iconTransform == nullptr) return;
    iconTransform->translation.setValue(light->location.getValue());
}

void JwPointLightObject::applyTransformation(const SbMatrix& matrix) {
    ZvPointLight* light = getPointLight();
    if (light == nullptr) return;
    detachLightFieldSensors();
    SbVec3f moved;
    matrix.multVecMatrix(light->location.getValue(), moved);
    light->location.setValue(moved);
    attachLightFieldSensors();
    updateTransform();
}

void JwPointLightObject::saveUndoItemsForTransform() {
    ZvPointLight* light = getPointLight();
    saveIconAndFieldUndo(light != nullptr ? &light->location : nullptr, nullptr);
}

void JwPointLightObject::respondToMotionStart(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {
    if (ZvPointLight* light = getPointLight()) startLocation = light->location.getValue();
}

void JwPointLightObject::respondToMotionMiddle(JwMotionGesture* gesture,
                                               const SbMatrix& gestureToObject,
                                               const SbMatrix& objectToGesture) {
    ZvPointLight* light = getPointLight();
    if (gesture == nullptr || light == nullptr) return;
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER) return;
    detachDraggerSyncSensors();
    detachLightFieldSensors();
    SbVec3f moved;
    gestureMatrix(gesture, gestureToObject, objectToGesture).multVecMatrix(startLocation, moved);
    light->location.setValue(moved);
    updateTransform();
    attachDraggerSyncSensors();
    attachLightFieldSensors();
    syncDraggerToFields(getDragger());
}

void JwPointLightObject::updateSnapSource() { snapToIconCentre(FALSE); }
