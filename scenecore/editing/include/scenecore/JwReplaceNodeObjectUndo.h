#pragma once
// Undo item of a node given another editable object: the old object gets
// the node back.

#include <scenecore/JwUndoItem.h>
#include <scenecore/SoSFNode.h>

class JwObject;
class ZvNode;

class JwReplaceNodeObjectUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwReplaceNodeObjectUndo);

public:
    static void initClass();
    JwReplaceNodeObjectUndo(ZvNode* node, JwObject* oldObject, JwObject* newObject,
                            long extraWeight);
    void undo() override;

    SoSFNode node;
    SoSFNode oldObject;
    SoSFNode newObject;

protected:
    ~JwReplaceNodeObjectUndo() override;
};
