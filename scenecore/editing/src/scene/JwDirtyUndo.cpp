#include <scenecore/JwDirtyUndo.h>
#include <scenecore/JwScene.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwDirtyUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwDirtyUndo, JwUndoItem)

JwDirtyUndo::JwDirtyUndo(JwScene* owner) : JwUndoItem(sizeof(JwDirtyUndo)) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwDirtyUndo);
    JW_CONTAINER_ADD_FIELD(scene, (owner));
}

JwDirtyUndo::~JwDirtyUndo() = default;

void JwDirtyUndo::undo() {
    if (auto* owner = static_cast<JwScene*>(scene.getValue())) owner->resetDirty();
}
