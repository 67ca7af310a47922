#pragma once
// Editable object of an LOD node: its children are the levels, and adding,
// inserting or removing one keeps one range value between every two
// neighbouring levels.

#include <scenecore/JwSingletonGroupObject.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SoFields.h>

class ZvLOD;

class JwLODObject : public JwSingletonGroupObject {
    SO_NODE_HEADER(JwLODObject);

public:
    static void initClass();
    JwLODObject();

    ZvLOD* getLOD() const;
    // An explicit choice: later deselections no longer restore automatic
    // level selection.
    void setActive(int active);
    int isActive() const;
    void setLevel(int level);
    int getLevel() const;

    // Unless the scene is undoing, each adjusts `range` with an undo item.
    void addChild(JwObject* object) override;
    void insertChild(JwObject* object, int index) override;
    void removeChild(int index) override;
    int isOrdered() const override { return TRUE; }
    // A selection inside a level freezes the node on that level until the
    // last such selection goes.
    void respondToSelection(JwSelection* selection) override;
    void respondToDeselection(JwSelection* selection) override;

    static int canCreate(ZvNode* node);

protected:
    ~JwLODObject() override;

private:
    // A range value for new level k, between its neighbours.
    void addRangeValue(int k);
    // The level holding a selection inside this object, or -1.
    int levelOf(JwSelection* selection) const;

    int restoreActive = TRUE;
    int innerSelections = 0;
};

// Undo items of an LOD object's active flag and level.
class JwLODObjectActiveUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwLODObjectActiveUndo);

public:
    static void initClass();
    JwLODObjectActiveUndo(JwLODObject* object, long itemWeight);
    void undo() override;

    SoSFNode object;
    SoSFInt32 value;

protected:
    ~JwLODObjectActiveUndo() override;
};

class JwLODObjectLevelUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwLODObjectLevelUndo);

public:
    static void initClass();
    JwLODObjectLevelUndo(JwLODObject* object, long itemWeight);
    void undo() override;

    SoSFNode object;
    SoSFInt32 value;

protected:
    ~JwLODObjectLevelUndo() override;
};
