/*
 * Walks a list of child nodes for rendering, picking, collision, pointer events and liveness, and
 * refuses edits that would make a group its own ancestor. The base has no children; a derived
 * class supplies them through getChildren, and the walks reach them by way of getNumChildren and
 * childAt. Content flags are cached here, and the bounded variant adds cached render and collision
 * boxes that let whole subtrees be skipped. These caches depend on childChanged being called when
 * something below changes, since it is what drops them before the change travels on upwards.
 */
#include <playercore/YpBoundedGroup.h>

#include "NodeLog.h"
#include "PostCascade.h"

#include <playercore/YpCollisionAction.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpPointerAction.h>
#include <playercore/YpPostCascadeCall.h>
#include <playercore/YpRenderAction.h>

#include <playercore/YpProtoNode.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

// ---- YpGroupingNode

const YpNodeClass& YpGroupingNode::nodeClass() {
    static const YpNodeClass c("YpGroupingNode", ypNodeClassGuid(0x3D), nullptr, {});
    return c;
}

YpGroupingNode::YpGroupingNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

const YpGuid& YpGroupingNode::getTypeGuid() const { return nodeClass().getGuid(); }

YpNode* const* YpGroupingNode::getChildren(int& count) {
    count = 0;
    return nullptr;
}

int YpGroupingNode::getNumChildren() {
    int n = 0;
    getChildren(n);
    return n;
}

// Asks for the list anew on each call, so a walk that uses it stays within bounds even if the list
// shrinks meanwhile. An index out of range gives null.
YpNode* YpGroupingNode::childAt(int i) {
    int n = 0;
    YpNode* const* children = getChildren(n);
    return i >= 0 && i < n && children ? children[i] : nullptr;
}

void YpGroupingNode::givePointer(YpNode* child, YpPointerAction* action) {
    if (child) child->processPointer(action);
}

void YpGroupingNode::requestRedraw() {
    if (getScene()) getScene()->requestRedraw(0);
}

void YpGroupingNode::scheduleAfterCascade(YpPostCascadeCall& call) {
    schedulePostCascade(call, getScene());
}

namespace {
// Whether `target` lies at or below `from` through node-valued fields and
// PROTO bodies. A Script's fields are not traversed, so they end the walk,
// and so do a PROTO instance's fields that only Script fields take.
bool groupingReaches(YpNode* from, YpNode* target) {
    // Nodes can be shared or form loops; remembering the visited ones keeps the search finite and
    // expands a shared node once.
    std::unordered_set<YpNode*> seen;
    std::vector<YpNode*> open{from};
    while (!open.empty()) {
        YpNode* node = open.back();
        open.pop_back();
        if (!node || !seen.insert(node).second) continue;
        // Tested before anything is expanded, so a start node that is itself the target counts as
        // reached.
        if (node == target) return true;
        const YpNodeType* type = node->getNodeType();
        if (type && (type->getFlags() & YpNodeType::kPrivateScript)) continue;
        // For a PROTO instance both the roots of its body and its own fields can lead to the
        // target.
        const bool instance = node->isProtoInstance();
        if (instance)
            if (auto* proto = dynamic_cast<YpProtoNode*>(node))
                for (int i = 0; i < proto->getNumRoots(); ++i) open.push_back(proto->getRoot(i));
        node->forEachFieldChild([&](YpNode* child, int i) {
            if (!instance || !type || !type->feedsOnlyScripts(uint16_t(i))) open.push_back(child);
        });
    }
    return false;
}
}  // namespace

// True also when child is this group itself. A hit logs a warning, so calling it is not a silent
// test.
bool YpGroupingNode::wouldHoldItself(YpNode* child) {
    if (!child || !groupingReaches(child, this)) return false;
    const char* name = getDefName();
    nodeWarning(kMsgOwnAncestor, "Event refused: %s '%s' would become its own ancestor.",
                getTypeName(), name ? name : "");
    return true;
}

// Works in two ways. With before, one bad node restores the whole earlier list; without it, the
// bad nodes alone are removed and the rest stay. A null list refuses nothing.
bool YpGroupingNode::refuseCycle(YpMFNode* list, const YpMFNode* before) {
    bool refused = false;
    // Runs from the end, so removing an element doesn't shift those still to be checked.
    for (int i = list ? list->getCount() - 1 : -1; i >= 0; --i) {
        YpNode* node = list->get1Value(i);
        // Nodes that were in the list before are accepted without a search.
        if ((before && before->find(node) >= 0) || !wouldHoldItself(node)) continue;
        refused = true;
        if (before) break;
        list->removeElement(i, this);
    }
    if (refused && before) list->copyValue(*before, this);
    return refused;
}

void YpGroupingNode::renderChildren(YpRenderAction* action, int first, int last) {
    // The count is read again on each pass, because rendering a child may change the list. last is
    // inclusive.
    for (int i = std::max(first, 0); i <= last && i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i)) child->render(action);
}

void YpGroupingNode::collideChildren(YpCollisionAction* action, int first, int last) {
    for (int i = std::max(first, 0); i <= last && i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i)) child->collide(action);
}

// grab_ decides who hears the event: nobody holds it, the group's own sensors hold it, or it is
// the index of the child whose subtree holds it. The state lasts between events and is given up
// when the holder no longer claims the pointer.
void YpGroupingNode::pointerChildren(YpPointerAction* action, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, getNumChildren() - 1);
    if (grab_ == kGrabbedBySensor) {
        // Only the group's own active sensors hear the event.
        action->setGrabFlag(0);
        for (int i = first; i <= last; ++i) {
            YpNode* child = childAt(i);
            if (child && child->isSensorActive()) givePointer(child, action);
        }
        // The sensors keep the grab only if the event was both consumed and claimed again;
        // otherwise the next event is offered to all children.
        if (action->isConsumed() && action->getGrabFlag()) return;
        action->setGrabFlag(0);
        grab_ = kNoGrab;
        return;
    }
    if (grab_ == kNoGrab) {
        for (int i = first; i <= last; ++i) {
            YpNode* child = childAt(i);
            if (!child) continue;
            if (action->getGrabFlag()) {
                // An earlier child claimed the pointer: only enabled sensors
                // still hear this event.
                if (child->isSensorEnabled()) givePointer(child, action);
                continue;
            }
            givePointer(child, action);
            // The first child to claim decides the state, as later ones take the branch above. If
            // child 2 claims and is no active sensor, grab_ becomes 2 and the next event goes to
            // child 2 alone.
            if (action->getGrabFlag()) grab_ = child->isSensorActive() ? kGrabbedBySensor : i;
        }
        return;
    }
    // One child's subtree holds the grab.
    action->setGrabFlag(0);
    // A holder outside the given range isn't asked and loses the grab.
    if (grab_ >= first && grab_ <= last) {
        givePointer(childAt(grab_), action);
        if (action->getGrabFlag()) return;
    }
    grab_ = kNoGrab;
}

void YpGroupingNode::render(YpRenderAction* action) {
    renderChildren(action, 0, getNumChildren() - 1);
}

// Joins the flags of all children with OR and keeps the result: children with 1 and 4 give 5.
// childChanged resets it to unknown.
uint32_t YpGroupingNode::getContentFlags() {
    if (contentFlags_ == kFlagsUnknown) {
        uint32_t flags = 0;
        for (int i = 0; i < getNumChildren(); ++i)
            if (YpNode* child = childAt(i)) flags |= child->getContentFlags();
        contentFlags_ = flags;
    }
    return contentFlags_;
}

void YpGroupingNode::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    // A subtree with none of the wanted flags is skipped without visiting its children.
    if (!(getContentFlags() & mask)) return;
    for (int i = 0; i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i)) child->traverseFlagged(action, mask);
}

void YpGroupingNode::pick(YpPickAction* action) {
    // Children pick with this group on the path, so the push has to be matched by the pop after
    // the loop.
    action->pushPath(this, 0);
    for (int i = 0; i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i)) child->pick(action);
    action->popPath();
}

// Asks the direct children only; it does not itself descend further.
int YpGroupingNode::hasActiveSensorBelow() {
    for (int i = 0; i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i); child && child->isSensorActive()) return 1;
    return 0;
}

int YpGroupingNode::hasEnabledSensorBelow() {
    for (int i = 0; i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i); child && child->isSensorEnabled()) return 1;
    return 0;
}

void YpGroupingNode::collectBindables(YpBindStacks* stacks) {
    for (int i = 0; i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i)) child->collectBindables(stacks);
}

void YpGroupingNode::processPointer(YpPointerAction* action) {
    // Leaves before the path is pushed, so no pop is owed.
    if (action->isConsumed()) return;
    action->pushPath(this, 0);
    pointerChildren(action, 0, getNumChildren() - 1);
    action->popPath();
}

void YpGroupingNode::collide(YpCollisionAction* action) {
    collideChildren(action, 0, getNumChildren() - 1);
}

// Counts uses, since a group may be held in several places. Two calls with 1 and one with 0 leave
// it live, and the children hear just the first; surplus calls with 0 are ignored.
void YpGroupingNode::setLive(int flag) {
    if (flag) {
        if (liveCount_++ != 0) return;
    } else {
        if (liveCount_ < 1 || --liveCount_ != 0) return;
    }
    // Only the transitions reach the subtree.
    for (int i = 0; i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i)) child->setLive(flag);
}

void YpGroupingNode::invalidateCache() {
    for (int i = 0; i < getNumChildren(); ++i)
        if (YpNode* child = childAt(i)) child->invalidateCache();
}

void YpGroupingNode::childChanged(uint32_t mask, YpNode* child) {
    // Must be dropped before the change goes up, or a holder asking for flags in response would
    // get the old ones.
    contentFlags_ = kFlagsUnknown;
    YpNode::childChanged(mask, child);
}

// ---- YpBoundedGroup

const YpNodeClass& YpBoundedGroup::nodeClass() {
    static const YpNodeClass c("YpBoundedGroup", ypNodeClassGuid(0x41),
                               &YpGroupingNode::nodeClass(), {});
    return c;
}

YpBoundedGroup::YpBoundedGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGroupingNode(block, type, scene) {}

const YpGuid& YpBoundedGroup::getTypeGuid() const { return nodeClass().getGuid(); }

// Extends box by each child without emptying it first; second picks the collision box instead of
// the render box.
void YpBoundedGroup::computeChildBoxes(YpBox3f& box, bool second) {
    for (int i = 0; i < getNumChildren(); ++i) {
        YpNode* child = childAt(i);
        if (!child) continue;
        if (second)
            child->computeBoundingBox2(box);
        else
            child->computeBoundingBox(box);
    }
}

const YpBox3f& YpBoundedGroup::getBoundingBox() {
    if (!renderBoxValid_) {
        // Children only ever extend the box, so the old extent has to be cleared or it could never
        // shrink.
        renderBox_.makeEmpty();
        computeChildBoxes(renderBox_, false);
        renderBoxValid_ = true;
    }
    return renderBox_;
}

void YpBoundedGroup::computeBoundingBox(YpBox3f& box) { box.extendBy(getBoundingBox()); }

const YpBox3f& YpBoundedGroup::getBoundingBox2() {
    if (!collisionBoxValid_) {
        collisionBox_.makeEmpty();
        computeChildBoxes(collisionBox_, true);
        collisionBoxValid_ = true;
    }
    return collisionBox_;
}

void YpBoundedGroup::computeBoundingBox2(YpBox3f& box) { box.extendBy(getBoundingBox2()); }

void YpBoundedGroup::pick(YpPickAction* action) {
    // Navigation picks test against the collision extent, other picks against what is drawn. A
    // miss skips the subtree.
    const YpBox3f& box =
        action->getMode() == YpPickAction::kPickNavigation ? getBoundingBox2() : getBoundingBox();
    if (!action->pickBoundingBox(box)) return;
    YpGroupingNode::pick(action);
}

void YpBoundedGroup::collide(YpCollisionAction* action) {
    if (!action->testBoundingBox(getBoundingBox2())) return;
    YpGroupingNode::collide(action);
}

int YpBoundedGroup::invalidateBoxes() {
    renderBoxValid_ = false;
    collisionBoxValid_ = false;
    return 0;
}

void YpBoundedGroup::childChanged(uint32_t mask, YpNode* child) {
    // Both boxes go stale together and before the holders are told, so a box they ask for is
    // computed afresh.
    invalidateBoxes();
    YpGroupingNode::childChanged(mask, child);
}

int YpBoundedGroup::cullTest(YpRenderAction* action, int maskIn, int* maskOut) {
    cullResult_ = action->cullBox(getBoundingBox(), maskIn, maskOut);
    return cullResult_;
}

// True means draw. saved is set on every path, so a caller that goes on to draw can restore it
// without checking whether the mask was narrowed.
bool YpBoundedGroup::beginCull(YpRenderAction* action, int& saved) {
    saved = action->getPlaneMask();
    // No planes are left to test, so the box isn't even computed.
    if (saved == 0) return true;
    int narrowed = saved;
    if (cullTest(action, saved, &narrowed)) return false;
    // Planes dropped from the mask need no further test by the children.
    action->setPlaneMask(narrowed);
    return true;
}
