#include <scenecore/JwTransformObject.h>
#include <scenecore/SoError.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvTransform.h>

SO_NODE_SOURCE(JwTransformObject, JwGroupingObject);

void JwTransformObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwTransformObject, JwGroupingObject, "TransformObject");
    registerCreationMethod(classTypeId, &JwTransformObject::canCreate);
}

JwTransformObject::JwTransformObject() { SO_NODE_CONSTRUCTOR(JwTransformObject); }

JwTransformObject::~JwTransformObject() = default;

int JwTransformObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvTransform::getClassTypeId());
}

void JwTransformObject::setNode(ZvNode* node) {
    JwObject::setNode(node);
    if (ZvTransform* transform = getTransform()) {
        transform->setChildrenReadOnly(FALSE);
        transform->setWhenToWrite(ZvTransform::WRITE_ALWAYS);
    }
}

ZvBaseGroup* JwTransformObject::getGroupNode() const { return getTransform(); }

SoPath* JwTransformObject::getPathToGroupNode() const {
    return getNode() != nullptr ? new SoPath(getNode()) : nullptr;
}

int JwTransformObject::getNumAccessoryObjects() const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr) return 0;
    int count = 0;
    for (int i = 0; i < transform->getNumChildren(); ++i) {
        ZvNode* child = transform->getChild(i);
        if (child != nullptr && child->isAccessory()) ++count;
    }
    return count;
}

int JwTransformObject::getRealAccessoryObjectIndex(int index) const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || index < 0) return -1;
    for (int i = 0; i < transform->getNumChildren(); ++i) {
        ZvNode* child = transform->getChild(i);
        if (child == nullptr || !child->isAccessory()) continue;
        if (index-- == 0) return i;
    }
    return -1;
}

JwObject* JwTransformObject::getAccessoryObject(int index) const {
    const int child = getRealAccessoryObjectIndex(index);
    if (child < 0) {
        SoDebugError::post("JwTransformObject::getAccessoryObject", "index %d names no accessory",
                           index);
        return nullptr;
    }
    return getTransform()->getChild(child)->getObject();
}

int JwTransformObject::getAccessoryObjectIndex(const JwObject* object) const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || object == nullptr || object->getNode() == nullptr) return -1;
    int index = 0;
    for (int i = 0; i < transform->getNumChildren(); ++i) {
        ZvNode* child = transform->getChild(i);
        if (child == nullptr || !child->isAccessory()) continue;
        if (child == object->getNode()) return index;
        ++index;
    }
    return -1;
}

void JwTransformObject::insertAccessoryObject(JwObject* object, int index) {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || object == nullptr || object->getNode() == nullptr) return;
    const int child = getRealAccessoryObjectIndex(index);
    if (child < 0)
        transform->addChild(object->getNode());
    else
        transform->insertChild(object->getNode(), child);
}

void JwTransformObject::insertAccessoryObject(JwObject* object, int, int childIndex) {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || object == nullptr || object->getNode() == nullptr) return;
    if (childIndex < 0 || childIndex > transform->getNumChildren()) {
        SoDebugError::post("JwTransformObject::insertAccessoryObject",
                           "child index %d is outside 0..%d", childIndex,
                           transform->getNumChildren());
        return;
    }
    transform->insertChild(object->getNode(), childIndex);
}

void JwTransformObject::removeAccessoryObject(int index) {
    const int child = getRealAccessoryObjectIndex(index);
    if (child < 0) {
        SoDebugError::post("JwTransformObject::removeAccessoryObject",
                           "index %d names no accessory", index);
        return;
    }
    getTransform()->removeChild(child);
}
