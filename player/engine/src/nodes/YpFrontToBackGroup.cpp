/*
 * Groups children that are live only while the group itself is bound and live. Bind and unbind
 * callbacks don't touch the children directly: they schedule runPostCascade(), which compares the
 * wanted state with appliedBinding_ and passes on a difference. Separate boxes for rendering and
 * collision are built on demand and dropped by childChanged(), while traversals walk the child
 * list and skip null entries.
 */
#include <playercore/YpFrontToBackGroup.h>

#include "NodeLists.h"
#include "NodeLog.h"

#include <playercore/YpBindStacks.h>
#include <playercore/YpCollisionAction.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpPointerAction.h>
#include <playercore/YpRenderAction.h>

const YpNodeClass& YpFrontToBackGroup::nodeClass() {
    static const YpNodeClass c("YpFrontToBackGroup", ypNodeClassGuid(0x79),
                               &YpBindableNode::nodeClass(),
                               {{"children", kYpMFNode, kYpKindField, nullptr}});
    return c;
}

YpNode* YpFrontToBackGroup::create(YpNodeFields* block, YpNodeType* type,
                                   YpExecutionContext* scene) {
    return ypCreateNativeNode<YpFrontToBackGroup>(block, type, scene);
}

YpNode* createYpFrontToBackGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpFrontToBackGroup::create(block, type, scene);
}

YpFrontToBackGroup::YpFrontToBackGroup(YpNodeFields* block, YpNodeType* type,
                                       YpExecutionContext* scene)
    : YpBindableNode(block, type, scene), order_(std::make_unique<NodeListOrder>()) {
    registerBindType(YpBindStacks::kFrontToBackGroup, "FrontToBackGroup");
}

// Defined here, where NodeLists.h is included, so that the unique_ptr can destroy a complete
// NodeListOrder.
YpFrontToBackGroup::~YpFrontToBackGroup() = default;

const YpGuid& YpFrontToBackGroup::getTypeGuid() const { return nodeClass().getGuid(); }

const YpMFNode& YpFrontToBackGroup::children() const {
    return *static_cast<YpMFNode*>(classField(kChildren));
}

void YpFrontToBackGroup::render(YpRenderAction* action) {
    // The mask tells which clipping planes still need testing; at 0 the box test is skipped.
    const int saved = action->getPlaneMask();
    if (saved) {
        int narrowed = saved;
        // A culled group returns before the mask is changed, so there is nothing to restore on
        // this path.
        if (action->cullBox(getBoundingBox(), saved, &narrowed)) return;
        action->setPlaneMask(narrowed);
    }
    order_->render(action, children());
    // Restores the caller's mask, since the narrowed one holds only for what lies inside this
    // group's box.
    action->setPlaneMask(saved);
}

const YpBox3f& YpFrontToBackGroup::getBoundingBox() {
    if (!renderBoxValid_) {
        // Children only extend the box, so it has to start empty or old extents would survive a
        // rebuild.
        renderBox_.makeEmpty();
        for (int i = 0; i < children().getCount(); ++i)
            if (YpNode* child = children().get1Value(i)) child->computeBoundingBox(renderBox_);
        renderBoxValid_ = true;
    }
    return renderBox_;
}

void YpFrontToBackGroup::computeBoundingBox(YpBox3f& box) { box.extendBy(getBoundingBox()); }

const YpBox3f& YpFrontToBackGroup::getBoundingBox2() {
    if (!collisionBoxValid_) {
        collisionBox_.makeEmpty();
        for (int i = 0; i < children().getCount(); ++i)
            if (YpNode* child = children().get1Value(i)) child->computeBoundingBox2(collisionBox_);
        collisionBoxValid_ = true;
    }
    return collisionBox_;
}

void YpFrontToBackGroup::computeBoundingBox2(YpBox3f& box) { box.extendBy(getBoundingBox2()); }

void YpFrontToBackGroup::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    if (!getIsBound()) return;
    for (int i = 0; i < children().getCount(); ++i)
        if (YpNode* child = children().get1Value(i)) child->traverseFlagged(action, mask);
}

void YpFrontToBackGroup::pick(YpPickAction* action) {
    if (!getIsBound()) return;
    // Pushed only after the bound test, so that each push is matched by the pop below.
    action->pushPath(this, 0);
    for (int i = 0; i < children().getCount(); ++i)
        if (YpNode* child = children().get1Value(i)) child->pick(action);
    action->popPath();
}

void YpFrontToBackGroup::processPointer(YpPointerAction* action) {
    // grab_ belongs to the node and is passed on each call, which lets the pointer state outlast a
    // single event.
    if (getIsBound()) giveListPointer(action, this, 0, children(), grab_);
}

void YpFrontToBackGroup::collide(YpCollisionAction* action) {
    // Tests the collision box first, which spares the walk through the children when the action
    // rejects it.
    if (!action->testBoundingBox(getBoundingBox2())) return;
    for (int i = 0; i < children().getCount(); ++i)
        if (YpNode* child = children().get1Value(i)) child->collide(action);
}

void YpFrontToBackGroup::setChildrenLive(int flag) {
    // Recorded before the children are told, so code they trigger already sees the new state.
    appliedBinding_ = flag != 0;
    for (int i = 0; i < children().getCount(); ++i)
        if (YpNode* child = children().get1Value(i)) child->setLive(flag);
}

void YpFrontToBackGroup::setLive(int flag) {
    // The base class goes first because isLive() below must give the updated answer. Becoming live
    // doesn't wake the children here; that happens through onBound() and runPostCascade().
    YpBindableNode::setLive(flag);
    // Leaving the scene graph ends the children's liveness at once (the
    // stacks unbound the node already).
    if (!flag && !isLive() && appliedBinding_) {
        contentFlags_ = 0;
        childChanged(0, this);
        setChildrenLive(0);
    }
}

void YpFrontToBackGroup::invalidateCache() {
    for (int i = 0; i < children().getCount(); ++i)
        if (YpNode* child = children().get1Value(i)) child->invalidateCache();
}

void YpFrontToBackGroup::childChanged(uint32_t mask, YpNode* child) {
    // Both boxes are dropped for any change, whatever the mask, before parents hear of it and
    // might ask for them again.
    renderBoxValid_ = false;
    collisionBoxValid_ = false;
    YpNode::childChanged(mask, child);
}

void YpFrontToBackGroup::scheduleApply() {
    if (!ypFailed(schedulePostCascade(3))) return;
    nodeError(kMsgScheduleFailed, "Failed to schedule post-cascade callback!");
    // If scheduling fails the change is applied at once, since otherwise the children would keep
    // their old state.
    runPostCascade();
}

int YpFrontToBackGroup::onBound(int reason) {
    YpBindableNode::onBound(reason);
    // Set after the base call and before childChanged(), so parents are notified once the new
    // flags are in place. The children become live later, in runPostCascade().
    contentFlags_ = isLive() ? 0xFFFF : 0;
    childChanged(0, this);
    scheduleApply();
    return isLive();
}

void YpFrontToBackGroup::onUnbound(int reason) {
    // Content flags drop at once, but the children stay live until the scheduled callback runs.
    contentFlags_ = 0;
    YpBindableNode::onUnbound(reason);
    childChanged(0, this);
    scheduleApply();
}

YpResult YpFrontToBackGroup::runPostCascade() {
    YpBindableNode::runPostCascade();
    const bool bound = getIsBound() && isLive();
    // Only the final state counts. A group bound and unbound again within one cascade finds bound
    // equal to appliedBinding_, and its children get no setLive() call at all.
    if (bound != appliedBinding_) setChildrenLive(bound ? 1 : 0);
    return kYpSuccess;
}
