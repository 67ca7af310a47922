#include <scenecore/JwAccessoryObjectUndo.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwRotateAndTranslateGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScale2DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwTransformableObject.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SoGetBoundingBoxAction.h>

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvTransform.h>
#include <cmath>

SO_NODE_ABSTRACT_SOURCE(JwTransformableObject, JwTangibleObject);

void JwTransformableObject::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(JwTransformableObject, JwTangibleObject, "TransformableObject");
}

JwTransformableObject::JwTransformableObject() { SO_NODE_CONSTRUCTOR(JwTransformableObject); }

JwTransformableObject::~JwTransformableObject() {
    for (SoFieldSensor*& sensor : syncSensors) {
        delete sensor;
        sensor = nullptr;
    }
}

ZvTransform* JwTransformableObject::getTransform() const {
    ZvNode* node = getNode();
    if (node == nullptr || !node->isOfType(ZvTransform::getClassTypeId())) return nullptr;
    return static_cast<ZvTransform*>(node);
}

int JwTransformableObject::getNumAccessoryObjects() const {
    ZvTransform* transform = getTransform();
    return transform != nullptr && transform->getNumChildren() > 0 ? transform->getNumChildren() - 1
                                                                   : 0;
}

JwObject* JwTransformableObject::getAccessoryObject(int index) const {
    if (index < 0 || index >= getNumAccessoryObjects()) {
        SoDebugError::post("JwTransformableObject::getAccessoryObject",
                           "index %d names no accessory", index);
        return nullptr;
    }
    return getTransform()->getChild(getRealAccessoryObjectIndex(index))->getObject();
}

int JwTransformableObject::getAccessoryObjectIndex(const JwObject* object) const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || object == nullptr || object->getNode() == nullptr) return -1;
    const int child = transform->findChild(object->getNode());
    return child < 1 ? -1 : child - 1;
}

void JwTransformableObject::addAccessoryObject(JwObject* object) {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || object == nullptr || object->getNode() == nullptr) return;
    transform->addChild(object->getNode());
}

void JwTransformableObject::insertAccessoryObject(JwObject* object, int index) {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || object == nullptr || object->getNode() == nullptr) return;
    if (index < 0 || index > getNumAccessoryObjects()) {
        SoDebugError::post("JwTransformableObject::insertAccessoryObject",
                           "index %d is outside 0..%d", index, getNumAccessoryObjects());
        return;
    }
    transform->insertChild(object->getNode(), getRealAccessoryObjectIndex(index));
}

void JwTransformableObject::insertAccessoryObject(JwObject* object, int index, int) {
    // The real index always follows from the accessory index.
    insertAccessoryObject(object, index);
}

void JwTransformableObject::removeAccessoryObject(int index) {
    if (index < 0 || index >= getNumAccessoryObjects()) {
        SoDebugError::post("JwTransformableObject::removeAccessoryObject",
                           "index %d names no accessory", index);
        return;
    }
    getTransform()->removeChild(getRealAccessoryObjectIndex(index));
}

void JwTransformableObject::removeAccessoryObject(JwObject* object) {
    const int index = getAccessoryObjectIndex(object);
    if (index < 0) {
        SoDebugError::post("JwTransformableObject::removeAccessoryObject",
                           "the object is no accessory");
        return;
    }
    removeAccessoryObject(index);
}

namespace {
// The accessory object a node-list field holds at the index, or null.
JwObject* accessoryValueAt(const ZvMFNode* field, int index) {
    if (field == nullptr || index < 0 || index >= field->getNum()) return nullptr;
    auto* node = static_cast<ZvNode*>((*field)[index]);
    if (node == nullptr || !node->isOfType(ZvNode::getClassTypeId()) || !node->isAccessory())
        return nullptr;
    return node->getObject();
}

void saveAccessoryUndo(JwUndoItem* item) {
    if (JwCommandManager* commands = JwManagerManager::getCommandManager()) {
        commands->saveUndoItem(item);
        return;
    }
    item->ref();
    item->unref();
}
}  // namespace

int JwTransformableObject::deleteSubselectionField(JwApplyMode mode, ZvMFNode* field, int index,
                                                   int saveUndo) {
    JwObject* accessory = accessoryValueAt(field, index);
    const int accessoryIndex = accessory != nullptr ? getAccessoryObjectIndex(accessory) : -1;
    if (accessoryIndex < 0)
        return JwTangibleObject::deleteSubselectionField(mode, field, index, saveUndo);
    if (mode == JW_CHECK) return TRUE;
    if (saveUndo)
        saveAccessoryUndo(new JwRemoveAccessoryObjectUndo(this, accessory, accessoryIndex, 100));
    // The field's index is the transform's child index, the wrapped node first.
    removeAccessoryObject(accessoryIndex);
    return TRUE;
}

int JwTransformableObject::deleteSubselectionField(JwApplyMode mode, ZvSFNode* field,
                                                   int saveUndo) {
    return JwTangibleObject::deleteSubselectionField(mode, field, saveUndo);
}

int JwTransformableObject::pasteSubselectionField(JwApplyMode mode, ZvMFNode* field, int index,
                                                  int saveUndo) {
    JwObject* accessory = accessoryValueAt(field, index);
    if (accessory == nullptr || getTransform() == nullptr)
        return JwTangibleObject::pasteSubselectionField(mode, field, index, saveUndo);
    if (mode == JW_CHECK) return TRUE;
    if (saveUndo)
        saveAccessoryUndo(
            new JwAddAccessoryObjectUndo(this, accessory, getNumAccessoryObjects(), 100));
    addAccessoryObject(accessory);
    return TRUE;
}

int JwTransformableObject::pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    return JwTangibleObject::pasteSubselectionField(mode, field, saveUndo);
}

int JwTransformableObject::getNonAccessoryChild(ZvTransform* transform, int& index) {
    index = -1;
    if (transform == nullptr) return FALSE;
    for (int i = 0; i < transform->getNumChildren(); ++i) {
        ZvNode* child = transform->getChild(i);
        if (child == nullptr || child->isAccessory()) continue;
        if (index >= 0) {
            index = -1;
            return FALSE;
        }
        index = i;
    }
    return index >= 0;
}

int JwTransformableObject::isNodeOfType(ZvNode* node, SoType type) {
    if (node == nullptr) return FALSE;
    if (node->isOfType(type)) return TRUE;
    if (!node->isOfType(ZvTransform::getClassTypeId())) return FALSE;
    auto* transform = static_cast<ZvTransform*>(node);
    int index = -1;
    return getNonAccessoryChild(transform, index) && transform->getChild(index)->isOfType(type);
}

void JwTransformableObject::setNodeWithTransform(ZvNode* node, SoType) {
    if (node == nullptr) {
        JwObject::setNode(nullptr);
        return;
    }
    ZvTransform* transform = nullptr;
    if (node->isOfType(ZvTransform::getClassTypeId())) {
        transform = static_cast<ZvTransform*>(node);
        int index = -1;
        if (getNonAccessoryChild(transform, index) && index > 0) {
            ZvNode* wrapped = transform->getChild(index);
            wrapped->ref();
            transform->removeChild(index);
            transform->insertChild(wrapped, 0);
            wrapped->unref();
        }
    } else {
        transform = new ZvTransform;
        transform->addChild(node);
        transform->setWhenToWrite(ZvTransform::WRITE_IF_NEEDED);
    }
    transform->setChildrenReadOnly(TRUE);
    transform->ref();
    JwObject::setNode(transform);
    transform->unrefNoDelete();
}

void JwTransformableObject::createSubObjects() {
    JwTangibleObject::createSubObjects();
    ZvTransform* transform = getTransform();
    if (transform == nullptr) return;
    const int count = transform->getNumChildren();
    for (int i = 0; i < count; ++i) {
        ZvNode* child = transform->getChild(i);
        if (child == nullptr || !child->isAccessory()) continue;
        ZvNode* result = objectify(child);
        if (result != nullptr && result != child) transform->replaceChild(i, result);
    }
}

void JwTransformableObject::applyTransformation(const SbMatrix& matrix) {
    ZvTransform* transform = getTransform();
    if (transform == nullptr) return;
    SoGetMatrixAction action(SbViewportRegion(1, 1));
    action.apply(transform);
    transform->setMatrix(action.getMatrix() * matrix);
}

SoField* JwTransformableObject::placementField(int which) const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr) return nullptr;
    SoField* fields[5] = {&transform->translation, &transform->rotation, &transform->scale,
                          &transform->scaleOrientation, &transform->center};
    return fields[which];
}

void JwTransformableObject::saveUndoItemsForTransform() {
    JwCommandManager* commands = JwManagerManager::getCommandManager();
    if (commands == nullptr || getTransform() == nullptr) return;
    for (int i = 0; i < 5; ++i) commands->saveUndoItem(new JwFieldUndo(placementField(i), 100));
}

void JwTransformableObject::attachDraggerSyncSensors() {
    if (getTransform() == nullptr) return;
    for (int i = 0; i < 5; ++i) {
        if (syncSensors[i] == nullptr) {
            syncSensors[i] = new SoFieldSensor(syncDraggerCB, this);
            syncSensors[i]->setPriority(0);
        }
        if (syncSensors[i]->getAttachedField() != placementField(i))
            syncSensors[i]->attach(placementField(i));
    }
}

void JwTransformableObject::detachDraggerSyncSensors() {
    for (SoFieldSensor* sensor : syncSensors)
        if (sensor != nullptr) sensor->detach();
}

void JwTransformableObject::syncDraggerCB(void* data, SoSensor*) {
    auto* self = static_cast<JwTransformableObject*>(data);
    self->syncDraggerToFields(self->getDragger());
}

void JwTransformableObject::syncDraggerToFields(SoDragger* dragger) {
    ZvTransform* transform = getTransform();
    if (dragger == nullptr || transform == nullptr) return;
    SbMatrix motion;
    motion.setTransform(transform->translation.getValue(), transform->rotation.getValue(),
                        transform->scale.getValue(), transform->scaleOrientation.getValue(),
                        transform->center.getValue());
    const SbBool callbacks = dragger->enableValueChangedCallbacks(FALSE);
    SoField* field = dragger->getField("center");
    if (field != nullptr && field->isOfType(SoSFVec3f::getClassTypeId())) {
        auto* center = static_cast<SoSFVec3f*>(field);
        const SbBool notifying = center->enableNotify(FALSE);
        center->setValue(transform->center.getValue());
        center->setDefault(transform->center.isDefault());
        center->enableNotify(notifying);
        center->touch();
    }
    dragger->setMotionMatrix(motion);
    dragger->enableValueChangedCallbacks(callbacks);
    dragger->valueChanged();
}

void JwTransformableObject::respondToMotionStart(JwMotionGesture*, const SbMatrix&,
                                                 const SbMatrix&) {
    ZvTransform* transform = getTransform();
    if (transform == nullptr) return;
    SoGetMatrixAction matrixAction(SbViewportRegion(1, 1));
    matrixAction.apply(transform);
    startMatrix = matrixAction.getMatrix();
    centerWasDefault = transform->center.isDefault();
    if (!centerWasDefault) {
        gestureCenter = transform->center.getValue();
        return;
    }
    // The box centre without any dragger, carried into the child space.
    const int ignored = JwDragger::isIgnoreAllInBbox();
    JwDragger::setIgnoreAllInBbox(TRUE);
    SoGetBoundingBoxAction boxAction(SbViewportRegion(1, 1));
    boxAction.apply(transform);
    JwDragger::setIgnoreAllInBbox(ignored);
    const SbBox3f box = boxAction.getBoundingBox();
    const SbVec3f middle = (box.getMin() + box.getMax()) * 0.5f;
    startMatrix.inverse().multVecMatrix(middle, gestureCenter);
}

void JwTransformableObject::respondToMotionMiddle(JwMotionGesture* gesture,
                                                  const SbMatrix& gestureToObject,
                                                  const SbMatrix& objectToGesture) {
    if (gesture == nullptr || getTransform() == nullptr) return;
    detachDraggerSyncSensors();
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER)
        respondToGestureForCenter(gesture, gestureToObject, objectToGesture);
    else
        respondToGestureForNonCenter(gesture, gestureToObject, objectToGesture);
    attachDraggerSyncSensors();
    syncDraggerToFields(getDragger());
}

SbMatrix JwTransformableObject::gestureMatrix(JwMotionGesture* gesture,
                                              const SbMatrix& gestureToObject,
                                              const SbMatrix& objectToGesture) {
    SbMatrix motion = gesture->getLocalGestureMatrix();
    if (gestureToObject != SbMatrix::identity()) motion.multRight(gestureToObject);
    if (objectToGesture != SbMatrix::identity()) motion.multLeft(objectToGesture);
    return motion;
}

void JwTransformableObject::respondToGestureForCenter(JwMotionGesture* gesture,
                                                      const SbMatrix& gestureToObject,
                                                      const SbMatrix& objectToGesture) {
    ZvTransform* transform = getTransform();
    const SbMatrix motion = gestureMatrix(gesture, gestureToObject, objectToGesture);
    SbVec3f center;
    motion.multVecMatrix(gestureCenter, center);
    transform->center.setValue(center);
    if (motion == SbMatrix::identity() && centerWasDefault) transform->center.setDefault(TRUE);
    SbVec3f t, s;
    SbRotation r, so;
    SoDragger::getTransformFast(startMatrix, t, r, s, so, center);
    setPlacement(gesture, gestureToObject, objectToGesture, t, r, s, so);
}

void JwTransformableObject::respondToGestureForNonCenter(JwMotionGesture* gesture,
                                                         const SbMatrix& gestureToObject,
                                                         const SbMatrix& objectToGesture) {
    ZvTransform* transform = getTransform();
    SbMatrix moved = startMatrix;
    moved.multLeft(gestureMatrix(gesture, gestureToObject, objectToGesture));
    SbVec3f t, s;
    SbRotation r, so;
    if (transform->center.isDefault())
        SoDragger::getTransformFast(moved, t, r, s, so);
    else
        SoDragger::getTransformFast(moved, t, r, s, so, transform->center.getValue());
    setPlacement(gesture, gestureToObject, objectToGesture, t, r, s, so);
}

void JwTransformableObject::setPlacement(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                         const SbMatrix& objectToGesture, const SbVec3f& t,
                                         const SbRotation& r, const SbVec3f& s,
                                         const SbRotation& so) {
    ZvTransform* transform = getTransform();
    if (canAffectRotation(gesture) && transform->rotation.getValue() != r)
        transform->rotation.setValue(r);
    if (canAffectTranslation(gesture, gestureToObject, objectToGesture) &&
        transform->translation.getValue() != t)
        transform->translation.setValue(t);
    if (canAffectScale(gesture, objectToGesture) && transform->scale.getValue() != s)
        transform->scale.setValue(s);
    if (canAffectScaleOrientation(gesture, gestureToObject, objectToGesture) &&
        transform->scaleOrientation.getValue() != so)
        transform->scaleOrientation.setValue(so);
}

namespace {
const float kOnAxis = 1e-5f;

bool isSelectionMove(const JwMotionGesture* gesture) {
    return gesture->getWhatToMove() == JwMotionGesture::SELECTION;
}

bool isTranslation(const JwMotionGesture* gesture) {
    return gesture->isOfType(JwTranslateInLineGesture::getClassTypeId()) ||
           gesture->isOfType(JwTranslateInPlaneGesture::getClassTypeId());
}

bool isRotation(const JwMotionGesture* gesture) {
    return gesture->isOfType(JwRotate1DGesture::getClassTypeId()) ||
           gesture->isOfType(JwRotate3DGesture::getClassTypeId()) ||
           gesture->isOfType(JwRotateAndTranslateGesture::getClassTypeId());
}

bool isAxisScale(const JwMotionGesture* gesture) {
    return gesture->isOfType(JwScale1DGesture::getClassTypeId()) ||
           gesture->isOfType(JwScale2DGesture::getClassTypeId());
}

const SbLine& scaleAxis(const JwMotionGesture* gesture) {
    if (gesture->isOfType(JwScale1DGesture::getClassTypeId()))
        return static_cast<const JwScale1DGesture*>(gesture)->getAxis();
    return static_cast<const JwScale2DGesture*>(gesture)->getAxis();
}

bool isOrigin(const SbVec3f& point) { return point.equals(SbVec3f(0.0f, 0.0f, 0.0f), kOnAxis); }
}  // namespace

int JwTransformableObject::canAffectRotation(JwMotionGesture* gesture) const {
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER) return FALSE;
    if (!isSelectionMove(gesture)) return TRUE;
    return isTranslation(gesture) || gesture->isOfType(JwScaleUniformGesture::getClassTypeId())
               ? FALSE
               : TRUE;
}

int JwTransformableObject::canAffectTranslation(JwMotionGesture* gesture,
                                                const SbMatrix& gestureToObject,
                                                const SbMatrix& objectToGesture) const {
    ZvTransform* transform = getTransform();
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER)
        return transform->scale.isDefault() && transform->rotation.isDefault() ? FALSE : TRUE;
    if (!isSelectionMove(gesture)) return TRUE;
    const SbVec3f origin(0.0f, 0.0f, 0.0f);
    SbVec3f mapped;
    if (gesture->isOfType(JwScaleUniformGesture::getClassTypeId()) ||
        gesture->isOfType(JwRotate3DGesture::getClassTypeId())) {
        const SbVec3f center = gesture->isOfType(JwRotate3DGesture::getClassTypeId())
                                   ? static_cast<JwRotate3DGesture*>(gesture)->getCenter()
                                   : static_cast<JwScaleUniformGesture*>(gesture)->getCenter();
        gestureToObject.multVecMatrix(center, mapped);
        return isOrigin(mapped) ? FALSE : TRUE;
    }
    if (gesture->isOfType(JwScale1DGesture::getClassTypeId())) {
        const SbLine& axis = scaleAxis(gesture);
        objectToGesture.multVecMatrix(origin, mapped);
        return axis.getClosestPoint(mapped).equals(axis.getPosition(), kOnAxis) ? FALSE : TRUE;
    }
    if (gesture->isOfType(JwScale2DGesture::getClassTypeId())) {
        objectToGesture.multVecMatrix(origin, mapped);
        return scaleAxis(gesture).getClosestPoint(mapped).equals(mapped, kOnAxis) ? FALSE : TRUE;
    }
    if (gesture->isOfType(JwRotate1DGesture::getClassTypeId())) {
        const SbLine& axis = static_cast<JwRotate1DGesture*>(gesture)->getAxis();
        SbVec3f base, direction;
        gestureToObject.multVecMatrix(axis.getPosition(), base);
        gestureToObject.multDirMatrix(axis.getDirection(), direction);
        direction.normalize();
        const SbLine inObject(base, base + direction);
        return inObject.getClosestPoint(origin).equals(origin, kOnAxis) ? FALSE : TRUE;
    }
    return TRUE;
}

int JwTransformableObject::canAffectScale(JwMotionGesture* gesture,
                                          const SbMatrix& objectToGesture) const {
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER) return FALSE;
    if (!isSelectionMove(gesture)) return TRUE;
    if (isTranslation(gesture)) return FALSE;
    if (isRotation(gesture)) {
        int skewed = FALSE, nonUniform = FALSE;
        getMatrixScrewiness(objectToGesture, skewed, nonUniform);
        return skewed || nonUniform;
    }
    return TRUE;
}

int JwTransformableObject::canAffectScaleOrientation(JwMotionGesture* gesture,
                                                     const SbMatrix& gestureToObject,
                                                     const SbMatrix& objectToGesture) const {
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER) return FALSE;
    if (!isSelectionMove(gesture)) return TRUE;
    if (isTranslation(gesture) || gesture->isOfType(JwScaleUniformGesture::getClassTypeId()))
        return FALSE;
    if (isRotation(gesture)) return canAffectScale(gesture, objectToGesture);
    if (!isAxisScale(gesture)) return TRUE;
    // A scale along an object axis needs no scale orientation.
    if (!getTransform()->scaleOrientation.isDefault()) return TRUE;
    SbVec3f direction;
    gestureToObject.multDirMatrix(scaleAxis(gesture).getDirection(), direction);
    direction.normalize();
    for (int i = 0; i < 3; ++i)
        if (std::fabs(direction[i]) > 0.998f) return FALSE;
    return TRUE;
}

void JwTransformableObject::getMatrixScrewiness(const SbMatrix& matrix, int& skewed,
                                                int& nonUniform) {
    SbVec3f axes[3];
    matrix.multDirMatrix(SbVec3f(1, 0, 0), axes[0]);
    matrix.multDirMatrix(SbVec3f(0, 1, 0), axes[1]);
    matrix.multDirMatrix(SbVec3f(0, 0, 1), axes[2]);
    const float a = axes[0].dot(axes[0]);
    const float b = axes[1].dot(axes[1]);
    const float c = axes[2].dot(axes[2]);
    const float limit = a * 0.0001f;
    nonUniform = std::fabs(a - b) > limit || std::fabs(b - c) > limit || std::fabs(a - c) > limit;
    for (SbVec3f& axis : axes) axis.normalize();
    skewed = std::fabs(axes[0].dot(axes[1])) > 0.002f || std::fabs(axes[1].dot(axes[2])) > 0.002f ||
             std::fabs(axes[0].dot(axes[2])) > 0.002f;
}
