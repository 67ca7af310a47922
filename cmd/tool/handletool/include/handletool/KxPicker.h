/*
 * Declares a group node that overrides handleEvent and keeps the state of a gesture between
 * events, since a press, the moves after it and the release arrive as separate calls. Its flags,
 * points, projector and view volume are members for that reason. A drag can also be handed in from
 * outside; that call has no event action to read from, so the point, position and view volume come
 * as arguments.
 */
#pragma once
// The node above the document's content that turns clicks in the 3D view
// into selection changes and drags and arrow keys into moves of the
// selection. It sees every event the nodes below it leave unhandled.

#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvSFNode.h>

#include <memory>

class KxAsset;
class KxManipGuideLines;
class KxMetaMgr;
class SbMatrix;
class SbPlane;
class SoEvent;
class SoPath;
class SoPickedPoint;
class KxElementType;

class KxPicker : public ZvGroup {
    SO_NODE_HEADER(KxPicker);

public:
    static void initClass();
    KxPicker();

    ZvSFNode myGuideLinesField;

    // Stores the pointer as it is; it starts null and is shared with the asset lookups and
    // commands through the member, so it has to outlive its use here.
    void setMetaMgr(KxMetaMgr* mgr) { metaMgr = mgr; }
    KxMetaMgr* getMetaMgr() const { return metaMgr; }
    void handleEvent(SoHandleEventAction* action) override;
    // Hands a drag of a whole path over from its sub-selection tool.
    void initDragFromSubSelection(const SbVec3f& point, const SbVec2f& position,
                                  const SbViewVolume& volume);
    KxManipGuideLines* getGuideLines() const { return guideLines; }

protected:
    // Protected, so outside code can neither delete a picker nor put one on the stack; like other
    // scene nodes it goes away through its reference count.
    ~KxPicker() override;

private:
    // Asset lookups along a pick path.
    KxAsset* findAsset(SoPath* path, bool fromLeaf);
    KxAsset* findAssetFromLeaf(SoPath* path);
    KxAsset* findAssetFromRoot(SoPath* path);
    KxAsset* findSelectedAsset(SoPath* path);
    KxAsset* findFeedbackFromLeaf(SoPath* path, const KxElementType& type);

    void press(SoHandleEventAction* action);
    void release(SoHandleEventAction* action);
    void mouseMove(SoHandleEventAction* action);
    void keyEvent(SoHandleEventAction* action);

    // Moving the selection.
    void enableTranslation(SoHandleEventAction* action, const SoPickedPoint* point, bool dropPath);
    void initDrag(const SbVec3f& point, const SbVec2f& position);
    void initTranslation();
    void computeSelectionToWorld();
    void startTranslation(bool ctrl);
    void continueTranslation(bool ctrl);
    void endTranslation(bool ctrl);
    void cancelTranslation(bool ctrl);
    void runTranslation(bool ctrl, int stage, bool zero, bool chainable);
    void computeTranslationAmount(const SbVec2f& position);
    SbVec3f getClosestAssetAxisPoint(const SbVec2f& position);
    SbVec3f getClosestPlaneAxisPoint(const SbVec2f& position);
    void handleShiftCtrlKey(const SbVec2f& position, const SoEvent* event);
    void handleArrowKey(SoHandleEventAction* action);
    void enableGuideLines(const SbVec3f& q);
    void disableGuideLines();
    void amountsFrom(const SbVec3f& move);
    void updateStatus(float x, float y);
    void updateStatus(float x);
    void clearStatus();
    SoNode* sceneRoot() const;
    SoPath* findAssetPath(KxAsset* asset) const;
    // The word "class" in the parameter declares KxCmd on the spot, which is why it is absent from
    // the forward declarations above.
    bool executeInvisible(class KxCmd* cmd);

    // These flags outlive a single event and all start false, the state of a picker with no
    // gesture running.
    bool translationEnabled = false;
    bool translating = false;
    bool dragInitialised = false;
    bool started = false;
    bool ctrlFlag = false;
    bool shiftFlag = false;
    bool buttonDown = false;
    bool nudging = false;
    bool dragging = false;
    bool pendingDeSubSelect = false;
    SbPlaneProjector projector;
    SbViewVolume viewVolume;
    SbVec3f startPoint;
    // Owned here, as is selectionToWorld. SbPlane and SbMatrix are only forward-declared in this
    // header, so the destructor has to be defined where both types are complete.
    std::unique_ptr<SbPlane> movePlane;
    SbVec3f anchor;
    // The starting axes are the unit Y and X vectors, at right angles to each other, so together
    // they span the XY plane until other values are set.
    SbVec3f upAxis{0, 1, 0};
    SbVec3f rightAxis{1, 0, 0};
    // A plain pointer takes no reference on the path by itself, and paths are reference counted,
    // so any code that keeps one here across events must hold a reference explicitly.
    SoPath* pickPath = nullptr;
    std::unique_ptr<SbMatrix> selectionToWorld;
    // Does not keep the asset alive, so it may be used only while that asset still exists.
    KxAsset* pendingTextAsset = nullptr;
    SbVec3f pendingTextPoint;
    SbVec3f worldTranslation;
    SbVec2f screenOffset{0, 0};
    float amountX = 0;
    float amountY = 0;
    SbVec2s pressPosition;
    SbVec2f pressNormalized;
    KxManipGuideLines* guideLines = nullptr;
    KxMetaMgr* metaMgr = nullptr;
};
