#pragma once
// A bindable container of geometry (not in VRML97): only the bound one takes
// part in the scene, drawn by the render action at the start of every frame
// before the world; its children are live only while it is bound. A tree of
// DividingPlane nodes under it draws front to back.

#include <playercore/YpBindableNode.h>

#include <memory>

class NodeListOrder;
class YpMFNode;

class YpFrontToBackGroup : public YpBindableNode {
public:
    enum { kChildren = kNumBindableFields };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpFrontToBackGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpFrontToBackGroup() override;

    const YpGuid& getTypeGuid() const override;
    void render(YpRenderAction* action) override;
    void computeBoundingBox(YpBox3f& box) override;
    const YpBox3f& getBoundingBox() override;
    void computeBoundingBox2(YpBox3f& box) override;
    const YpBox3f& getBoundingBox2() override;
    uint32_t getContentFlags() override { return contentFlags_; }
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void pick(YpPickAction* action) override;
    void processPointer(YpPointerAction* action) override;
    void collide(YpCollisionAction* action) override;
    void setLive(int flag) override;
    void invalidateCache() override;
    void childChanged(uint32_t mask, YpNode* child) override;
    int onBound(int reason) override;
    void onUnbound(int reason) override;

protected:
    YpResult runPostCascade() override;

private:
    const YpMFNode& children() const;
    void setChildrenLive(int flag);
    void scheduleApply();

    YpBox3f renderBox_;
    YpBox3f collisionBox_;
    bool renderBoxValid_ = false;
    bool collisionBoxValid_ = false;
    uint32_t contentFlags_ = 0;
    bool appliedBinding_ = false;
    int grab_ = -1;
    std::unique_ptr<NodeListOrder> order_;
};

extern "C" YpNode* createYpFrontToBackGroup(YpNodeFields* block, YpNodeType* type,
                                            YpExecutionContext* scene);
