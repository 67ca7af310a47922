/*
 * Undo records for adding an accessory object to a transformable object and for removing one. Each
 * record is built with the owner, the accessory and its index, stores them in fields, and holds
 * references on the nodes of both objects for as long as it lives. undo() reads the owner back
 * from its field and makes the opposite call on it, or does nothing when the owner is missing or
 * of another type.
 */
#include <scenecore/JwAccessoryObjectUndo.h>
#include <scenecore/JwTransformableObject.h>
#include <scenecore/ZvNode.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwAddAccessoryObjectUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwAddAccessoryObjectUndo, JwUndoItem)
JW_CONTAINER_ABSTRACT_SOURCE(JwRemoveAccessoryObjectUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwRemoveAccessoryObjectUndo, JwUndoItem)

JwHeldObjectNodes::JwHeldObjectNodes(std::initializer_list<JwObject*> objects) {
    for (JwObject* object : objects) {
        if (object == nullptr || object->getNode() == nullptr) continue;
        // The node is what gets held, as it is at this moment; the destructor releases these same
        // nodes even if an object has been given another node since.
        object->getNode()->ref();
        nodes.push_back(object->getNode());
    }
}

JwHeldObjectNodes::~JwHeldObjectNodes() {
    for (ZvNode* node : nodes) node->unref();
}

namespace {

// Gives null both for an empty field and for a node of another type, so callers need one test.
JwTransformableObject* transformableIn(const SoSFNode& field) {
    SoNode* node = field.getValue();
    if (node == nullptr || !node->isOfType(JwTransformableObject::getClassTypeId())) return nullptr;
    return static_cast<JwTransformableObject*>(node);
}
}  // namespace

JwAddAccessoryObjectUndo::JwAddAccessoryObjectUndo(JwTransformableObject* obj, JwObject* acc,
                                                   int at, long extraWeight)
    : JwUndoItem(static_cast<long>(sizeof(JwAddAccessoryObjectUndo)) + extraWeight),
      heldNodes{obj, acc} {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwAddAccessoryObjectUndo);
    JW_CONTAINER_ADD_FIELD(object, (obj));
    JW_CONTAINER_ADD_FIELD(accessory, (acc));
    JW_CONTAINER_ADD_FIELD(index, (at));
}

JwAddAccessoryObjectUndo::~JwAddAccessoryObjectUndo() = default;

void JwAddAccessoryObjectUndo::undo() {
    if (JwTransformableObject* owner = transformableIn(object))
        owner->removeAccessoryObject(index.getValue());
}

JwRemoveAccessoryObjectUndo::JwRemoveAccessoryObjectUndo(JwTransformableObject* obj, JwObject* acc,
                                                         int at, long extraWeight)
    : JwUndoItem(static_cast<long>(sizeof(JwRemoveAccessoryObjectUndo)) + extraWeight),
      heldNodes{obj, acc} {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwRemoveAccessoryObjectUndo);
    JW_CONTAINER_ADD_FIELD(object, (obj));
    JW_CONTAINER_ADD_FIELD(accessory, (acc));
    JW_CONTAINER_ADD_FIELD(index, (at));
    // The real index is asked for now because undo() passes it on when it inserts the accessory
    // again. Build the record before the removal, while the accessory still has its place in the
    // owner.
    JW_CONTAINER_ADD_FIELD(realIndex, (obj != nullptr ? obj->getRealAccessoryObjectIndex(at) : -1));
}

JwRemoveAccessoryObjectUndo::~JwRemoveAccessoryObjectUndo() = default;

void JwRemoveAccessoryObjectUndo::undo() {
    JwTransformableObject* owner = transformableIn(object);
    auto* removed = static_cast<JwObject*>(accessory.getValue());
    if (owner != nullptr && removed != nullptr)
        owner->insertAccessoryObject(removed, index.getValue(), realIndex.getValue());
}
