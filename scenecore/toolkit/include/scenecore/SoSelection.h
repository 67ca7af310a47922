#pragma once
// Separator that keeps a list of selected paths through its own subgraph and
// changes it when the user clicks on its children; the highlight render
// actions draw what it holds. Applications select by path or by node too.

#include <scenecore/SoPathList.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSubNode.h>

class SoCallbackList;
class SoPickedPoint;
class SoSearchAction;
class SoSelection;

using SoSelectionPathCB = void(void* userData, SoPath* path);
using SoSelectionClassCB = void(void* userData, SoSelection* selection);
using SoSelectionPickCB = SoPath*(void* userData, const SoPickedPoint* pick);

class SoSelection : public SoSeparator {
    SO_NODE_HEADER(SoSelection)

public:
    enum Policy { SINGLE = 0, TOGGLE = 1, SHIFT = 2 };

    SoSFEnum policy;

    SoSelection();
    explicit SoSelection(int numChildren);

    static void initClass();

    // Selecting from the program runs no start or finish callbacks. Paths
    // are kept from this node on; one that misses it, or ends at it, is not.
    void select(const SoPath* path);
    void select(SoNode* node);
    // An index outside 0 .. getNumSelected() - 1 does nothing.
    void deselect(int which);
    void deselect(const SoPath* path);
    void deselect(SoNode* node);
    void toggle(const SoPath* path);
    void toggle(SoNode* node);
    void deselectAll();

    SbBool isSelected(const SoPath* path) const;
    SbBool isSelected(SoNode* node) const;
    int getNumSelected() const { return selectionList.getLength(); }
    const SoPathList* getList() const { return &selectionList; }
    // Null outside 0 .. getNumSelected() - 1.
    SoPath* getPath(int index) const;
    SoPath* operator[](int index) const { return getPath(index); }

    // With matching, a click selects only when press and release hit the same path.
    void setPickMatching(SbBool flag) { pickMatching = flag; }
    SbBool isPickMatching() const { return pickMatching; }
    SbBool getPickMatching() const { return pickMatching; }

    void addSelectionCallback(SoSelectionPathCB* f, void* userData = nullptr);
    void removeSelectionCallback(SoSelectionPathCB* f, void* userData = nullptr);
    void addDeselectionCallback(SoSelectionPathCB* f, void* userData = nullptr);
    void removeDeselectionCallback(SoSelectionPathCB* f, void* userData = nullptr);
    void addStartCallback(SoSelectionClassCB* f, void* userData = nullptr);
    void removeStartCallback(SoSelectionClassCB* f, void* userData = nullptr);
    void addFinishCallback(SoSelectionClassCB* f, void* userData = nullptr);
    void removeFinishCallback(SoSelectionClassCB* f, void* userData = nullptr);
    void addChangeCallback(SoSelectionClassCB* f, void* userData = nullptr);
    void removeChangeCallback(SoSelectionClassCB* f, void* userData = nullptr);

    // The filter turns a pick into the path to select (or null). With
    // callOnlyIfSelectable, picks that miss this node count as nothing.
    void setPickFilterCallback(SoSelectionPickCB* f, void* userData = nullptr,
                               SbBool callOnlyIfSelectable = TRUE);

    void handleEvent(SoHandleEventAction* action) override;

protected:
    ~SoSelection() override;

    void invokeSelectionPolicy(SoPath* path, SbBool shiftDown);
    void performSingleSelection(SoPath* path);
    void performToggleSelection(SoPath* path);
    // A new, unreferenced copy of the path from this node on, or null.
    SoPath* copyFromThis(const SoPath* path) const;
    void addPath(SoPath* path);
    void removePath(int which);
    int findPath(const SoPath* path) const;

private:
    void constructorCommon();
    // A referenced copy of the first path from this node to the node, or null.
    SoPath* pathTo(SoNode* node) const;
    // The path a button event picked, referenced (the filter's answer), or null.
    SoPath* pickPathOf(SoHandleEventAction* action);
    void handleRelease(SoHandleEventAction* action, SoPath* pickPath);
    void releasePressPath();
    // Around holding a path that begins at this node (see the source).
    void heldPathTaken();
    void heldPathLeaving();
    static void add(SoCallbackList*& list, void* f, void* userData);
    static void remove(SoCallbackList* list, void* f, void* userData);

    static SoSearchAction* searchAction;

    SoPathList selectionList;
    SoCallbackList* selCBList = nullptr;
    SoCallbackList* deselCBList = nullptr;
    SoCallbackList* startCBList = nullptr;
    SoCallbackList* finishCBList = nullptr;
    SoCallbackList* changeCBList = nullptr;
    SoSelectionPickCB* pickCBFunc = nullptr;
    void* pickCBData = nullptr;
    SbBool callPickCBOnlyIfSelectable = TRUE;
    SoPath* mouseDownPickPath = nullptr;
    SbBool pickMatching = TRUE;
};
