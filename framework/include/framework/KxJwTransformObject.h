#pragma once
// The editing object on an asset's transforms (and on the transforms of the
// effects that move assets): it routes the framework's gestures to
// responses of their own, honours an asset's refusal to be scaled, moves a
// finished scale into the asset, keeps the tri-skewer in step and hosts the
// texture-centre push pin as the transform's first child. It saves no undo
// of its own: the motion commands undo by sending the inverse gesture.

#include <scenecore/JwTransformObject.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>

class KxAsset;
class KxMetaMgr;
class KxMotionMgrServices;
class KxTriSkewerServices;
class ZvNode;

class KxJwTransformObject : public JwTransformObject {
    SO_NODE_HEADER(KxJwTransformObject);

public:
    static void initClass();
    KxJwTransformObject();

    // The application's active meta manager unless one was set.
    KxMetaMgr* getMetaMgr();
    void setMetaMgr(KxMetaMgr* mgr) { metaMgr = mgr; }

    void saveUndoItemsBeforeTransform() override {}
    void saveUndoItemsForTransform() override {}
    void saveUndoItemsAfterTransform() override {}

    void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                              const SbMatrix& objectToGesture) override;
    void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                               const SbMatrix& objectToGesture) override;
    // Ends with the asset manager's transform-changed callbacks.
    void respondToMotionEnd(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                            const SbMatrix& objectToGesture) override;

    // Replaces the motion manager's pin at child 0 by `pin` (null: none).
    void setPushPin(ZvNode* pin);
    ZvNode* getPushPin() const;

    // The compensation factor of a view-dependent move: how much farther
    // from the view point the asset is, never 0 or negative.
    static float compensationFactor(float motionAmount, float startDistance);

#define KX_TRANSFORM_RESPONSE(name)                                              \
    virtual void name(JwMotionGesture* gesture, const SbMatrix& gestureToObject, \
                      const SbMatrix& objectToGesture)
    KX_TRANSFORM_RESPONSE(respondToScaleStart);
    KX_TRANSFORM_RESPONSE(respondToScaleEnd);
    KX_TRANSFORM_RESPONSE(respondToScaleMiddle);
    KX_TRANSFORM_RESPONSE(respondToRotateMiddle);
    KX_TRANSFORM_RESPONSE(respondToLineOfSightStart);
    KX_TRANSFORM_RESPONSE(respondToLineOfSightMiddle);
    KX_TRANSFORM_RESPONSE(respondToLineOfSightEnd);
    KX_TRANSFORM_RESPONSE(respondToInLineStart);
    KX_TRANSFORM_RESPONSE(respondToInLineMiddle);
    KX_TRANSFORM_RESPONSE(respondToInLineEnd);
    KX_TRANSFORM_RESPONSE(respondToCenterStart);
    KX_TRANSFORM_RESPONSE(respondToCenterMiddle);
    KX_TRANSFORM_RESPONSE(respondToCenterEnd);
    KX_TRANSFORM_RESPONSE(respondToPixelsInPlaneStart);
    KX_TRANSFORM_RESPONSE(respondToPixelsInPlaneMiddle);
    KX_TRANSFORM_RESPONSE(respondToEffectLimitStart);
    KX_TRANSFORM_RESPONSE(respondToEffectLimitMiddle);
    KX_TRANSFORM_RESPONSE(respondToEffectLimitEnd);
    KX_TRANSFORM_RESPONSE(respondToUVCenterMiddle);
#undef KX_TRANSFORM_RESPONSE

protected:
    ~KxJwTransformObject() override;

    KxAsset* getAssetFromXform(ZvTransform* transform) const;
    ZvTransform* getScaleTransform(ZvTransform* transform) const;
    SbBox3f getAssetBoundingBox();
    SbVec3f getAssetCenter();
    void moveScaleFromXform(bool nonUniform);
    void respondToScaleCompensationEnd();

private:
    KxMotionMgrServices* motionMgr();
    KxTriSkewerServices* triSkewerIfOwnDragger();
    void updateDraggerSizes();
    bool assetPermitsScaling();
    SoPath* pathFromSceneRoot();
    // Re-centres on the asset's centre and notes the start distance.
    void beginCompensation(const SbVec3f& viewPoint);
    void moveAlongFromStart(const SbVec3f& offset, bool compensate, float motionAmount,
                            const SbMatrix& gestureToObject);

    SbMatrix rotateStartMatrix = SbMatrix::identity();
    KxMetaMgr* metaMgr = nullptr;
    SbVec3f startTranslation{0.0f, 0.0f, 0.0f};
    SbVec3f lineOfSightDirection{0.0f, 0.0f, 1.0f};
    SbVec3f savedCenter{0.0f, 0.0f, 0.0f};
    bool centerWasDefault = true;
    float startDistance = 0.0f;
    SbPlaneProjector planeProjector{false};
    SbVec2f startScreenPoint{0.0f, 0.0f};
};
