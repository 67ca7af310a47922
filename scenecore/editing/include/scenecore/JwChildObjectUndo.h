#pragma once
// Undo items of adding, removing and replacing a child of a grouping object
// and of replacing the object a clone stands for. Each keeps its objects and
// their nodes alive while it lives, so an undo can put back an object that
// has left the world. Undo calls the objects directly and records nothing.

#include <scenecore/JwAccessoryObjectUndo.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SoFields.h>

class JwCloneObject;
class JwGroupingObject;
class JwObject;
class JwTangibleObject;

class JwAddChildObjectUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwAddChildObjectUndo);

public:
    static void initClass();
    JwAddChildObjectUndo(JwGroupingObject* parent, JwObject* child, int childIndex,
                         long extraWeight);
    // Removes the child at the recorded index.
    void undo() override;

    SoSFNode parent;
    SoSFNode child;
    SoSFInt32 childId;

protected:
    ~JwAddChildObjectUndo() override;

private:
    JwHeldObjectNodes heldNodes;
};

class JwRemoveChildObjectUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwRemoveChildObjectUndo);

public:
    static void initClass();
    // Made before the removal.
    JwRemoveChildObjectUndo(JwGroupingObject* parent, JwObject* child, int childIndex,
                            long extraWeight);
    // Inserts the child back at the recorded index.
    void undo() override;

    SoSFNode parent;
    SoSFNode child;
    SoSFInt32 childId;

protected:
    ~JwRemoveChildObjectUndo() override;

private:
    JwHeldObjectNodes heldNodes;
};

class JwReplaceChildObjectUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwReplaceChildObjectUndo);

public:
    static void initClass();
    // Made before the replacement.
    JwReplaceChildObjectUndo(JwGroupingObject* parent, JwObject* oldChild, JwObject* newChild,
                             int childIndex, long extraWeight);
    // Puts the old child back at the recorded index.
    void undo() override;

    SoSFNode parent;
    SoSFNode oldChild;
    SoSFNode newChild;
    SoSFInt32 childId;

protected:
    ~JwReplaceChildObjectUndo() override;

private:
    JwHeldObjectNodes heldNodes;
};

class JwReplaceClonedObjectUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwReplaceClonedObjectUndo);

public:
    static void initClass();
    JwReplaceClonedObjectUndo(JwCloneObject* clone, JwTangibleObject* oldClonedObj,
                              JwTangibleObject* newClonedObj, long extraWeight);
    // Makes the clone stand for the old object again.
    void undo() override;

    SoSFNode clone;
    SoSFNode oldClonedObj;
    SoSFNode newClonedObj;

protected:
    ~JwReplaceClonedObjectUndo() override;

private:
    JwHeldObjectNodes heldNodes;
};
