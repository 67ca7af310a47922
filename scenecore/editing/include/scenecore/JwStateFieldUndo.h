#pragma once
// Undo item of a change of an auto-undoable plug-in state field: keeps the
// value before the change, taken from the state's snapshot.

#include <scenecore/JwSFField.h>
#include <scenecore/JwUndoItem.h>

class JwPluginState;

class JwStateFieldUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwStateFieldUndo);

public:
    static void initClass();
    JwStateFieldUndo(JwPluginState* state, JwPluginState* snapshot, SoField* field,
                     long extraWeight);
    void undo() override;

    JwSFField field;
    JwSFField copy;

protected:
    ~JwStateFieldUndo() override;
};
