#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwPluginState.h>
#include <scenecore/JwStateFieldUndo.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwStateFieldUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwStateFieldUndo, JwUndoItem)

JwStateFieldUndo::JwStateFieldUndo(JwPluginState* state, JwPluginState* snapshot, SoField* changed,
                                   long extraWeight)
    : JwUndoItem(68 + extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwStateFieldUndo);
    JW_CONTAINER_ADD_FIELD(field, (changed));
    JW_CONTAINER_ADD_FIELD(copy, (jwNewFieldLike(changed)));
    SbName name;
    if (state == nullptr || snapshot == nullptr || changed == nullptr ||
        !state->getFieldName(changed, name))
        return;
    // The value before the change, from the snapshot taken at the last one.
    SoField* before = snapshot->getField(name);
    if (before != nullptr && copy.getValue() != nullptr &&
        before->getTypeId() == changed->getTypeId())
        JwFieldUndo::doCopy(before, copy.getValue());
}

JwStateFieldUndo::~JwStateFieldUndo() { jwDeleteOwnedField(copy); }

void JwStateFieldUndo::undo() {
    if (field.getValue() != nullptr && copy.getValue() != nullptr)
        JwFieldUndo::doCopy(copy.getValue(), field.getValue());
}
