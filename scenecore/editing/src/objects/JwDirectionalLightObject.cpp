/*
 * An editing object for a directional light, shown as an icon. The light has a direction but no
 * place, so the object keeps a location field of its own for the icon. Sensors on location and on
 * the light's direction call updateTransform, which copies both to the icon's transform.
 * Transforming and dragging detach these sensors while the fields change and attach them again
 * afterwards.
 */
#include <scenecore/JwDirectionalLightObject.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoTransform.h>
#include <scenecore/ZvDirectionalLight.h>

SO_NODE_SOURCE(JwDirectionalLightObject, JwLightObject);

namespace {
const SbVec3f kDirectionalRestDirection(0, 0, -1);
}

void JwDirectionalLightObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwDirectionalLightObject, JwLightObject, "DirectionalLightObject");
    registerCreationMethod(classTypeId, &JwDirectionalLightObject::canCreate);
}

int JwDirectionalLightObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvDirectionalLight::getClassTypeId());
}

JwDirectionalLightObject::JwDirectionalLightObject() {
    SO_NODE_CONSTRUCTOR(JwDirectionalLightObject);
    // Owned by the object, but neither written nor found by name.
    location.setContainer(this);
    location.setValue(SbVec3f(0, 0, 0));
    installIconGraph("JwDirLight", 40, 50);
}

JwDirectionalLightObject::~JwDirectionalLightObject() { deleteFieldSensors(sensors, 2); }

ZvDirectionalLight* JwDirectionalLightObject::getDirectionalLight() const {
    ZvNode* node = getNode();
    return canCreate(node) ? static_cast<ZvDirectionalLight*>(node) : nullptr;
}

void JwDirectionalLightObject::setNode(ZvNode* node) {
    // Done before the node changes, so that no sensor stays on the old light's direction. With a
    // null node the method ends with the sensors still detached.
    detachLightFieldSensors();
    JwLightObject::setNode(node);
    if (node == nullptr) return;
    attachLightFieldSensors();
    // The icon goes to the rest direction first, and updateTransform then turns it to the light's
    // direction. Both steps share rememberedDirection, so their order matters.
    turnIconToDirection(rememberedDirection, kDirectionalRestDirection);
    updateTransform();
}

void JwDirectionalLightObject::attachLightFieldSensors() {
    ZvDirectionalLight* light = getDirectionalLight();
    if (light == nullptr) return;
    attachFieldSensor(sensors[0], &location, &updateTransformCB);
    attachFieldSensor(sensors[1], &light->direction, &updateTransformCB);
}

void JwDirectionalLightObject::detachLightFieldSensors() { detachFieldSensors(sensors, 2); }

void JwDirectionalLightObject::updateTransformCB(void* data, SoSensor*) {
    static_cast<JwDirectionalLightObject*>(data)->updateTransform();
}

void JwDirectionalLightObject::updateTransform() {
    ZvDirectionalLight* light = getDirectionalLight();
    if (light == nullptr || iconTransform == nullptr) return;
    iconTransform->translation.setValue(location.getValue());
    turnIconToDirection(rememberedDirection, light->direction.getValue());
}

void JwDirectionalLightObject::setLocation(const SbVec3f& point) {
    location.setValue(point);
    // Records that the location was chosen and is not just the initial origin; the bounding box
    // depends on this flag.
    locationSet = TRUE;
    updateTransform();
}

void JwDirectionalLightObject::applyTransformation(const SbMatrix& matrix) {
    ZvDirectionalLight* light = getDirectionalLight();
    if (light == nullptr) return;
    // With the sensors on, a callback could run between the two writes and pair the new location
    // with the old direction. The icon is updated once, at the end.
    detachLightFieldSensors();
    SbVec3f moved, direction;
    matrix.multVecMatrix(location.getValue(), moved);
    // A direction takes no translation: a move by (5, 0, 0) brings location (0, 0, 0) to (5, 0, 0)
    // but leaves direction (0, 0, -1) as it is. A scale by 2 gives (0, 0, -2), which normalize
    // brings back to unit length.
    matrix.multDirMatrix(light->direction.getValue(), direction);
    direction.normalize();
    location.setValue(moved);
    locationSet = TRUE;
    light->direction.setValue(direction);
    attachLightFieldSensors();
    updateTransform();
}

void JwDirectionalLightObject::saveUndoItemsForTransform() {
    ZvDirectionalLight* light = getDirectionalLight();
    if (light == nullptr) return;
    saveIconAndFieldUndo(&light->direction, &location);
}

void JwDirectionalLightObject::respondToMotionStart(JwMotionGesture*, const SbMatrix&,
                                                    const SbMatrix&) {
    if (iconTransform == nullptr) return;
    // Each middle step of the drag is handed these start values, so they must stay unchanged until
    // the next gesture starts.
    startTranslation = iconTransform->translation.getValue();
    startRotation = iconTransform->rotation.getValue();
}

void JwDirectionalLightObject::respondToMotionMiddle(JwMotionGesture* gesture,
                                                     const SbMatrix& gestureToObject,
                                                     const SbMatrix& objectToGesture) {
    ZvDirectionalLight* light = getDirectionalLight();
    if (gesture == nullptr || light == nullptr || iconTransform == nullptr) return;
    // A gesture that moves the centre leaves the light and its icon alone.
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER) return;
    // Both sets of sensors are off while the drag step works on the icon and the fields, so that
    // its changes do not call back into this object. The dragger therefore has to be synced by
    // hand at the end.
    detachDraggerSyncSensors();
    detachLightFieldSensors();
    dragDirectedIcon(gestureMatrix(gesture, gestureToObject, objectToGesture), startTranslation,
                     startRotation, kDirectionalRestDirection, location, light->direction,
                     rememberedDirection);
    locationSet = TRUE;
    attachDraggerSyncSensors();
    attachLightFieldSensors();
    syncDraggerToFields(getDragger());
}

void JwDirectionalLightObject::getBoundingBoxChildren(SoGetBoundingBoxAction* action) {
    // Until a location is set the icon adds nothing to the box, so a light without a chosen place
    // does not stretch it towards the origin.
    if (locationSet) JwLightObject::getBoundingBoxChildren(action);
}

void JwDirectionalLightObject::updateSnapSource() { snapToIconCentre(TRUE); }

void JwDirectionalLightObject::copyObjectContents(const JwObject* source) {
    // The cast gives null for a null source or one of another class, and nothing is copied then.
    // An unset location is skipped too, which keeps this object's own flag as it was.
    const auto* from = dynamic_cast<const JwDirectionalLightObject*>(source);
    if (from != nullptr && from->isLocationSet()) setLocation(from->location.getValue());
}
