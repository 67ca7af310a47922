#include <scenecore/JwObject.h>
#include <scenecore/JwReplaceNodeObjectUndo.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwReplaceNodeObjectUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwReplaceNodeObjectUndo, JwUndoItem)

JwReplaceNodeObjectUndo::JwReplaceNodeObjectUndo(ZvNode* target, JwObject* before, JwObject* after,
                                                 long extraWeight)
    : JwUndoItem(84 + extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwReplaceNodeObjectUndo);
    JW_CONTAINER_ADD_FIELD(node, (target));
    JW_CONTAINER_ADD_FIELD(oldObject, (before));
    JW_CONTAINER_ADD_FIELD(newObject, (after));
}

JwReplaceNodeObjectUndo::~JwReplaceNodeObjectUndo() = default;

void JwReplaceNodeObjectUndo::undo() {
    auto* object = static_cast<JwObject*>(oldObject.getValue());
    SoNode* target = node.getValue();
    if (object == nullptr || target == nullptr || !target->isOfType(ZvNode::getClassTypeId()))
        return;
    object->setNode(static_cast<ZvNode*>(target));
}
