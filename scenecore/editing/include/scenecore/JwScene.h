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
class JwTangibleObject;
class JwTransformableObject;
class JwUndoBuffer;
class SoGetBoundingBoxAction;
class SoGetMatrixAction;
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
    int dirty = FALSE;
    int resetDirtyOverride = FALSE;
    std::vector<DirtyCallback> dirtyCallbacks;

    // ---- Clipboard, grouping and top-level objects. ----
public:
    // How addObject, addObjects and insertObject record and follow up.
    enum AdditionMode { ADD_WITHOUT_UNDO = 0, ADD_MERGED = 1, ADD_IMMIGRANT = 2, ADD_ONLY = 3 };

    ZvBaseGroup* getSceneRoot() const { return sceneRoot; }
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

private:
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
    ZvBaseGroup* sceneRoot = nullptr;
    SoSeparator* toolsBefore = nullptr;
    SoSeparator* toolsAfter = nullptr;
    SbViewportRegion viewportRegion;
    SoGetMatrixAction* matrixAction = nullptr;
    SoGetBoundingBoxAction* boxAction = nullptr;
    // ---- End of clipboard, grouping and top-level objects. ----
};
