#pragma once
// The editable world: the VRML97 graph the editor changes together with
// what editing one world needs — its undo buffer, its dirty state and the
// listeners of that state. The scene manager makes one scene current at a
// time; commands that change the world mark the current scene dirty.
// Selections, tools and the graph operations are added by later layers.

#include <vector>

#include <scenecore/SoBase.h>

class JwSelector;
class JwUndoBuffer;
class SoGetBoundingBoxAction;
class ZvBaseGroup;
class ZvGroup;

class JwScene : public SoBase {
public:
    using DirtyChangeCB = void(void* data, JwScene* scene);

    JwScene();

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    JwUndoBuffer* getUndoBuffer() const { return undoBuffer; }
    // The root of the edited world; path names are relative to it.
    ZvBaseGroup* getSceneRoot() const;
    JwSelector* getSelector() const { return selector; }
    int isInMiddleOfSelectionChanges() const;

    // Sets the flag, records a JwDirtyUndo (unless the override is on) and
    // tells the listeners; nothing when already dirty.
    void markDirty();
    // Clears the flag unless the override keeps the scene dirty.
    void resetDirty();
    int isDirty() const { return dirty; }
    int isResetDirtyOverride() const { return resetDirtyOverride; }
    void setResetDirtyOverride(int flag) { resetDirtyOverride = flag; }
    void addDirtyChangeCallback(DirtyChangeCB* callback, void* data);
    void removeDirtyChangeCallback(DirtyChangeCB* callback, void* data);

    // Told by the scene manager when it becomes (or stops being) current.
    void setCurrent(int isCurrent);
    // Selection operations: no selections exist at this layer yet.
    void deselectAll() {}
    void selectionPolicyChanged(int /*isUndo*/) {}

protected:
    ~JwScene() override;
    bool readInstance(SoInput* /*in*/, unsigned short /*flags*/) override { return false; }

private:
    struct DirtyCallback {
        DirtyChangeCB* function;
        void* data;
    };
    void callDirtyCallbacks();

    static inline SoType classTypeId = SoType::badType();
    JwUndoBuffer* undoBuffer;
    ZvGroup* sceneRoot;
    SoGetBoundingBoxAction* bboxAction;
    JwSelector* selector;
    int dirty = FALSE;
    int resetDirtyOverride = FALSE;
    std::vector<DirtyCallback> dirtyCallbacks;
};
