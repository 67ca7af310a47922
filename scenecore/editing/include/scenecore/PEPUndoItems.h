#pragma once
// Undo items of face-set editing: the point selection with its master
// feature, the same restored after a rebuild, and the whole face set with
// its attribute nodes, and the selection display after a point motion.

#include <scenecore/JwUndoItem.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoSFNode.h>

class JwPEPObject;
class ZvNode;

class PEPSubselectionUndoItem : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(PEPSubselectionUndoItem);

public:
    static void initClass();
    PEPSubselectionUndoItem(JwPEPObject* object, long extraWeight);
    void undo() override;
    void dump() override;

protected:
    ~PEPSubselectionUndoItem() override;
    // Selects the saved points in their order and restores the master.
    void restoreSelection();

    JwPEPObject* object;
    SbIntList selectedPoints;
    int feature = 0;
    int vertex = -1;
    int edgeA = -1;
    int edgeB = -1;
    int face = -1;
};

// Undone after the command's other items: the lists are rebuilt from the
// restored coordIndex first.
class PEPReactionUndo : public PEPSubselectionUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(PEPReactionUndo);

public:
    static void initClass();
    PEPReactionUndo(JwPEPObject* object, long extraWeight);
    void undo() override;
    int alwaysUndoLast() override { return TRUE; }
    void dump() override;

protected:
    ~PEPReactionUndo() override;
};

class PEPObjectPEPOperationUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(PEPObjectPEPOperationUndo);

public:
    static void initClass();
    PEPObjectPEPOperationUndo(JwPEPObject* object, long extraWeight);
    void undo() override;
    void dump() override;

protected:
    ~PEPObjectPEPOperationUndo() override;

    JwPEPObject* object;
    ZvNode* faceSetCopy = nullptr;
    ZvNode* coordCopy = nullptr;
    ZvNode* normalCopy = nullptr;
    ZvNode* texCoordCopy = nullptr;
    ZvNode* colorCopy = nullptr;
};

// Saved before a point motion beside the coordinate values' own undo item;
// its undo tells the selection display that the points moved back.
class JwPEPObjectMotionCBUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwPEPObjectMotionCBUndo);

public:
    static void initClass();
    explicit JwPEPObjectMotionCBUndo(JwPEPObject* object);
    void undo() override;

    SoSFNode pepObj;

protected:
    ~JwPEPObjectMotionCBUndo() override;

private:
    ZvNode* objectNode = nullptr;
};
