/*
 * Renders a child list with its scoped lights first, and passes pointer events to a list's
 * children while keeping track of the grab. NodeListOrder stores list positions, not nodes; they
 * are worked out on the first render and reused until drop(), so a changed list needs a drop()
 * before its next render. giveListPointer reads the list directly and carries the grab between
 * events in the caller's variable.
 */
#include "NodeLists.h"

#include <playercore/YpGroupingNode.h>
#include <playercore/YpLight.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPointerAction.h>

namespace {
YpLight* scopedLight(YpNode* child) {
    auto* light =
        dynamic_cast<YpLight*>(child ? child->castTo(YpLight::nodeClass().getGuid()) : nullptr);
    return light && light->isScoped() ? light : nullptr;
}
}  // namespace

void NodeListOrder::build(const YpMFNode& list) {
    order_.clear();
    for (int i = 0; i < list.getCount(); ++i)
        if (scopedLight(list.get1Value(i))) order_.push_back(i);
    scoped_ = int(order_.size());
    for (int i = 0; i < list.getCount(); ++i)
        if (list.get1Value(i) && !scopedLight(list.get1Value(i))) order_.push_back(i);
    built_ = true;
}

void NodeListOrder::render(YpRenderAction* action, const YpMFNode& list) {
    if (!built_) build(list);
    for (int i : order_)
        if (YpNode* child = list.get1Value(i)) child->render(action);
    // Scopes close in reverse order: with two lights, position 1 ends before position 0.
    for (int p = scoped_ - 1; p >= 0; --p)
        if (YpLight* light = scopedLight(list.get1Value(order_[size_t(p)])))
            light->endScope(action);
}

bool giveListPointer(YpPointerAction* action, YpNode* node, int pathIndex, const YpMFNode& list,
                     int& grab) {
    const int held = grab;
    bool claimed = false;
    action->pushPath(node, pathIndex);
    const int first = held >= 0 ? held : 0;
    // A held child narrows the loop to that one index; the count test below covers a list that has
    // since become shorter.
    const int last = held >= 0 ? held : list.getCount() - 1;
    for (int i = first; i <= last && i < list.getCount(); ++i) {
        YpNode* child = list.get1Value(i);
        if (!child) continue;
        if (held == YpGroupingNode::kNoGrab || i == grab || child->isSensorActive())
            child->processPointer(action);
        if (action->getGrabFlag()) {
            action->setGrabFlag(0);
            grab = child->isSensorEnabled() ? YpGroupingNode::kGrabbedBySensor : i;
            claimed = true;
        }
    }
    action->popPath();
    // A grab lasts beyond this event only if a child claimed it now and the action was consumed.
    if (!claimed || !action->isConsumed()) grab = YpGroupingNode::kNoGrab;
    // Parents keep the grab on this node.
    if (grab != YpGroupingNode::kNoGrab) action->setGrabFlag(1);
    return claimed;
}
