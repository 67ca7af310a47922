/*
 * Editing objects for sensor nodes that have a box, shown by an icon whose transform follows the
 * sensor's center and size. Two field sensors watch these fields and lead to updateTransform,
 * which refits the icon. Transformations and drag gestures go the other way: placeBox writes the
 * fields while the field sensors are detached, and the icon is then refitted by a direct call. The
 * proximity and visibility kinds add their node type, their icon and the switches that hide or
 * show it.
 */
#include <scenecore/JwBBoxSensorObject.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoTransform.h>
#include <scenecore/ZvBBoxSensor.h>
#include <scenecore/ZvProximitySensor.h>
#include <scenecore/ZvVisibilitySensor.h>

SO_NODE_ABSTRACT_SOURCE(JwBBoxSensorObject, JwIconicObject);
SO_NODE_SOURCE(JwProximitySensorObject, JwBBoxSensorObject);
SO_NODE_SOURCE(JwVisibilitySensorObject, JwBBoxSensorObject);

void JwBBoxSensorObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_ABSTRACT_CLASS(JwBBoxSensorObject, JwIconicObject, "BBoxSensorObject");
}

JwBBoxSensorObject::JwBBoxSensorObject() { SO_NODE_CONSTRUCTOR(JwBBoxSensorObject); }

JwBBoxSensorObject::~JwBBoxSensorObject() { deleteFieldSensors(sensors, 2); }

// Null stands for a missing node as well as for one of another type.
ZvBBoxSensor* JwBBoxSensorObject::getBBoxSensor() const {
    ZvNode* node = getNode();
    return node != nullptr && node->isOfType(ZvBBoxSensor::getClassTypeId())
               ? static_cast<ZvBBoxSensor*>(node)
               : nullptr;
}

void JwBBoxSensorObject::setNode(ZvNode* node) {
    // The field sensors watch fields of the old node, so they must come off before that node is
    // let go. They go on again only when there is a new node.
    detachSensorFieldSensors();
    JwIconicObject::setNode(node);
    if (node == nullptr) return;
    attachSensorFieldSensors();
    // The icon still has its former placement, so it is fitted now instead of at the next field
    // change.
    updateTransform();
}

void JwBBoxSensorObject::attachSensorFieldSensors() {
    ZvBBoxSensor* sensor = getBBoxSensor();
    if (sensor == nullptr) return;
    attachFieldSensor(sensors[0], &sensor->center, &updateTransformCB);
    attachFieldSensor(sensors[1], &sensor->size, &updateTransformCB);
}

void JwBBoxSensorObject::detachSensorFieldSensors() { detachFieldSensors(sensors, 2); }

void JwBBoxSensorObject::updateTransformCB(void* data, SoSensor*) {
    static_cast<JwBBoxSensorObject*>(data)->updateTransform();
}

// The unit icon box becomes exactly the sensor's box.
void JwBBoxSensorObject::updateTransform() {
    ZvBBoxSensor* sensor = getBBoxSensor();
    if (sensor == nullptr || iconTransform == nullptr) return;
    // Half the size, because the unit icon box reaches from -1 to 1: a size of 4 needs a scale of
    // 2.
    iconTransform->scaleFactor.setValue(sensor->size.getValue() * 0.5f);
    iconTransform->translation.setValue(sensor->center.getValue());
}

// Carries a box through a matrix by writing the box as a transform, multiplying, and factoring the
// product again. Size (4, 2, 0) under a uniform scale of 3 is carried as (4, 2, 1), halved to (2,
// 1, 0.5), scaled to (6, 3, 1.5) and doubled to (12, 6, 3), after which z goes back to 0. The
// sensor is used without a test, so callers must have made sure that it exists.
void JwBBoxSensorObject::placeBox(const SbVec3f& center, const SbVec3f& size,
                                  const SbMatrix& matrix) {
    ZvBBoxSensor* sensor = getBBoxSensor();
    // A flat side stays flat: its 0 is carried as 1 and put back.
    SbVec3f scale = size;
    int flat[3];
    for (int i = 0; i < 3; ++i) {
        // A zero scale would make the matrix singular, and it could not be factored dependably
        // afterwards.
        flat[i] = scale[i] == 0.0f;
        if (flat[i]) scale[i] = 1.0f;
    }
    SbMatrix box;
    box.setTransform(center, SbRotation::identity(), scale * 0.5f, SbRotation::identity(),
                     SbVec3f(0, 0, 0));
    // Multiplying on the right applies the matrix after the box's own placement.
    box.multRight(matrix);
    SbVec3f t, s;
    SbRotation r, so;
    // Only the translation and the scale are used; any rotation in the result is dropped, as just
    // center and size are written.
    box.getTransform(t, r, s, so);
    SbVec3f newSize = s * 2.0f;
    for (int i = 0; i < 3; ++i)
        if (flat[i]) newSize[i] = 0.0f;
    sensor->center.setValue(t);
    sensor->size.setValue(newSize);
}

void JwBBoxSensorObject::applyTransformation(const SbMatrix& matrix) {
    ZvBBoxSensor* sensor = getBBoxSensor();
    if (sensor == nullptr) return;
    // With the field sensors off, the two writes in placeBox do not call back into
    // updateTransform. The icon is refitted once, after both fields have their new values.
    detachSensorFieldSensors();
    placeBox(sensor->center.getValue(), sensor->size.getValue(), matrix);
    attachSensorFieldSensors();
    updateTransform();
}

void JwBBoxSensorObject::saveUndoItemsForTransform() {
    ZvBBoxSensor* sensor = getBBoxSensor();
    if (sensor == nullptr) return;
    saveIconAndFieldUndo(&sensor->center, &sensor->size);
}

// Keeps the box as it is when the gesture begins; respondToMotionMiddle computes each step from
// this copy.
void JwBBoxSensorObject::respondToMotionStart(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {
    ZvBBoxSensor* sensor = getBBoxSensor();
    if (sensor == nullptr) return;
    startCenter = sensor->center.getValue();
    startSize = sensor->size.getValue();
}

void JwBBoxSensorObject::respondToMotionMiddle(JwMotionGesture* gesture,
                                               const SbMatrix& gestureToObject,
                                               const SbMatrix& objectToGesture) {
    ZvBBoxSensor* sensor = getBBoxSensor();
    if (gesture == nullptr || sensor == nullptr) return;
    // Moving the gesture's center leaves the box as it is.
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER) return;
    // Both sets of sensors come off so that the writes below do not echo back to the dragger or
    // the icon. The dragger is synced explicitly at the end.
    detachDraggerSyncSensors();
    detachSensorFieldSensors();
    // The matrix is applied to the starting box and not to the current one, so steps do not pile
    // up. If the gesture scales by 2 and then by 3 in all, a size of 1 becomes 2 and then 3, not
    // 6.
    placeBox(startCenter, startSize, gestureMatrix(gesture, gestureToObject, objectToGesture));
    updateTransform();
    attachDraggerSyncSensors();
    attachSensorFieldSensors();
    syncDraggerToFields(getDragger());
}

// The icon's box, which is the sensor's box, is what snaps.
void JwBBoxSensorObject::updateSnapSource() {
    JwSnapSource* source = getSnapSource();
    if (source == nullptr) return;
    source->sourceType.setValue(JwSnapSource::BBOX);
    SoPath* path = source->pathToSource.getValue();
    // A path that already ends at the icon is left alone, so calling this again does not extend it
    // a second time.
    SoNode* icon = getIconSubgraph();
    if (path == nullptr || icon == nullptr || path->getNode(path->getFullLength() - 1) == icon)
        return;
    SoPath* inside = pathToIconNode(icon);
    if (inside == nullptr) return;
    inside->ref();
    // The extension is made on a copy, which leaves the path held by the field unchanged until the
    // new one replaces it. Both local paths are referenced by hand while they are in use.
    SoPath* extended = path->copy();
    extended->ref();
    // The object hangs below its node; the search ran from the object.
    if (extended->getNode(extended->getFullLength() - 1) != this)
        extended->append(static_cast<SoNode*>(this));
    // Entry 0 is the head of the path, which is already the tail of the extended one. A path of
    // three nodes therefore adds two child indices.
    for (int i = 1; i < inside->getFullLength(); ++i) extended->append(inside->getIndex(i));
    source->pathToSource.setValue(extended);
    extended->unref();
    inside->unref();
}

// ---- the two sensor kinds ----

void JwProximitySensorObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwProximitySensorObject, JwBBoxSensorObject, "ProximitySensorObject");
    registerCreationMethod(classTypeId, &JwProximitySensorObject::canCreate);
    addPotentialHiddenType(classTypeId);
}

// Nodes of derived types are accepted too, since isOfType follows the class chain.
int JwProximitySensorObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvProximitySensor::getClassTypeId());
}

JwProximitySensorObject::JwProximitySensorObject() {
    SO_NODE_CONSTRUCTOR(JwProximitySensorObject);
    installIconGraph("JwProximitySensor", 0, 0);
}

JwProximitySensorObject::~JwProximitySensorObject() = default;

// The switch works by class type, so the two sensor kinds are hidden and shown separately.
void JwProximitySensorObject::hideAllIcons() { hideIconsOfType(classTypeId); }
void JwProximitySensorObject::showAllIcons() { showIconsOfType(classTypeId); }
int JwProximitySensorObject::areIconsVisible() {
    return JwIconicObject::areIconsVisible(classTypeId);
}

void JwVisibilitySensorObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwVisibilitySensorObject, JwBBoxSensorObject, "VisibilitySensorObject");
    registerCreationMethod(classTypeId, &JwVisibilitySensorObject::canCreate);
    addPotentialHiddenType(classTypeId);
}

int JwVisibilitySensorObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvVisibilitySensor::getClassTypeId());
}

JwVisibilitySensorObject::JwVisibilitySensorObject() {
    SO_NODE_CONSTRUCTOR(JwVisibilitySensorObject);
    installIconGraph("JwVisibilitySensor", 0, 0);
}

JwVisibilitySensorObject::~JwVisibilitySensorObject() = default;

void JwVisibilitySensorObject::hideAllIcons() { hideIconsOfType(classTypeId); }
void JwVisibilitySensorObject::showAllIcons() { showIconsOfType(classTypeId); }
int JwVisibilitySensorObject::areIconsVisible() {
    return JwIconicObject::areIconsVisible(classTypeId);
}
