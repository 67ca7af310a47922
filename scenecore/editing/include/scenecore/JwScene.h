#pragma once
// The editable world: the VRML97 graph the editor changes together with
// what editing one world needs — its undo buffer, its dirty state and the
// listeners of that state. The scene manager makes one scene current at a
// time; commands that change the world mark the current scene dirty.
// Selections, tools and the graph operations are added by later layers.

#include <vector>

#include <scenecore/JwApplyMode.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbString.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SbXfBox3f.h>
#include <scenecore/SoBase.h>
#include <scenecore/SoType.h>

class JwCopyBuffer;
class JwGroupingObject;
class JwObject;
class JwObjectList;
class JwPicker;
class JwSelection;
class JwSelector;
class JwTangibleObject;
class JwTransformableObject;
class JwUndoBuffer;
class SbName;
class SbString;
class SoField;
class SoFieldList;
class SoGetBoundingBoxAction;
class SoGetMatrixAction;
class SoMField;
class SoNode;
class SoNodeList;
class SoPath;
class SoPathList;
class SoSeparator;
class ZvBaseGroup;
class ZvFileContext;
class ZvNode;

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
    JwPicker* sceneRoot = nullptr;
    SoGetBoundingBoxAction* bboxAction;
    JwSelector* selector;
    AddSelectionCB* addSelectionCallback = nullptr;
    void* addSelectionData = nullptr;
    int dirty = FALSE;
    int resetDirtyOverride = FALSE;
    std::vector<DirtyCallback> dirtyCallbacks;

    // ---- Clipboard, grouping and top-level objects. ----
public:
    // How addObject, addObjects and insertObject record and follow up.
    enum AdditionMode { ADD_WITHOUT_UNDO = 0, ADD_MERGED = 1, ADD_IMMIGRANT = 2, ADD_ONLY = 3 };

    SoSeparator* getViewerSceneRoot() const { return viewerRoot; }
    ZvFileContext* getFileContext() const { return fileContext; }
    JwCopyBuffer* getCopyBuffer() const { return copyBuffer; }
    // The clipboard is shared between scenes and never owned.
    void setCopyBuffer(JwCopyBuffer* buffer) { copyBuffer = buffer; }
    const SbString& getFilename() const { return filename; }
    void setFilename(const char* name) { filename = name; }

    const SbString& getBaseURL() const { return baseURL; }
    // The fetched URL of the nearest Inline above the tail, else the base.
    SbString getBaseURLForPath(const SoPath* path) const;
    SbString getBaseURLForNode(ZvNode* node) const;
    // The node database's base-URL callback while this scene is current.
    static SbString baseURLCB(void* scene, ZvNode* node);

    void addObject(ZvNode* node, AdditionMode mode);
    void addObjects(const SoNodeList& nodes, AdditionMode mode);
    void insertObject(ZvNode* node, int index, AdditionMode mode);
    // Removes every top-level object, recording each removal.
    void removeAllObjects();
    void getAllTopLevelObjects(JwObjectList& list) const;
    int getNumTopLevelObjects() const;
    // A new, unreferenced path (scene root, index); null for a bad index.
    SoPath* getPathToTopLevelObject(int index) const;
    void findObjects(SoType type, JwObjectList& list) const;
    void findObjectPaths(SoType type, SoPathList& list) const;

    void addGroupChild(JwGroupingObject* group, JwObject* object, int noFollowUp);
    void insertGroupChild(JwGroupingObject* group, JwObject* object, int index, int noFollowUp);
    void removeGroupChild(JwGroupingObject* group, int index);
    void replaceGroupChild(JwGroupingObject* group, int index, JwObject* object, int noFollowUp);
    void addAccessoryObject(JwTransformableObject* owner, JwObject* accessory);
    void insertAccessoryObject(JwTransformableObject* owner, JwObject* accessory, int index);
    void removeAccessoryObject(JwTransformableObject* owner, int index, int removeRoutes);

    void setViewportRegion(const SbViewportRegion& region);
    // The matrix action's own result, valid until the next query.
    const SbMatrix& getMatrix(SoNode* node);
    const SbMatrix& getMatrix(SoPath* path);
    void getMatrices(SoNode* node, SbMatrix& matrix, SbMatrix& inverse);
    void getMatrices(SoPath* path, SbMatrix& matrix, SbMatrix& inverse);
    SbXfBox3f getXfBoundingBox(SoNode* node);
    SbXfBox3f getXfBoundingBox(SoPath* path);
    SbBox3f getBoundingBox(SoNode* node);
    SbBox3f getBoundingBox(SoPath* path);
    SbBox3f getBoundingBox();

    void addToolBefore(SoNode* node, int atFront);
    void addToolAfter(SoNode* node, int atFront);
    void removeToolBefore(SoNode* node);
    void removeToolAfter(SoNode* node);
    int isToolBefore(const SoPath* path) const;
    int isToolAfter(const SoPath* path) const;

    // Groups the top-level objects at the indices, given in selection order
    // (the last is the master), under one new transform that stands where
    // the master will once the others are gone. The selection-driven
    // groupSelections calls this once selections exist.
    int groupTopLevelObjects(JwApplyMode mode, const std::vector<int>& indices);

    // Bakes the matrix above the path's tail into the object; nothing when
    // that matrix is the identity.
    void applyWorldTransformation(SoPath* path, JwObject* object, int saveUndo);
    // The tail's object, carrying its world transformation when tangible.
    JwObject* extractObjectFromPath(SoPath* path);
    // Makes every clone object that shows `former` show `replacement`.
    void replaceAllClones(JwTangibleObject* former, JwTangibleObject* replacement);

    // Rebases every URL of the world onto the new base (undoable with saveUndo).
    void setBaseURL(const char* url, int saveUndo);
    // Absolute against the base, then relative to it; TRUE when changed.
    int relativizeURL(SbString& url) const;
    // Adds the other scene's objects and PROTO definitions, URLs rebased.
    void merge(JwScene* other);

    // The clipboard, driven by the selections.
    int copySelections(JwApplyMode mode);
    int cutSelections(JwApplyMode mode);
    int cloneSelections(JwApplyMode mode);
    int deleteSelections(JwApplyMode mode);
    int paste(JwApplyMode mode);
    // The matrix is applied to the pasted tangible objects.
    int paste(JwApplyMode mode, const SbMatrix& matrix);
    void removeObject(JwSelection* selection, int removeRoutes);
    // Puts the object where the selection's object is (every clone of it
    // when seen through a clone); answers a new selection on it, not added.
    JwSelection* replaceObject(JwSelection* selection, JwObject* replacement);

    // Grouping driven by the selections; forms without a type use a
    // Transform (the group level removed defaults to any group).
    int groupSelections(JwApplyMode mode);
    int ungroupSelections(JwApplyMode mode);
    int addToGroup(JwApplyMode mode);
    int detachFromGroup(JwApplyMode mode);
    int createParentGroupOverEach(JwApplyMode mode);
    int createParentGroupOverEach(JwApplyMode mode, SoType type);
    int createParentGroupOverAll(JwApplyMode mode, int* sameParent);
    int createParentGroupOverAll(JwApplyMode mode, SoType type, int* sameParent);
    int createParentGroupOverSelection(JwApplyMode mode, JwSelection* selection,
                                       JwSelection*& made);
    int createParentGroupOverSelection(JwApplyMode mode, SoType type, JwSelection* selection,
                                       JwSelection*& made);
    int removeGroupLevel(JwApplyMode mode);
    int removeGroupLevel(JwApplyMode mode, SoType type);
    // Writes the selected objects to the file and puts one Inline of it in
    // their place; FALSE, with nothing changed, when the file cannot be
    // written.
    int convertSelectionsToInline(JwApplyMode mode, const char* fileName, int* sameParent);
    int hideSelectedObjects(JwApplyMode mode);
    int hideUnselectedObjects(JwApplyMode mode);
    int showSelectedObjects(JwApplyMode mode);
    int showAllObjects(JwApplyMode mode);
    // Shows or hides the icons of a kind of iconic object (or of all with
    // the iconic object type), recording the change; FALSE for a type that
    // is no iconic kind.
    int changeIconVisibility(SoType type, int visible);
    // Gives every directional light without a location one, where its
    // light enters the world.
    void placeAllDirectionalLights();
    void placeDirectionalLight(SoPath* path);

private:
    void processURLs(ZvNode* node, int absolute);
    void removeAllClones(JwObject* object, int removeRoutes);
    void removeAllInstances(JwObject* object, int removeRoutes);
    void removeExternalRoutes(JwObject* object);
    // The objects come out master first, each referenced once by the list.
    void saveObjectsAndDeselect(JwObjectList& objects, int innerOnly);
    void addAndSelectTopLevelObject(JwObject* object, int process, int index);
    void addAndSelectTopLevelObjects(const JwObjectList& objects, int process);
    void selectTopLevelObject(int index);
    JwGroupingObject* makeGroupObject(SoType type);
    JwSelection* createParentGroupForSelection(JwSelection* selection, SoType type);
    int removeGroupLevelInSelection(JwApplyMode mode, SoType type, JwSelection* selection);
    void hideIfUnselected(JwObject* object);
    void changeVisibility(JwObject* object, int visible, int recursive);
    void createWorld();
    void releaseWorld();
    void objectifyAndAdd(const SoNodeList& nodes, int undo, int index);
    void findClones(int undo, int merge);
    void addObjectsAt(const SoNodeList& nodes, int index, AdditionMode mode);
    void bindNewNodes(const SoNodeList& nodes);
    void bindAllNodes();

    // The scene whose base-URL callback the node database holds.
    static inline JwScene* baseURLScene = nullptr;
    SbString baseURL;
    SbString filename;
    JwCopyBuffer* copyBuffer = nullptr;
    ZvFileContext* fileContext = nullptr;
    SoSeparator* viewerRoot = nullptr;
    SoSeparator* toolsBefore = nullptr;
    SoSeparator* toolsAfter = nullptr;
    SbViewportRegion viewportRegion;
    SoGetMatrixAction* matrixAction = nullptr;
    SoGetBoundingBoxAction* boxAction = nullptr;
    // ---- End of clipboard, grouping and top-level objects. ----
};
