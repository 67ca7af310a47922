/*
 * An object with a transform node of its own that shows another object's node as its first child,
 * so that one node can appear in several places. The cloned object is looked up through that child
 * whenever it is needed, so exchanging the child is enough to change it. Sub-object searches and
 * paths go on into it as child 0. During the clone pass a clone checks its content for shared
 * nodes, and it may take over the node of a transform object around it.
 */
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwTransformObject.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvTransform.h>

SO_NODE_SOURCE(JwCloneObject, JwTransformableObject);

void JwCloneObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwCloneObject, JwTransformableObject, "CloneObject");
}

JwCloneObject::JwCloneObject() { SO_NODE_CONSTRUCTOR(JwCloneObject); }

JwCloneObject::~JwCloneObject() = default;

void JwCloneObject::setNode(ZvNode* node) {
    if (node == nullptr) {
        JwTransformableObject::setNode(nullptr);
        return;
    }
    // Letting go of a node can drop references to this object, so it is held for the whole change.
    // unrefNoDelete gives the reference back without deleting an object that nobody else holds
    // yet.
    ref();
    // A different node is released first, so the base class sees a detach and then an attach.
    if (getNode() != nullptr && getNode() != node) JwTransformableObject::setNode(nullptr);
    JwTransformableObject::setNode(node);
    if (ZvTransform* transform = getTransform()) transform->setChildrenReadOnly(TRUE);
    unrefNoDelete();
}

void JwCloneObject::setClonedObject(JwTangibleObject* object) {
    if (object == nullptr || object->getNode() == nullptr) return;
    ref();
    auto* transform = new ZvTransform;
    // Holds the new transform until setNode is through with it.
    transform->ref();
    transform->addChild(object->getNode());
    setNode(transform);
    transform->unrefNoDelete();
    unrefNoDelete();
}

JwTangibleObject* JwCloneObject::getClonedObject() const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || transform->getNumChildren() == 0) return nullptr;
    ZvNode* child = transform->getChild(0);
    JwObject* object = child != nullptr ? child->getObject() : nullptr;
    return object != nullptr && object->isOfType(JwTangibleObject::getClassTypeId())
               ? static_cast<JwTangibleObject*>(object)
               : nullptr;
}

void JwCloneObject::replaceClonedObject(JwTangibleObject* object) {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || object == nullptr || object->getNode() == nullptr) return;
    // An empty transform has no child 0 to replace, so the first object is added.
    if (transform->getNumChildren() == 0)
        transform->addChild(object->getNode());
    else
        transform->replaceChild(0, object->getNode());
}

// The path runs from the transform to its child 0, so the transform must have a child. It is
// returned without a reference, and the caller has to ref it.
SoPath* JwCloneObject::getPathToClonedNode() const {
    if (getNode() == nullptr) return nullptr;
    auto* path = new SoPath(getNode());
    path->append(0);
    return path;
}

void JwCloneObject::getChildObjects(JwObjectList& list) {
    if (JwTangibleObject* cloned = getClonedObject()) list.append(cloned);
}

void JwCloneObject::addSubObjects(SoType type, JwObjectList& list) {
    JwTransformableObject::addSubObjects(type, list);
    if (JwTangibleObject* cloned = getClonedObject()) cloned->addSubObjects(type, list);
}

void JwCloneObject::addSubObjectPaths(SoPath* path, SoType type, SoPathList& list) {
    JwTransformableObject::addSubObjectPaths(path, type, list);
    JwTangibleObject* cloned = getClonedObject();
    if (path == nullptr || cloned == nullptr) return;
    // The caller's path is lent to the cloned object one step longer and then cut back: length 3
    // becomes 4 and is 3 again on return.
    const int length = path->getFullLength();
    path->append(0);
    cloned->addSubObjectPaths(path, type, list);
    path->truncate(length);
}

void JwCloneObject::findClonesInObject(SbDict* dict, int undo, int merge) {
    JwTangibleObject* cloned = getClonedObject();
    if (cloned == nullptr) return;
    ZvNode* shared = nullptr;
    JwObject* earlier = nullptr;
    JwObject* earlierParent = nullptr;
    // A hit means that the content shares a node with an object seen earlier, so it is replaced;
    // otherwise the search goes deeper.
    if (addNodesForFindingClones(cloned, dict, shared, earlier, earlierParent))
        replaceClones(earlier, cloned, earlierParent, this, shared, dict, undo, merge);
    else
        cloned->findClonesInObject(dict, undo, merge);
}

// Moves this clone onto the node of a transform object. Where that node held the clone's own
// transform, which held the cloned node, it now holds the cloned node directly and has this clone
// as its object.
void JwCloneObject::mergeTransformObject(JwTransformObject* transformObject) {
    JwTangibleObject* cloned = getClonedObject();
    ZvNode* target = transformObject != nullptr ? transformObject->getNode() : nullptr;
    if (cloned == nullptr || target == nullptr || getNode() == nullptr) return;
    // The steps below detach objects and nodes from each other, so all four are held until the
    // clone sits on its new node.
    ref();
    transformObject->ref();
    ZvNode* former = getNode();
    former->ref();
    target->ref();
    transformObject->removeChild(0);
    transformObject->addChild(cloned);
    setNode(target);
    target->unref();
    former->unref();
    transformObject->unref();
    unrefNoDelete();
}
