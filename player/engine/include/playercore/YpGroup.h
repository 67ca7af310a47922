#pragma once
// The VRML97 Group node, base of Transform, WriteGroup and the other
// grouping nodes with a children list: children, addChildren and
// removeChildren events are applied together after the event cascade, its
// render puts scoped lights first and skips a subtree outside the view.

#include <playercore/YpBoundedGroup.h>
#include <playercore/YpMFields.h>
#include <playercore/YpPostCascadeCall.h>

#include <memory>
#include <vector>

class YpGroup : public YpBoundedGroup {
public:
    // Class fields (YpNode::classField); subclasses continue after them.
    enum { kAddChildren, kRemoveChildren, kChildren, kBboxCenter, kBboxSize, kNumGroupFields };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpGroup() override;

    const YpGuid& getTypeGuid() const override;
    void render(YpRenderAction* action) override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void eventInPending(int fieldIndex) override;
    YpNode* const* getChildren(int& count) override;
    void renderChildren(YpRenderAction* action, int first, int last) override;

    // Stores the node at the end of children, without events, liveness or
    // holder notices (the scene manager builds its root this way).
    virtual void appendChild(YpNode* node);
    // Moves liveness from the old children to the new ones (a child in both
    // stays live) and drops the render order.
    virtual void childrenChanged(YpNode* const* oldChildren, int n, YpNode* const* newChildren,
                                 int k);

    // A change of the children is waiting for the end of the cascade.
    bool isChangePending() const { return pendingMask_ != 0; }

protected:
    YpMFNode* childrenField() const;
    // The apply step after the cascade.
    YpResult applyChildren();

private:
    void buildChildOrder();
    bool refuseCycle(int k, YpMFNode* children);

    std::vector<int> childOrder_;
    bool orderValid_ = false;
    int scopedLights_ = 0;
    std::unique_ptr<YpMFNode> newChildren_;
    std::unique_ptr<YpMFNode> oldChildren_;
    bool oldHeld_ = false;  // oldChildren_ holds the list before this cascade
    uint32_t pendingMask_ = 0;
    YpPostCascadeMember<YpGroup> postCascade_{this, &YpGroup::applyChildren};
};

extern "C" YpNode* createYpGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
