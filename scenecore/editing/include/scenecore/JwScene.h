#pragma once
// The editable world: the VRML97 graph the editor changes together with
// what editing one world needs — its undo buffer, its dirty state and the
// listeners of that state. The scene manager makes one scene current at a
// time; commands that change the world mark the current scene dirty.
// Selections, tools and the graph operations are added by later layers.

#include <vector>

#include <scenecore/JwApplyMode.h>
#include <scenecore/SoBase.h>

class JwSelection;
class JwSelector;
class SoField;
class SoFieldList;
class SoMField;
class SoPath;
class ZvNode;
class SbName;
class SbString;
class JwUndoBuffer;
class SoGetBoundingBoxAction;
class ZvBaseGroup;
class JwPicker;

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
    // Selections (each change runs in one selector bracket).
    using AddSelectionCB = int(void* data, JwScene* scene, JwSelection* selection);
    int getNumSelections() const;
    JwSelection* getSelection(int index) const;
    JwSelection* getMasterSelection() const;
    int findSelection(const JwSelection* selection) const;
    void beginSelectionChanges();
    void endSelectionChanges();
    void addSelection(JwSelection* selection);
    void removeSelection(JwSelection* selection);
    void removeSelection(int index);
    void removeAllSelections();
    int areSelectionsBounded() const;
    // The callback may refuse additive selections.
    void setAddSelectionCallback(AddSelectionCB* callback, void* data);

    // A click in a view: the path (or null for a click on nothing) turns
    // into a selection by the selection policy.
    int pick(const SoPath* path, int additive);
    void selectOnly(JwSelection* selection);
    // Index -1 appends; FALSE when the add-selection callback refuses.
    int selectAlso(JwSelection* selection, int index);
    void deselect(JwSelection* selection);
    // Makes the selection the master.
    void reselect(JwSelection* selection);
    int selectAll(JwApplyMode mode);
    int deselectAll(JwApplyMode mode = JW_APPLY);
    int selectAllInContext(JwApplyMode mode);
    int deselectAllInContext(JwApplyMode mode);
    int selectParent(JwApplyMode mode);
    int selectChild(JwApplyMode mode);
    int selectPreviousSibling(JwApplyMode mode);
    int selectNextSibling(JwApplyMode mode);
    // After the scene manager changed the policy; TRUE while undoing.
    void selectionPolicyChanged(int isUndo);

    // Routes, names and field values, each change with its undo item.
    enum RouteProblem {
        ROUTE_VALID = 0,
        NULL_FIELD = 1,
        IDENTICAL_FIELDS = 2,
        CONTAINER_NOT_NODE = 3,
        INCOMPATIBLE_TYPES = 4,
        NOT_ROUTABLE = 5,
        ROUTE_EXISTS = 6,
        IN_CLOSED_INLINE = 7,
        DIFFERENT_INLINES = 8,
        INCOMPATIBLE_NODE_TYPES = 9,
        CHILDREN_IN_ANCESTOR = 10
    };
    int canRoute(SoField* from, SoField* to, RouteProblem& problem) const;
    // Leaves the text unchanged for an unknown problem.
    static void getProblemString(int problem, SbString& text);
    // Records an undo item only for a route that did not exist and was made.
    void createRoute(SoField* from, SoField* to);
    void removeRoute(SoField* from, SoField* to);
    void setNodeName(ZvNode* node, const SbName& name);
    // With asString a string field takes the text as it stands.
    void setFieldValue(SoField* field, const char* text, int respond, int asString);
    void setIndexedFieldValue(SoMField* field, int index, const char* text, int respond,
                              int asString);
    // With respond the field's node may keep other fields in step (an
    // interpolator's keys and values); the whole node is then recorded.
    void insertFieldValue(SoMField* field, int index, const char* text, int respond, int asString);
    void removeFieldValue(SoMField* field, int index, int respond);
    // The routes between the selected objects' nodes and the rest, as
    // from-to pairs; answers the number of routes.
    int findExternalRoutes(SoFieldList& list) const;

protected:
    ~JwScene() override;
    bool readInstance(SoInput* /*in*/, unsigned short /*flags*/) override { return false; }

private:
    struct DirtyCallback {
        DirtyChangeCB* function;
        void* data;
    };
    void callDirtyCallbacks();
    JwSelection* findSelectionOnPath(const SoPath* path) const;
    JwSelection* createSelection(const SoPath* pickPath) const;
    void selectionMessage(unsigned int textId, JwSelection* selection) const;
    void changeFieldValues(SoMField* field, int index, const char* text, int respond, int asString,
                           int removal);

    static inline SoType classTypeId = SoType::badType();
    JwUndoBuffer* undoBuffer;
    JwPicker* sceneRoot;
    SoGetBoundingBoxAction* bboxAction;
    JwSelector* selector;
    AddSelectionCB* addSelectionCallback = nullptr;
    void* addSelectionData = nullptr;
    int dirty = FALSE;
    int resetDirtyOverride = FALSE;
    std::vector<DirtyCallback> dirtyCallbacks;
};
