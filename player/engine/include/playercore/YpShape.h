#pragma once
// The VRML97 Shape: joins an Appearance and a geometry node and is what the
// render, pick and collision traversals draw, hit and collide with. It keeps
// the appearance state and the geometry's render record up to date for the
// renderer in use, holds transparent shapes back for the sorted pass, and
// tells its two children whether they are live, after the cascade that
// replaced one of them.

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>

#include <memory>

class YpAppearanceState;
class YpGeometryNode;
class YpNodeClass;

class YpShape : public YpNode {
public:
    enum { kAppearance, kGeometry };
    // Change mask bits: the appearance, the geometry, and a renderer that
    // may have changed since the caches were made.
    static constexpr uint32_t kAppearanceChanged = 0x7;
    static constexpr uint32_t kGeometryChanged = 0x7F8;
    static constexpr uint32_t kRendererChanged = 0x800;
    static constexpr uint32_t kEverything = 0x7FF;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpShape(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpShape() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void eventInPending(int fieldIndex) override;
    void childChanged(uint32_t mask, YpNode* child) override;
    void computeBoundingBox(YpBox3f& box) override;
    const YpBox3f& getBoundingBox() override;
    void computeBoundingBox2(YpBox3f& box) override;
    const YpBox3f& getBoundingBox2() override;
    void render(YpRenderAction* action) override;
    void pick(YpPickAction* action) override;
    void collide(YpCollisionAction* action) override;
    void setLive(int flag) override;
    int isLive() override { return liveCount_ > 0; }
    void invalidateCache() override;

    // The geometry field's node as geometry, null when it is none.
    YpGeometryNode* getGeometryNode();
    YpAppearanceState* getAppearanceState() const { return appearanceState_; }
    uint32_t getDirty() const { return dirty_; }

private:
    // Brings the appearance state and the geometry's record up to date for
    // the action's renderer.
    void updateCaches(YpRenderAction* action);
    // The state exists and is the owned default or the Appearance's own.
    bool appearanceStateValid() const;
    void releaseAppearanceState();
    // Drops caches made for another renderer than the action's.
    void dropStaleCaches(YpRenderAction* action);
    // The post-cascade work: liveness moves to the new children.
    YpResult finishChildChange();
    // The node whose liveness follows a field: the one held from before the
    // cascade, if any.
    YpNode* liveChild(int k) const;

    // Cast again on next use after the field changed: an eventIn may store
    // the new node only after the Shape has heard of it.
    YpGeometryNode* geometryNode_ = nullptr;
    bool geometryStale_ = true;
    uint32_t dirty_ = 0;
    YpAppearanceState* appearanceState_ = nullptr;
    std::unique_ptr<YpAppearanceState> ownedState_;
    int liveCount_ = 0;
    uint32_t pendingFields_ = 0;
    std::unique_ptr<AuditedSFNode> held_[2];
    // Last, so a pending call is aborted before anything else goes.
    YpPostCascadeMember<YpShape> postCascade_;
};

extern "C" YpNode* createYpShape(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
