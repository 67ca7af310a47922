/*
 * Holds a list of children that events can replace, extend or shrink, and draws them with scoped
 * lights first. Events don't change the group at once: eventInPending saves the old list,
 * eventInChanged gathers the result in newChildren_ and schedules one call for the end of the
 * cascade, and applyChildren commits it. The commit moves liveness and the pointer grab to the new
 * list before the field is written and sent on. pendingMask_ and oldHeld_ carry this state between
 * the steps and are cleared by the commit.
 */
#include <playercore/YpGroup.h>

#include "NodeLog.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpLight.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpRenderAction.h>

#include <algorithm>

namespace {
// A snapshot that keeps the nodes referenced while liveness moves: setLive
// can start events that replace the lists it came from.
struct HeldList {
    // A negative count gives an empty list. Null entries are kept, so positions match the source
    // list, which the lookup by grab_ in childrenChanged relies on.
    HeldList(YpNode* const* nodes, int n) : list(nodes, nodes + std::max(n, 0)) {
        for (YpNode* node : list)
            if (node) node->ref();
    }
    ~HeldList() {
        for (YpNode* node : list)
            if (node) node->unref();
    }
    std::vector<YpNode*> list;
};

// Order counts: the same nodes in another sequence are a different list.
bool sameNodes(const YpMFNode& a, const YpMFNode& b) {
    if (a.getCount() != b.getCount()) return false;
    for (int i = 0; i < a.getCount(); ++i)
        if (a.get1Value(i) != b.get1Value(i)) return false;
    return true;
}
}  // namespace

const YpNodeClass& YpGroup::nodeClass() {
    static const YpNodeClass c("YpGroup", ypNodeClassGuid(0x78), &YpBoundedGroup::nodeClass(),
                               {
                                   {"addChildren", kYpMFNode, kYpKindEventIn, nullptr},
                                   {"removeChildren", kYpMFNode, kYpKindEventIn, nullptr},
                                   {"children", kYpMFNode, kYpKindExposedField, nullptr},
                                   {"bboxCenter", kYpSFVec3f, kYpKindField, "0 0 0"},
                                   {"bboxSize", kYpSFVec3f, kYpKindField, "-1 -1 -1"},
                               });
    return c;
}

YpNode* YpGroup::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpGroup>(block, type, scene);
}

YpNode* createYpGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpGroup::create(block, type, scene);
}

YpGroup::YpGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpBoundedGroup(block, type, scene) {}

YpGroup::~YpGroup() = default;

const YpGuid& YpGroup::getTypeGuid() const { return nodeClass().getGuid(); }

YpMFNode* YpGroup::childrenField() const {
    return static_cast<YpMFNode*>(currentClassField(kChildren));
}

void YpGroup::initialize(YpExecutionContext*) { childrenField(); }

YpNode* const* YpGroup::getChildren(int& count) {
    // While a children event waits for the end of the cascade, traversals
    // see the list from before it.
    const YpMFNode* list = oldHeld_ ? oldChildren_.get() : childrenField();
    count = list ? list->getCount() : 0;
    return count ? static_cast<YpNode* const*>(list->getData()) : nullptr;
}

void YpGroup::render(YpRenderAction* action) {
    int saved = 0;
    // When the box is culled the plane mask has not been touched, so there is nothing to restore.
    if (!beginCull(action, saved)) return;
    renderChildren(action, 0, getNumChildren() - 1);
    // Children were drawn with a possibly narrowed mask; the caller's mask must come back for
    // whatever it draws next.
    action->setPlaneMask(saved);
}

// Scoped lights (DirectionalLight) come first, in descending index order,
// then every other child in ascending order.
void YpGroup::buildChildOrder() {
    childOrder_.clear();
    std::vector<int> others;
    const int n = getNumChildren();
    for (int i = n - 1; i >= 0; --i) {
        YpNode* child = childAt(i);
        YpNode* cast = child ? child->castTo(YpLight::nodeClass().getGuid()) : nullptr;
        auto* light = dynamic_cast<YpLight*>(cast);
        if (light && light->isScoped())
            childOrder_.push_back(i);
        else
            others.push_back(i);
    }
    scopedLights_ = int(childOrder_.size());
    // The others were gathered backwards, so they are appended reversed. For children A, light, B,
    // light the order is 3, 1, 0, 2 and scopedLights_ is 2.
    childOrder_.insert(childOrder_.end(), others.rbegin(), others.rend());
    orderValid_ = true;
}

// first and last are positions in the draw order, not child indices, and both ends are included.
void YpGroup::renderChildren(YpRenderAction* action, int first, int last) {
    if (!orderValid_ || int(childOrder_.size()) != getNumChildren()) buildChildOrder();
    // Works on a copy, so a rebuild of childOrder_ during a child's render can't disturb the walk.
    const std::vector<int> order = childOrder_;
    const int scoped = scopedLights_;
    first = std::max(first, 0);
    last = std::min(last, int(order.size()) - 1);
    for (int p = first; p <= last; ++p)
        if (YpNode* child = childAt(order[size_t(p)])) child->render(action);
    // Lights are closed in the reverse of the order they were drawn, and only those inside the
    // range. With order 3, 1, 0, 2 and the full range, child 1 ends its scope first, then child 3.
    for (int p = std::min(scoped - 1, last); p >= first; --p) {
        YpNode* child = childAt(order[size_t(p)]);
        YpNode* cast = child ? child->castTo(YpLight::nodeClass().getGuid()) : nullptr;
        if (auto* light = dynamic_cast<YpLight*>(cast)) light->endScope(action);
    }
}

// Must run before the event overwrites the children field. Only the first children event of a
// cascade takes the snapshot; later ones would save a value that is already new.
void YpGroup::eventInPending(int fieldIndex) {
    if (fieldIndex != classFieldIndex(kChildren) || (pendingMask_ & (1u << kChildren)) || oldHeld_)
        return;
    if (!oldChildren_) oldChildren_ = std::make_unique<YpMFNode>();
    if (YpMFNode* children = childrenField()) oldChildren_->copyValue(*children, nullptr);
    oldHeld_ = true;
}

int YpGroup::eventInChanged(int fieldIndex) {
    int k = -1;
    for (int c : {kAddChildren, kRemoveChildren, kChildren})
        if (fieldIndex == classFieldIndex(c)) k = c;
    if (k < 0) return YpNode::eventInChanged(fieldIndex);
    // Taken before the mask changes, so the call is scheduled by the first accepted event and not
    // again by later ones.
    const uint32_t entryMask = pendingMask_;
    if (!newChildren_) newChildren_ = std::make_unique<YpMFNode>();
    YpMFNode* children = childrenField();
    // Removing nodes can't create a cycle, so removal events skip the check.
    if (k != kRemoveChildren && refuseCycle(k, children)) return 0;
    // A full list replaces whatever earlier events of the cascade had gathered.
    if (k == kChildren) {
        newChildren_->copyValue(*children, nullptr);
        pendingMask_ |= 1u << kChildren;
    } else {
        // The first add or remove starts from the current children, and later ones build on the
        // gathered list. With children A, B, adding B, C gives A, B, C, as B is already there;
        // then removing A gives B, C.
        if (pendingMask_ == 0) {
            newChildren_->copyValue(*children, nullptr);
            pendingMask_ |= 1u << k;
        }
        auto* event = static_cast<YpMFNode*>(currentClassField(k));
        for (int i = 0; i < event->getCount(); ++i) {
            YpNode* node = event->get1Value(i);
            const int at = newChildren_->find(node);
            if (k == kAddChildren && at < 0)
                newChildren_->set1Value(newChildren_->getCount(), node, nullptr);
            else if (k == kRemoveChildren && at >= 0)
                newChildren_->removeElement(at, nullptr);
        }
        // The event's nodes have been used; emptying the field keeps it from holding on to them.
        event->setNumValues(0, this);
    }
    if (entryMask == 0) scheduleAfterCascade(postCascade_);
    return 1;
}

// An event whose nodes hold this group is dropped whole: the children list
// keeps the value it had before it.
bool YpGroup::refuseCycle(int k, YpMFNode* children) {
    // A children event has already been written into the field itself, whereas an add event still
    // sits in its own field.
    const YpMFNode* event =
        k == kChildren ? children : static_cast<YpMFNode*>(currentClassField(k));
    bool cycle = false;
    for (int i = 0; event && i < event->getCount() && !cycle; ++i)
        cycle = wouldHoldItself(event->get1Value(i));
    if (!cycle) return false;
    if (k == kAddChildren) {
        static_cast<YpMFNode*>(currentClassField(k))->setNumValues(0, this);
    } else if (pendingMask_ & (1u << kChildren)) {
        // An earlier children event was accepted in this cascade, so the value to go back to is
        // the gathered list, not the older snapshot.
        children->copyValue(*newChildren_, this);
    } else if (oldChildren_) {
        children->copyValue(*oldChildren_, this);
        // With nothing pending, no commit is due that would clear oldHeld_, and traversals would
        // stay on the snapshot.
        if (pendingMask_ == 0) oldHeld_ = false;
    }
    return true;
}

YpResult YpGroup::applyChildren() {
    YpMFNode* children = childrenField();
    if (!children || !newChildren_) return kYpSuccess;
    const bool sent = pendingMask_ & (1u << kChildren);
    // After a children event the field already holds new nodes, so the list from before the
    // cascade has to come from the snapshot.
    const YpMFNode& before = sent && oldChildren_ ? *oldChildren_ : *children;
    // Other groups of this cascade changed first: a node that now holds this
    // group is not taken.
    for (int i = newChildren_->getCount() - 1; i >= 0; --i)
        if (before.find(newChildren_->get1Value(i)) < 0 &&
            wouldHoldItself(newChildren_->get1Value(i)))
            newChildren_->removeElement(i, nullptr);
    // Must come before the field is written, because before may refer to that very field.
    childrenChanged(static_cast<YpNode* const*>(before.getData()), before.getCount(),
                    static_cast<YpNode* const*>(newChildren_->getData()), newChildren_->getCount());
    // A children event of this cascade already sent its value; the final
    // list goes out again only when later events changed it.
    if (!sent || !sameNodes(*newChildren_, *children)) {
        children->copyValue(*newChildren_, this);
        const int index = classFieldIndex(kChildren);
        getFieldBlock()->setDefault(index, false);
        // The field's value has gone out once in this cascade if a children event came in, hence
        // the separate resend call.
        if (sent)
            YpNodeFields::resendEventOut(getFieldBlock(), index);
        else
            YpNodeFields::sendEventOut(getFieldBlock(), index);
    }
    // Both work lists are emptied so they don't keep removed nodes, and the cleared state lets the
    // next cascade start afresh.
    newChildren_->setNumValues(0, nullptr);
    if (oldChildren_) oldChildren_->setNumValues(0, nullptr);
    oldHeld_ = false;
    pendingMask_ = 0;
    notifyChanged(0);
    requestRedraw();
    return kYpSuccess;
}

void YpGroup::childrenChanged(YpNode* const* oldChildren, int n, YpNode* const* newChildren,
                              int k) {
    orderValid_ = false;
    // A group that isn't live has given its children no liveness, so there is none to move.
    if (!isLive()) return;
    HeldList oldList(oldChildren, n);
    HeldList newList(newChildren, k);
    // A grab index beyond the old list is dropped here, before it is used as an index below.
    if (n <= grab_) grab_ = kNoGrab;
    // New children are raised before old ones are lowered, so a node in both lists goes from 1 to
    // 2 and back to 1 and never appears to leave the scene.
    for (YpNode* child : newList.list)
        if (child) child->setLive(1);
    // The grab follows the node, not the position: grab_ 2 on C in A, B, C becomes 1 when the list
    // turns into B, C. If the node is gone, so is the grab.
    if (grab_ >= 0) {
        YpNode* holder = oldList.list[size_t(grab_)];
        auto it = std::find(newList.list.begin(), newList.list.end(), holder);
        grab_ = it == newList.list.end() ? kNoGrab : int(it - newList.list.begin());
    }
    for (YpNode* child : oldList.list)
        if (child) child->setLive(0);
    requestRedraw();
}

// Writes the field directly, outside the event path, so no liveness is passed on. The longer list
// makes renderChildren rebuild its order, as the sizes no longer agree.
void YpGroup::appendChild(YpNode* node) {
    YpMFNode* children = childrenField();
    if (!children) return;
    children->set1Value(children->getCount(), node, this);
    getFieldBlock()->setDefault(classFieldIndex(kChildren), false);
}
