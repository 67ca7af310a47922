/*
 * Groups children whose collision behaviour can be switched off or handed to a proxy node. The
 * collide field and the proxy affect navigation picks and the collision pass, while other picks go
 * to the children as in a plain group. The collision pass may run twice over the subtree: once to
 * test geometry and once for the children's proximity sensors. The cached collision box must cover
 * whatever these passes can visit.
 */
#include <playercore/YpCollision.h>

#include "NodeFieldValues.h"

#include <playercore/YpNodeClass.h>
#include <playercore/YpPickAction.h>

const YpNodeClass& YpCollision::nodeClass() {
    static const YpNodeClass c("YpCollision", ypNodeClassGuid(0x4B), &YpGroup::nodeClass(),
                               {
                                   {"collide", kYpSFBool, kYpKindExposedField, "TRUE"},
                                   {"proxy", kYpSFNode, kYpKindField, nullptr},
                                   {"collideTime", kYpSFTime, kYpKindEventOut, "0"},
                               });
    return c;
}

YpNode* YpCollision::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpCollision>(block, type, scene);
}

YpNode* createYpCollision(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpCollision::create(block, type, scene);
}

YpCollision::YpCollision(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGroup(block, type, scene) {}

const YpGuid& YpCollision::getTypeGuid() const { return nodeClass().getGuid(); }

YpNode* YpCollision::proxy() const { return nodeField(this, kProxy); }

const YpBox3f& YpCollision::getBoundingBox2() {
    if (!collisionBoxValid_) {
        collisionBox_.makeEmpty();
        YpNode* p = proxy();
        // A proxy replaces the children, unless a proximity sensor among them
        // still needs the avatar to reach their box.
        if (!p || (getContentFlags() & kProximityFlag)) computeChildBoxes(collisionBox_, true);
        // The proxy's box is added to what is there, so with sensors among the children the result
        // covers both.
        if (p) p->computeBoundingBox2(collisionBox_);
        collisionBoxValid_ = true;
    }
    return collisionBox_;
}

void YpCollision::computeBoundingBox2(YpBox3f& box) { box.extendBy(getBoundingBox2()); }

void YpCollision::pick(YpPickAction* action) {
    if (action->getMode() == YpPickAction::kPickNavigation) {
        // With collide off, navigation passes straight through: neither the proxy nor the children
        // are picked.
        if (!boolField(this, kCollide)) return;
        if (YpNode* p = proxy()) {
            if (action->pickBoundingBox(p->getBoundingBox2())) {
                action->pushPath(this, 0);
                p->pick(action);
                action->popPath();
            }
            // Returns even when the proxy's box was missed, since the proxy stands in for the
            // children and they must not be hit instead.
            return;
        }
    }
    YpBoundedGroup::pick(action);
}

// With collide on and no proxy, one visit to the children handles geometry and sensors together.
// With a proxy, it is tested first and the children follow for their sensors alone. With collide
// off, just that second visit remains, and it is skipped when proximity is disabled.
void YpCollision::collide(YpCollisionAction* action) {
    if (!action->testBoundingBox(getBoundingBox2())) return;
    bool visited = false;
    if (action->isCollecting() && boolField(this, kCollide)) {
        action->pushCollisionNode(this);
        if (YpNode* p = proxy()) {
            // Sensors under the proxy are never reached through it.
            const bool sensors = action->isProximityEnabled();
            if (sensors) action->setProximityEnabled(false);
            p->collide(action);
            if (sensors) action->setProximityEnabled(true);
        } else {
            collideChildren(action, 0, getNumChildren() - 1);
            visited = true;
        }
        action->popCollisionNode();
    }
    // A second visit after the children were already tested would show each sensor the avatar
    // twice.
    if (visited || !action->isProximityEnabled()) return;
    // The children's sensors still see the avatar; their geometry is not
    // tested.
    const bool collecting = action->isCollecting();
    if (collecting) action->setCollecting(false);
    collideChildren(action, 0, getNumChildren() - 1);
    // Switched back on only if it was on at entry, so an outer node that turned collecting off
    // keeps it off.
    if (collecting) action->setCollecting(true);
}

void YpCollision::sendCollideTime(const YpTime& t) {
    auto* field = static_cast<YpSFTime*>(currentClassField(kCollideTime));
    // Several hits with the same time stamp send a single event.
    if (field->value == t) return;
    field->value = t;
    YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(kCollideTime));
}
