/*
 * Undo item that remembers one object and toggles it between hidden and shown on undo().
 */
#include <scenecore/JwObject.h>
#include <scenecore/JwVisibilityUndo.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwVisibilityUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwVisibilityUndo, JwUndoItem)

JwVisibilityUndo::JwVisibilityUndo(JwObject* changed)
    : JwUndoItem(sizeof(JwVisibilityUndo)), heldNodes{changed} {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwVisibilityUndo);
    JW_CONTAINER_ADD_FIELD(object, (changed));
}

JwVisibilityUndo::~JwVisibilityUndo() = default;

void JwVisibilityUndo::undo() {
    // The flip goes by the object's visibility now, not by a stored earlier state; a null field
    // makes undo a no-op.
    auto* changed = static_cast<JwObject*>(object.getValue());
    if (changed == nullptr) return;
    if (changed->isVisible())
        changed->hide();
    else
        changed->show();
}
