/*
 * Keeps one child list for each side of a plane and draws the list on the viewer's side first.
 * Drawing and collision can skip a list by its own box, while the other passes walk the lists in
 * order. The boxes are filled on demand and marked stale by childChanged, so render and collide
 * ask for the whole box before they use those in sides_.
 */
#include <playercore/YpDividingPlane.h>

#include "NodeLists.h"

#include <playercore/YpCamera.h>
#include <playercore/YpCollisionAction.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpPointerAction.h>
#include <playercore/YpRenderAction.h>

const YpNodeClass& YpDividingPlane::nodeClass() {
    static const YpNodeClass c("YpDividingPlane", ypNodeClassGuid(0x7F), nullptr,
                               {
                                   {"vector", kYpSFVec3f, kYpKindField, "0 0 1"},
                                   {"distance", kYpSFFloat, kYpKindField, "0"},
                                   {"inFront", kYpMFNode, kYpKindField, nullptr},
                                   {"inBack", kYpMFNode, kYpKindField, nullptr},
                               });
    return c;
}

YpNode* YpDividingPlane::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpDividingPlane>(block, type, scene);
}

YpNode* createYpDividingPlane(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpDividingPlane::create(block, type, scene);
}

YpDividingPlane::YpDividingPlane(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene),
      orders_{std::make_unique<NodeListOrder>(), std::make_unique<NodeListOrder>()} {}

YpDividingPlane::~YpDividingPlane() = default;

const YpGuid& YpDividingPlane::getTypeGuid() const { return nodeClass().getGuid(); }

// 0 means inFront and any other number inBack; sides_ and orders_ are indexed the same way.
const YpMFNode& YpDividingPlane::list(int which) const {
    return *static_cast<YpMFNode*>(classField(which == 0 ? kInFront : kInBack));
}

// Fills the box of each list and then their union, for either rendering or collision. The two
// kinds have separate valid flags, so asking for one doesn't compute the other.
void YpDividingPlane::computeBoxes(bool second) {
    YpBox3f& all = second ? collisionBox_ : renderBox_;
    all.makeEmpty();
    for (int which = 0; which < 2; ++which) {
        YpBox3f& box = second ? sides_[which].collisionBox : sides_[which].renderBox;
        box.makeEmpty();
        const YpMFNode& l = list(which);
        for (int i = 0; i < l.getCount(); ++i) {
            YpNode* child = l.get1Value(i);
            if (!child) continue;
            if (second)
                child->computeBoundingBox2(box);
            else
                child->computeBoundingBox(box);
        }
        all.extendBy(box);
    }
    (second ? collisionBoxesValid_ : renderBoxesValid_) = true;
}

const YpBox3f& YpDividingPlane::getBoundingBox() {
    if (!renderBoxesValid_) computeBoxes(false);
    return renderBox_;
}

void YpDividingPlane::computeBoundingBox(YpBox3f& box) { box.extendBy(getBoundingBox()); }

const YpBox3f& YpDividingPlane::getBoundingBox2() {
    if (!collisionBoxesValid_) computeBoxes(true);
    return collisionBox_;
}

void YpDividingPlane::computeBoundingBox2(YpBox3f& box) { box.extendBy(getBoundingBox2()); }

// The test is made in the node's own space, hence the inverse matrix. With vector (0, 0, 1) and
// distance 2, an eye at z = 5 gives 3 and is in front, while z = 2 gives 0 and counts as behind.
// The vector's length matters: (0, 0, 2) with distance 2 puts the plane at z = 1.
bool YpDividingPlane::isInFront(const KqrVec3f& eye, const KqrMatrix& localToWorld) const {
    KqrVec3f local;
    localToWorld.inverse().multVecMatrix(eye, local);
    const KqrVec3f normal(static_cast<YpSFVec3f*>(classField(kVector))->value);
    return normal.dot(local) - static_cast<YpSFFloat*>(classField(kDistance))->value > 0;
}

// A plane mask of 0 skips the box test. Otherwise the children are drawn with the narrowed mask,
// and the saved one is put back so that it doesn't carry over to the other list or the caller.
void YpDividingPlane::renderList(YpRenderAction* action, int which) {
    const int saved = action->getPlaneMask();
    if (saved) {
        int narrowed = saved;
        if (action->cullBox(sides_[which].renderBox, saved, &narrowed)) return;
        action->setPlaneMask(narrowed);
    }
    orders_[which]->render(action, list(which));
    action->setPlaneMask(saved);
}

void YpDividingPlane::render(YpRenderAction* action) {
    // Called for its side effect: renderList reads the box of each side.
    getBoundingBox();
    YpCamera* camera = action->getCamera();
    // No camera counts as behind, so inBack is then drawn first.
    const bool front = camera && isInFront(camera->getPosition(), action->getMatrix());
    // The list on the viewer's side first.
    renderList(action, front ? 0 : 1);
    renderList(action, front ? 1 : 0);
}

void YpDividingPlane::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    for (int which = 0; which < 2; ++which) {
        const YpMFNode& l = list(which);
        for (int i = 0; i < l.getCount(); ++i)
            if (YpNode* child = l.get1Value(i)) child->traverseFlagged(action, mask);
    }
}

void YpDividingPlane::pick(YpPickAction* action) {
    for (int which = 0; which < 2; ++which) {
        const YpMFNode& l = list(which);
        // The path entry carries the list number, so it has to be popped before the other list is
        // entered.
        action->pushPath(this, which);
        for (int i = 0; i < l.getCount(); ++i)
            if (YpNode* child = l.get1Value(i)) child->pick(action);
        action->popPath();
    }
}

void YpDividingPlane::processPointer(YpPointerAction* action) {
    for (int which = 0; which < 2; ++which) {
        // While one list holds the grab, the other is passed over. If list 0 takes it in this
        // pass, list 1 is skipped at once; if list 0 lets go, list 1 still gets this pointer
        // action. A grab_ of -1 means that neither holds it.
        if (grabList_ >= 0 && grabList_ != which) continue;
        giveListPointer(action, this, which, list(which), grab_);
        grabList_ = grab_ == -1 ? -1 : which;
    }
}

void YpDividingPlane::collide(YpCollisionAction* action) {
    // Brings the side boxes up to date before they are tested.
    getBoundingBox2();
    for (int which = 0; which < 2; ++which) {
        if (!action->testBoundingBox(sides_[which].collisionBox)) continue;
        const YpMFNode& l = list(which);
        for (int i = 0; i < l.getCount(); ++i)
            if (YpNode* child = l.get1Value(i)) child->collide(action);
    }
}

void YpDividingPlane::setLive(int flag) {
    for (int which = 0; which < 2; ++which) {
        const YpMFNode& l = list(which);
        for (int i = 0; i < l.getCount(); ++i)
            if (YpNode* child = l.get1Value(i)) child->setLive(flag);
    }
}

// Only the children are told; the box flags are left to childChanged.
void YpDividingPlane::invalidateCache() {
    for (int which = 0; which < 2; ++which) {
        const YpMFNode& l = list(which);
        for (int i = 0; i < l.getCount(); ++i)
            if (YpNode* child = l.get1Value(i)) child->invalidateCache();
    }
}

void YpDividingPlane::childChanged(uint32_t mask, YpNode* child) {
    // Both flags are cleared whatever the mask says, so a change of any kind costs a new box on
    // the next request.
    renderBoxesValid_ = false;
    collisionBoxesValid_ = false;
    YpNode::childChanged(mask, child);
}
