/*
 * Undo records for adding, removing and replacing a child of a grouping object, and for replacing
 * the object shown by a clone. Each constructor stores the objects involved in fields and holds
 * their nodes through heldNodes, so that a child taken out of the scene keeps its node while the
 * record lives. undo() reads the objects back with a type check and makes the opposite edit, or
 * does nothing when an object is missing or an index is out of range.
 */
#include <scenecore/JwChildObjectUndo.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwTangibleObject.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwAddChildObjectUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwAddChildObjectUndo, JwUndoItem)
JW_CONTAINER_ABSTRACT_SOURCE(JwRemoveChildObjectUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwRemoveChildObjectUndo, JwUndoItem)
JW_CONTAINER_ABSTRACT_SOURCE(JwReplaceChildObjectUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwReplaceChildObjectUndo, JwUndoItem)
JW_CONTAINER_ABSTRACT_SOURCE(JwReplaceClonedObjectUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwReplaceClonedObjectUndo, JwUndoItem)

namespace {

// Null covers both an empty field and a node that is not a T, so the static_cast is reached only
// with a matching type.
template <class T>
T* childUndoNodeAs(const SoSFNode& field) {
    SoNode* node = field.getValue();
    if (node == nullptr || !node->isOfType(T::getClassTypeId())) return nullptr;
    return static_cast<T*>(node);
}
}  // namespace

// The weight of an undo record is its own size plus whatever the caller adds for data kept alive
// by it.
JwAddChildObjectUndo::JwAddChildObjectUndo(JwGroupingObject* group, JwObject* object, int index,
                                           long extraWeight)
    : JwUndoItem(static_cast<long>(sizeof(JwAddChildObjectUndo)) + extraWeight),
      heldNodes{group, object} {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwAddChildObjectUndo);
    JW_CONTAINER_ADD_FIELD(parent, (group));
    JW_CONTAINER_ADD_FIELD(child, (object));
    JW_CONTAINER_ADD_FIELD(childId, (index));
}

JwAddChildObjectUndo::~JwAddChildObjectUndo() = default;

void JwAddChildObjectUndo::undo() {
    JwGroupingObject* group = childUndoNodeAs<JwGroupingObject>(parent);
    const int index = childId.getValue();
    // The removal goes by index and does not compare with the stored child, so later edits to the
    // group must be undone before this one. The index must name an existing child, hence the
    // strict bound.
    if (group != nullptr && index >= 0 && index < group->getNumChildren())
        group->removeChild(index);
}

JwRemoveChildObjectUndo::JwRemoveChildObjectUndo(JwGroupingObject* group, JwObject* object,
                                                 int index, long extraWeight)
    : JwUndoItem(static_cast<long>(sizeof(JwRemoveChildObjectUndo)) + extraWeight),
      heldNodes{group, object} {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwRemoveChildObjectUndo);
    JW_CONTAINER_ADD_FIELD(parent, (group));
    JW_CONTAINER_ADD_FIELD(child, (object));
    JW_CONTAINER_ADD_FIELD(childId, (index));
}

JwRemoveChildObjectUndo::~JwRemoveChildObjectUndo() = default;

void JwRemoveChildObjectUndo::undo() {
    JwGroupingObject* group = childUndoNodeAs<JwGroupingObject>(parent);
    JwObject* object = childUndoNodeAs<JwObject>(child);
    const int index = childId.getValue();
    // An index equal to the number of children is allowed, since inserting there appends. A group
    // of four that lost its last child has three left, and index 3 puts it back at the end.
    if (group != nullptr && object != nullptr && index >= 0 && index <= group->getNumChildren())
        group->insertChild(object, index);
}

// All three nodes are held: the former child may have no other holder once it is replaced, and the
// replacement may have none after undo().
JwReplaceChildObjectUndo::JwReplaceChildObjectUndo(JwGroupingObject* group, JwObject* former,
                                                   JwObject* replacement, int index,
                                                   long extraWeight)
    : JwUndoItem(static_cast<long>(sizeof(JwReplaceChildObjectUndo)) + extraWeight),
      heldNodes{group, former, replacement} {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwReplaceChildObjectUndo);
    JW_CONTAINER_ADD_FIELD(parent, (group));
    JW_CONTAINER_ADD_FIELD(oldChild, (former));
    JW_CONTAINER_ADD_FIELD(newChild, (replacement));
    JW_CONTAINER_ADD_FIELD(childId, (index));
}

JwReplaceChildObjectUndo::~JwReplaceChildObjectUndo() = default;

void JwReplaceChildObjectUndo::undo() {
    JwGroupingObject* group = childUndoNodeAs<JwGroupingObject>(parent);
    JwObject* former = childUndoNodeAs<JwObject>(oldChild);
    const int index = childId.getValue();
    // The replacement is not consulted; whatever is at the index gives way to the former child.
    if (group != nullptr && former != nullptr && index >= 0 && index < group->getNumChildren())
        group->replaceChild(index, former);
}

// No index is stored, because a clone shows a single object, which replaceClonedObject finds by
// itself.
JwReplaceClonedObjectUndo::JwReplaceClonedObjectUndo(JwCloneObject* cloneObject,
                                                     JwTangibleObject* former,
                                                     JwTangibleObject* replacement,
                                                     long extraWeight)
    : JwUndoItem(static_cast<long>(sizeof(JwReplaceClonedObjectUndo)) + extraWeight),
      heldNodes{cloneObject, former, replacement} {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwReplaceClonedObjectUndo);
    JW_CONTAINER_ADD_FIELD(clone, (cloneObject));
    JW_CONTAINER_ADD_FIELD(oldClonedObj, (former));
    JW_CONTAINER_ADD_FIELD(newClonedObj, (replacement));
}

JwReplaceClonedObjectUndo::~JwReplaceClonedObjectUndo() = default;

void JwReplaceClonedObjectUndo::undo() {
    JwCloneObject* cloneObject = childUndoNodeAs<JwCloneObject>(clone);
    JwTangibleObject* former = childUndoNodeAs<JwTangibleObject>(oldClonedObj);
    // This swaps the content under the clone's transform, while the clone and its transform node
    // stay the same.
    if (cloneObject != nullptr && former != nullptr) cloneObject->replaceClonedObject(former);
}
