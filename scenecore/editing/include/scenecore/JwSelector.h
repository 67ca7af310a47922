#pragma once
// The ordered selections of a scene (the last is the master). Every change
// happens between beginChanges and endChanges and is recorded for undo;
// the objects on a selection's path and the editors hear of each one.

#include <scenecore/JwApplyMode.h>
#include <scenecore/JwSFPointer.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFInt32.h>

#include <vector>

class JwGroupingObject;
class JwSelection;
class JwUndoBuffer;
class SoGetBoundingBoxAction;
class SoPath;
class SoSearchAction;
class ZvBaseGroup;
struct ZvDBChangeData;

class JwSelector {
public:
    enum Flags : unsigned long {
        HAS_PARENT_OBJECT = 0x01,
        IS_GROUPING = 0x02,
        HAS_SEVERAL_CHILDREN = 0x04,
        IN_CLONE = 0x08,
        IS_BOUNDED = 0x10,
        HAS_SUBSELECTION_FIELD = 0x20,
        HAS_SUBSELECTION_DETAIL = 0x40
    };
    enum Direction { PARENT = 0, CHILD = 1, PREVIOUS_SIBLING = 2, NEXT_SIBLING = 3 };

    JwSelector(ZvBaseGroup* sceneRoot, JwUndoBuffer* undoBuffer,
               SoGetBoundingBoxAction* bboxAction);
    ~JwSelector();
    JwSelector(const JwSelector&) = delete;
    JwSelector& operator=(const JwSelector&) = delete;

    JwSelection* get(int index) const;
    int getNum() const { return static_cast<int>(selections.size()); }
    JwSelection* getMaster() const { return selections.empty() ? nullptr : selections.back(); }
    int getMasterIndex() const { return getNum() - 1; }
    int find(const JwSelection* selection) const;
    int isInMiddleOfChange() const { return inMiddle; }

    int isMaster(unsigned long mask) const { return (masterFlags & mask) != 0; }
    int isAnySecondary(unsigned long mask) const { return (secondaryFlags & mask) != 0; }
    int isAny(unsigned long mask) const { return ((masterFlags | secondaryFlags) & mask) != 0; }

    void beginChanges(int noUndo);
    void endChanges(int noUndo);
    void add(JwSelection* selection, int noUndo);
    void insert(JwSelection* selection, int index, int noUndo);
    void remove(int index, int noUndo);
    void remove(JwSelection* selection, int noUndo) { remove(find(selection), noUndo); }
    void removeAll();
    void addAll();

    int selectInDirection(JwApplyMode mode, Direction direction);

    static void fieldChangeCB(void* selector, const ZvDBChangeData* data);

    // Appends the grouping object's path to child `index` (its head is the
    // object's own node, already the path's tail); FALSE leaves the path as
    // it was when there is no such child carrying an object.
    static int appendChildPath(SoPath* path, const JwGroupingObject* group, int index);

private:
    int addLowest(SoPath* path);
    unsigned long computeFlags(JwSelection* selection) const;
    void saveUndo(int operation, JwSelection* selection, int index);
    void respond(JwSelection* selection, int added);
    void removeDuplicates(JwSelection* selection);
    int isDuplicateSelection(JwSelection* a, JwSelection* b) const;
    int siblingIndex(Direction direction, ZvBaseGroup* group, int k) const;
    void fieldChanged(const ZvDBChangeData* data);
    void unregisterFieldCallback();

    ZvBaseGroup* sceneRoot;
    JwUndoBuffer* undoBuffer;
    SoGetBoundingBoxAction* bboxAction;
    std::vector<JwSelection*> selections;
    int inMiddle = FALSE;
    unsigned long masterFlags = 0;
    unsigned long secondaryFlags = 0;
    SoSearchAction* searchAction;
    int callbackRegistered = FALSE;
    int undoLast = FALSE;
};

// One change of the selector's list: undone by the opposite change.
class JwSelectorUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwSelectorUndo);

public:
    enum Operation { BEGIN = 0, END = 1, ADD = 2, REMOVE = 3 };

    static void initClass();
    JwSelectorUndo(JwSelector* selector, int undoLast, Operation operation, JwSelection* selection,
                   int index);
    void undo() override;
    int alwaysUndoLast() override { return undoLastFlag; }

    JwSFPointer selector;
    SoSFEnum operation;
    JwSFPointer selection;
    SoSFInt32 index;
    SoMFInt32 selectionIndices;
    SoMFInt32 pickIndices;

protected:
    ~JwSelectorUndo() override;

private:
    int undoLastFlag;
};
