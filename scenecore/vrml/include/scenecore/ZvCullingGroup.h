#pragma once
// A grouping node with a declared or measured bounding box: culls itself
// against the view volume, caches its box and its rendering, and skips its
// children for rays that miss the box. Base of Group, Transform, Billboard,
// Collision and Anchor.

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvMFNode.h>

class SoBoundingBoxCache;
class SoGLCacheList;
class SoGetBoundingBoxAction;
class SoState;

class ZvCullingGroup : public ZvBaseGroup {
    SO_NODE_ABSTRACT_HEADER(ZvCullingGroup);

public:
    static void initClass();

    ZvMFNode children;
    SoSFVec3f bboxCenter;
    SoSFVec3f bboxSize;
    ZvMFNode addChildren;
    ZvMFNode removeChildren;

    void notify(SoNotList* list) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void rayPick(SoRayPickAction* action) override;
    void count(ZvCountAction* action) override;
    FieldAccess getFieldAccess(const SoField* field) const override;

    // TRUE when the group lies outside the view volume; narrows the bits of
    // the axes still to be tested.
    virtual SbBool cullTest(SoGLRenderAction* action, int& cullBits);

    SbBool wasCulledAtLastRender() const { return culledAtLastRender_; }

protected:
    ZvCullingGroup();
    ~ZvCullingGroup() override;

private:
    SbBool hasDeclaredBox() const { return !bboxCenter.isDefault() || !bboxSize.isDefault(); }
    void createBBoxCache(SoState* state, const SbViewportRegion& region);
    SoGetBoundingBoxAction* boxAction(const SbViewportRegion& region);
    void releaseBBoxCache();
    // Measures the children into a new cache and adds it to the action.
    void buildBBoxCache(SoGetBoundingBoxAction* action);

    int culledAtLastRender_ = FALSE;
    SoBoundingBoxCache* bboxCache_ = nullptr;
    SoGLCacheList* renderCaches_ = nullptr;
    int cullBitsOnEntry_ = 0;
    int cullBitsAfterTest_ = 0;
    SoGetBoundingBoxAction* boxAction_ = nullptr;
};
