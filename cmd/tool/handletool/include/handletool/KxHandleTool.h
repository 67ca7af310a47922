#pragma once
// Base of the tools that manipulate the selection (rotate, distance, scale):
// a group in the document's tool group whose subclasses hang their handles
// below it. It finds the selected asset's scene path, matrix and box.

#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SbXfBox3f.h>
#include <scenecore/ZvGroup.h>

class KxAsset;
class KxEffect;
class KxMetaMgr;
class KxSelectableElement;
class SoPath;
class SoGetBoundingBoxAction;
class SoGetMatrixAction;
class SoHandleEventAction;
class ZvSearchAction;

class KxHandleTool : public ZvGroup {
    SO_NODE_HEADER(KxHandleTool);

public:
    static void initClass();
    KxHandleTool();

    void handleEvent(SoHandleEventAction* action) override;
    virtual void setMetaMgr(KxMetaMgr* mgr) { metaMgr = mgr; }
    KxMetaMgr* getMetaMgr() const { return metaMgr; }

    // The path from the document's scene root to the selected asset (or the
    // asset of a selected effect's tri-skewer); null when there is none.
    // Owned by the search; valid until the next search.
    SoPath* getPathToSelection();
    SoPath* getPathToAsset(KxAsset* asset);
    KxAsset* getSelectedAsset() const;
    // Something is selected and the first is a tangible asset.
    bool selectionOkForManip() const;
    // An effect with a manipulated asset becomes that asset (1); else 0.
    static int GetAssetFromEffect(KxSelectableElement*& element, KxEffect*& effect);

    SbMatrix getLocalToWorld(SoPath* path, const SbViewportRegion& region);
    SbMatrix getSelectionLocalToWorld(const SbViewportRegion& region);
    SbBox3f getBoundingBox(SoPath* path, const SbViewportRegion& region);
    SbBox3f getSelectionBoundingBox(const SbViewportRegion& region);
    SbXfBox3f getXfBoundingBox(SoPath* path, const SbViewportRegion& region);
    SbXfBox3f getSelectionXfBoundingBox(const SbViewportRegion& region);
    SbVec3f getBoundingBoxCenter(SoPath* path, const SbViewportRegion& region);
    SbVec3f getSelectionBoundingBoxCenter(const SbViewportRegion& region);

protected:
    ~KxHandleTool() override;

private:
    SoGetBoundingBoxAction* boxAction(SoPath* path, const SbViewportRegion& region);

    ZvSearchAction* searchAction = nullptr;
    SoGetBoundingBoxAction* boundingBoxAction = nullptr;
    SoGetMatrixAction* matrixAction = nullptr;
    KxMetaMgr* metaMgr = nullptr;
};

// The start-up task of the module: its resource module, the selection
// tool's switch command and the documents' picker.
void RegisterHandleToolDll();
