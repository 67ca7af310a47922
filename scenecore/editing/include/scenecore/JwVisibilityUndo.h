#pragma once
// Undo item of hiding or showing an editable object: saved before the
// change, undoing it toggles the object back.

#include <scenecore/JwAccessoryObjectUndo.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SoFields.h>

class JwObject;

class JwVisibilityUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwVisibilityUndo);

public:
    static void initClass();
    explicit JwVisibilityUndo(JwObject* object);
    void undo() override;

    SoSFNode object;

protected:
    ~JwVisibilityUndo() override;

private:
    JwHeldObjectNodes heldNodes;
};
