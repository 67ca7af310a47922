#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwSpotLightObject.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoTransform.h>
#include <scenecore/ZvSpotLight.h>

SO_NODE_SOURCE(JwSpotLightObject, JwLightObject);

namespace {
const SbVec3f kSpotRestDirection(0, 0, -1);
}

void JwSpotLightObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwSpotLightObject, JwLightObject, "SpotLightObject");
    registerCreationMethod(classTypeId, &JwSpotLightObject::canCreate);
}

int JwSpotLightObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvSpotLight::getClassTypeId());
}

JwSpotLightObject::JwSpotLightObject() {
    SO_NODE_CONSTRUCTOR(JwSpotLightObject);
    installIconGraph("JwSpotLight", 40, 50);
}

JwSpotLightObject::~JwSpotLightObject() { deleteFieldSensors(sensors, 2); }

ZvSpotLight* JwSpotLightObject::getSpotLight() const {
    ZvNode* node = getNode();
    return canCreate(node) ? static_cast<ZvSpotLight*>(node) : nullptr;
}

// Another node starts from the rest direction: the icon is turned back
// to it first, so it shows the new node's direction.
void JwSpotLightObject::setNode(ZvNode* node) {
    detachLightFieldSensors();
    JwLightObject::setNode(node);
    if (node == nullptr) return;
    attachLightFieldSensors();
    turnIconToDirection(rememberedDirection, kSpotRestDirection);
    updateTransform();
}

void JwSpotLightObject::attachLightFieldSensors() {
    ZvSpotLight* light = getSpotLight();
    if (light == nullptr) return;
    attachFieldSensor(sensors[0], &light->location, &updateTransformCB);
    attachFieldSensor(sensors[1], &light->direction, &updateTransformCB);
}

void JwSpotLightObject::detachLightFieldSensors() { detachFieldSensors(sensors, 2); }

void JwSpotLightObject::updateTransformCB(void* data, SoSensor*) {
    static_cast<JwSpotLightObject*>(data)->updateTransform();
}

void JwSpotLightObject::updateTransform() {
    ZvSpotLight* light = getSpotLight();
    if (light == nullptr || iconTransform == nullptr) return;
    iconTransform->translation.setValue(light->location.getValue());
    turnIconToDirection(rememberedDirection, light->direction.getValue());
}

void JwSpotLightObject::applyTransformation(const SbMatrix& matrix) {
    ZvSpotLight* light = getSpotLight();
    if (light == nullptr) return;
    detachLightFieldSensors();
    SbVec3f location, direction;
    matrix.multVecMatrix(light->location.getValue(), location);
    matrix.multDirMatrix(light->direction.getValue(), direction);
    direction.normalize();
    light->location.setValue(location);
    light->direction.setValue(direction);
    attachLightFieldSensors();
    updateTransform();
}

void JwSpotLightObject::saveUndoItemsForTransform() {
    ZvSpotLight* light = getSpotLight();
    if (light == nullptr) return;
    saveIconAndFieldUndo(&light->location, &light->direction);
}

void JwSpotLightObject::respondToMotionStart(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {
    if (iconTransform == nullptr) return;
    startTranslation = iconTransform->translation.getValue();
    startRotation = iconTransform->rotation.getValue();
}

void JwSpotLightObject::respondToMotionMiddle(JwMotionGesture* gesture,
                                              const SbMatrix& gestureToObject,
                                              const SbMatrix& objectToGesture) {
    ZvSpotLight* light = getSpotLight();
    if (gesture == nullptr || light == nullptr || iconTransform == nullptr) return;
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER) return;
    detachDraggerSyncSensors();
    detachLightFieldSensors();
    dragDirectedIcon(gestureMatrix(gesture, gestureToObject, objectToGesture), startTranslation,
                     startRotation, kSpotRestDirection, light->location, light->direction,
                     rememberedDirection);
    attachDraggerSyncSensors();
    attachLightFieldSensors();
    syncDraggerToFields(getDragger());
}

void JwSpotLightObject::updateSnapSource() { snapToIconCentre(FALSE); }
