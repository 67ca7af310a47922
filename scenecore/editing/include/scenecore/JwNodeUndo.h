#pragma once
// Undo item of an edit of several fields of one node: a copy of the node
// taken before the edit is laid back over it.

#include <scenecore/JwUndoItem.h>
#include <scenecore/SoSFNode.h>

class SoNode;

class JwNodeUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwNodeUndo);

public:
    static void initClass();
    JwNodeUndo(SoNode* node, long extraWeight);
    void undo() override;

    SoSFNode node;
    SoSFNode copy;

protected:
    ~JwNodeUndo() override;
};

// The same for a camera: views that depend on it update after the undo.
class JwCameraUndoItem : public JwNodeUndo {
    JW_CONTAINER_ABSTRACT_HEADER(JwCameraUndoItem);

public:
    static void initClass();
    JwCameraUndoItem(SoNode* camera, long extraWeight);
    void undo() override;

protected:
    ~JwCameraUndoItem() override;
};
