/*
 * Undo items that reverse one edit of a group's child list: an added, removed or replaced child.
 * Each constructor stores the group, the nodes involved and the child's index in fields, and
 * undo() makes the opposite edit at that index. Because undo goes by position and does not search
 * for the node, later edits of the same group must be undone first, which JwCommand::undo arranges
 * by running ordinary items newest first.
 */
#include <scenecore/JwAddChildUndo.h>
#include <scenecore/SoGroup.h>
#include <scenecore/ZvBaseGroup.h>

namespace {

// Gives null for a null node as well as for another type, so an item without a group changes
// nothing when undone.
ZvBaseGroup* asVrmlGroup(SoNode* node) {
    return node != nullptr && node->isOfType(ZvBaseGroup::getClassTypeId())
               ? static_cast<ZvBaseGroup*>(node)
               : nullptr;
}

SoGroup* asToolkitGroup(SoNode* node) {
    return node != nullptr && node->isOfType(SoGroup::getClassTypeId())
               ? static_cast<SoGroup*>(node)
               : nullptr;
}

}  // namespace

JW_CONTAINER_ABSTRACT_SOURCE(JwAddChildUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwAddChildUndo, JwUndoItem)

JwAddChildUndo::JwAddChildUndo(SoNode* group, SoNode* added, int index, long extraWeight)
    : JwUndoItem(84 + extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwAddChildUndo);
    JW_CONTAINER_ADD_FIELD(parent, (group));
    JW_CONTAINER_ADD_FIELD(child, (added));
    JW_CONTAINER_ADD_FIELD(childId, (index));
}

JwAddChildUndo::~JwAddChildUndo() = default;

void JwAddChildUndo::undo() {
    if (ZvBaseGroup* group = asVrmlGroup(parent.getValue()))
        group->removeChild(childId.getValue());
    else if (SoGroup* toolkitGroup = asToolkitGroup(parent.getValue()))
        toolkitGroup->removeChild(childId.getValue());
}

JW_CONTAINER_ABSTRACT_SOURCE(JwRemoveChildUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwRemoveChildUndo, JwUndoItem)

JwRemoveChildUndo::JwRemoveChildUndo(SoNode* group, SoNode* removed, int index, long extraWeight)
    : JwUndoItem(84 + extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwRemoveChildUndo);
    JW_CONTAINER_ADD_FIELD(parent, (group));
    JW_CONTAINER_ADD_FIELD(child, (removed));
    JW_CONTAINER_ADD_FIELD(childId, (index));
}

JwRemoveChildUndo::~JwRemoveChildUndo() = default;

// Why order matters: from children a, b, c, removing index 1 and then index 0 leaves c. Undone
// newest first, a returns at 0 and b at 1, giving a, b, c; the other way round would give a, c, b.
void JwRemoveChildUndo::undo() {
    SoNode* node = child.getValue();
    if (node == nullptr) return;
    if (ZvBaseGroup* group = asVrmlGroup(parent.getValue())) {
        // The cast to ZvNode is valid only after this test; a node of another type is not put back
        // into a VRML group.
        if (node->isOfType(ZvNode::getClassTypeId()))
            group->insertChild(static_cast<ZvNode*>(node), childId.getValue());
    } else if (SoGroup* toolkitGroup = asToolkitGroup(parent.getValue())) {
        toolkitGroup->insertChild(node, childId.getValue());
    }
}

JW_CONTAINER_ABSTRACT_SOURCE(JwReplaceChildUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwReplaceChildUndo, JwUndoItem)

JwReplaceChildUndo::JwReplaceChildUndo(SoNode* group, SoNode* before, SoNode* after, int index,
                                       long extraWeight)
    : JwUndoItem(100 + extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwReplaceChildUndo);
    JW_CONTAINER_ADD_FIELD(parent, (group));
    JW_CONTAINER_ADD_FIELD(oldChild, (before));
    JW_CONTAINER_ADD_FIELD(newChild, (after));
    JW_CONTAINER_ADD_FIELD(childId, (index));
}

JwReplaceChildUndo::~JwReplaceChildUndo() = default;

// Swaps back by index alone: newChild is recorded but not compared with the child that now stands
// there.
void JwReplaceChildUndo::undo() {
    SoNode* node = oldChild.getValue();
    if (node == nullptr) return;
    if (ZvBaseGroup* group = asVrmlGroup(parent.getValue())) {
        if (node->isOfType(ZvNode::getClassTypeId()))
            group->replaceChild(childId.getValue(), static_cast<ZvNode*>(node));
    } else if (SoGroup* toolkitGroup = asToolkitGroup(parent.getValue())) {
        toolkitGroup->replaceChild(childId.getValue(), node);
    }
}
