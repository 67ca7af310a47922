#pragma once
// Base of the tool nodes that create or edit one asset with the mouse: the
// draw plane the mouse is followed on (from what was picked, or the view
// plane), the rotation from the standard frame into that plane's frame,
// mouse positions as plane points, and the asset under the mouse.

#include <framework/KxElementId.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/ZvChildNode.h>

#include <memory>

class KxAsset;
class KxMetaMgr;
class SoEvent;
class SoHandleEventAction;
class SoPath;
class SoState;

class KxAssetTool : public ZvChildNode {
    SO_NODE_HEADER(KxAssetTool);

public:
    static void initClass();
    KxAssetTool();

    void handleEvent(SoHandleEventAction* action) override;
    virtual void setMetaMgr(KxMetaMgr* mgr) { metaMgr = mgr; }
    KxMetaMgr* getMetaMgr() const { return metaMgr; }
    KxElementId* getAssetId() { return &assetId; }
    void setAssetId(const KxElementId* id);

    const SbPlane* getPlane() const { return drawPlane.get(); }
    const SbVec3f& getXAxis() const { return xAxis; }
    const SbVec3f& getYAxis() const { return yAxis; }
    bool getHasTransform() const { return hasTransform; }
    const SbMatrix& getAssetTransform() const { return assetTransform; }
    const SbMatrix& getAssetTransformInverse() const { return assetTransformInverse; }

protected:
    ~KxAssetTool() override;

    void reInitialize();
    // Selects (and, with pickable parts, sub-selects) the asset and keeps
    // its id; false when a selection command failed.
    bool updateAssetId(KxAsset* asset);
    // True when the plane came from a pick, false for the view plane.
    bool getDrawPlaneFromMousePick(SoHandleEventAction* action);
    void getDrawPlaneFromPickedAsset(SoHandleEventAction* action);
    void getDrawPlane(const SbVec3f& point, const SbMatrix& objectToWorld);
    void computeAssetTransform();

    // Mouse positions on the draw plane. Without a plane, or when the view
    // line runs parallel to it, the nearest plane point to the line's start.
    SbVec3f getWorldSpacePoint(SoHandleEventAction* action);
    SbVec3f getWorldSpacePoint(const SoEvent* event, SoState* state, SoHandleEventAction* action);
    SbVec3f getWorldSpacePoint(const SbVec2f& normalized, SoState* state);
    SbVec3f getWorldSpacePoint(const SbVec2s& pixel, SoHandleEventAction* action);
    float distanceOnScreen(const SbVec3f& a, const SbVec3f& b, SoHandleEventAction* action);
    float distanceOnScreen(const SbVec2f& a, const SbVec3f& b, SoHandleEventAction* action);
    // The point nearest `point` on the lines through `through` along the
    // x axis, the y axis and the two diagonals of the plane; a tie keeps the
    // earlier line.
    SbVec3f closestOnPlaneLines(const SbVec3f& through, const SbVec3f& point) const;
    // The distance on the plane that `pixels` pixels cover at the mouse.
    float computePickTolerance(SoHandleEventAction* action, int pixels);
    KxAsset* pickedAsset(SoPath* path, const KxElementType& type, bool orDerived);
    KxAsset* pickedFeedback(SoPath* path, const KxElementType& type, bool orDerived);

    KxElementId assetId;
    std::unique_ptr<SbPlane> drawPlane;
    SbVec3f yAxis{0, 1, 0};
    SbVec3f xAxis{1, 0, 0};
    SbMatrix assetTransform = SbMatrix::identity();
    SbMatrix assetTransformInverse = SbMatrix::identity();
    bool hasTransform = false;
    KxMetaMgr* metaMgr = nullptr;

private:
    bool matches(KxAsset* asset, const KxElementType& type, bool orDerived) const;
};
