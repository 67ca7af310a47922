#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwTransformableObject.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/ZvTransform.h>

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
    return transform != nullptr && transform->getNumChildren() > 0
               ? transform->getNumChildren() - 1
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
