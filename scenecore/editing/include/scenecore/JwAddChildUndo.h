#pragma once
// Undo items of a child added to, removed from or replaced in a group (a
// VRML97 group or a toolkit group) at a recorded index.

#include <scenecore/JwUndoItem.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFNode.h>

class SoNode;

class JwAddChildUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwAddChildUndo);

public:
    static void initClass();
    JwAddChildUndo(SoNode* parent, SoNode* child, int index, long extraWeight);
    void undo() override;

    SoSFNode parent;
    SoSFNode child;
    SoSFInt32 childId;

protected:
    ~JwAddChildUndo() override;
};

class JwRemoveChildUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwRemoveChildUndo);

public:
    static void initClass();
    JwRemoveChildUndo(SoNode* parent, SoNode* child, int index, long extraWeight);
    void undo() override;

    SoSFNode parent;
    SoSFNode child;
    SoSFInt32 childId;

protected:
    ~JwRemoveChildUndo() override;
};

class JwReplaceChildUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwReplaceChildUndo);

public:
    static void initClass();
    JwReplaceChildUndo(SoNode* parent, SoNode* oldChild, SoNode* newChild, int index,
                       long extraWeight);
    void undo() override;

    SoSFNode parent;
    SoSFNode oldChild;
    SoSFNode newChild;
    SoSFInt32 childId;

protected:
    ~JwReplaceChildUndo() override;
};
