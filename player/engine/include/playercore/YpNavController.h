#pragma once
// Where the camera of a scene is, decided once per rendered frame. Until the
// user navigation comes, the controller keeps the camera on the bound
// Viewpoint: a newly bound one puts it at its position, orientation and
// field of view at once, and it follows the Viewpoint's fields and place in
// the world. The bound NavigationInfo gives the clip distances; the
// headlight stays off.

#include <playercore/YpNavigationListener.h>

#include <portmath/KqrMatrix.h>

class YpNode;
class YpSceneManager;

class YpNavController : public YpNavigationListener {
public:
    explicit YpNavController(YpSceneManager* manager) : manager_(manager) {}

    void updateCurrentViewpoint(YpViewpoint* viewpoint, int reason) override;
    void updateViewpointBinding(YpViewpoint* viewpoint, int reason) override;
    void updateCurrentViewpointTransform(YpViewpoint* viewpoint, const KqrMatrix& matrix) override;
    void updateViewpointActiveStatus(YpViewpoint* viewpoint) override {}
    void navigationInfoBound(YpNavigationInfo* info) override;

    // The frame's step (Transaction Manager thread): places the camera when
    // the bound Viewpoint or its place changed.
    void navigate(YpNode* root);
    // The world went: nothing is bound any more.
    void resetScene();

    YpViewpoint* getCurrentViewpoint() const { return current_; }

private:
    void placeCamera();
    void updateClipDistances();

    YpSceneManager* manager_;
    YpViewpoint* current_ = nullptr;  // not referenced: the bind stacks tell when it goes
    YpNavigationInfo* navigationInfo_ = nullptr;
    KqrMatrix transform_;
    float scale_ = 1;
    bool placementPending_ = false;
};
