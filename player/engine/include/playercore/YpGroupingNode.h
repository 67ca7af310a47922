#pragma once
// Base of every node with children: passes the render, pick, pointer,
// collision and flagged traversals on to its children, keeps the live count
// of its subtree, a cache of its children's content flags and the pointer
// grab. YpBoundedGroup adds the cached bounding boxes.

#include <playercore/YpNode.h>

class YpNodeClass;

class YpGroupingNode : public YpNode {
public:
    // Grab values besides a child index.
    enum { kNoGrab = -1, kGrabbedBySensor = -2 };
    static constexpr uint32_t kFlagsUnknown = 0xFFFF;

    // No fields of its own; abstract.
    static const YpNodeClass& nodeClass();

    YpGroupingNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    // The children every traversal sees; the base has none.
    virtual YpNode* const* getChildren(int& count);
    // Traversals of the children first..last (clipped to the children).
    virtual void renderChildren(YpRenderAction* action, int first, int last);
    virtual void pointerChildren(YpPointerAction* action, int first, int last);
    virtual void collideChildren(YpCollisionAction* action, int first, int last);

    void render(YpRenderAction* action) override;
    uint32_t getContentFlags() override;
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void pick(YpPickAction* action) override;
    int hasActiveSensorBelow() override;
    int hasEnabledSensorBelow() override;
    int hasChildIndex() override { return grab_ != kNoGrab; }
    void collectBindables(YpBindStacks* stacks) override;
    void processPointer(YpPointerAction* action) override;
    void collide(YpCollisionAction* action) override;
    void setLive(int flag) override;
    int isLive() override { return liveCount_ > 0; }
    void invalidateCache() override;
    // A child changed: the content flags are recomputed on demand.
    void childChanged(uint32_t mask, YpNode* child) override;

    int getGrab() const { return grab_; }

protected:
    int getNumChildren();
    // Child i of getChildren, null out of range. Traversals fetch each child
    // anew: a child's events may replace the list they walk.
    YpNode* childAt(int i);
    // Gives the pointer event to one child (processPointer).
    static void givePointer(YpNode* child, YpPointerAction* action);
    // Tells the node's own holder interface (mask, this node).
    void notifyChanged(uint32_t mask) { childChanged(mask, this); }
    void requestRedraw();
    // Schedules a post-cascade call at level 3, logging a failure.
    void scheduleAfterCascade(class YpPostCascadeCall& call);
    // True, with a warning, when `child` is this node or holds it below:
    // taking it as a child would make this node its own ancestor.
    bool wouldHoldItself(YpNode* child);
    // Drops a list event (Switch choice, LOD level) that would make this
    // node its own ancestor: the list goes back to `before`, its value
    // before the event, or without one loses the nodes that would. True
    // when the event was refused.
    bool refuseCycle(YpMFNode* list, const YpMFNode* before);

    int liveCount_ = 0;
    uint32_t contentFlags_ = kFlagsUnknown;
    int grab_ = kNoGrab;
};
