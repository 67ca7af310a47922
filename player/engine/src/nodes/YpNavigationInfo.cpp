/*
 * Describes the navigation settings node, reports a bad visibility limit, and tells the scene's
 * navigation listener when the node is bound. The listener is told either straight from onBound()
 * or, when a set_bind or a scheduled notification is involved, after the cascade from
 * runPostCascade().
 */
#include <playercore/YpNavigationInfo.h>

#include "NodeLog.h"

#include <playercore/YpBindStacks.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNavigationListener.h>
#include <playercore/YpNodeClass.h>

namespace {
constexpr uint32_t kMsgBadVisibilityLimit = 0x400005CD;
}  // namespace

const YpNodeClass& YpNavigationInfo::nodeClass() {
    static const YpNodeClass c("YpNavigationInfo", ypNodeClassGuid(0x6F),
                               &YpBindableNode::nodeClass(),
                               {
                                   {"avatarSize", kYpMFFloat, kYpKindExposedField, "0.25 1.6 0.75"},
                                   {"headlight", kYpSFBool, kYpKindExposedField, "TRUE"},
                                   {"speed", kYpSFFloat, kYpKindExposedField, "1.0"},
                                   {"type", kYpMFString, kYpKindExposedField, "WALK ANY"},
                                   {"visibilityLimit", kYpSFFloat, kYpKindExposedField, "0.0"},
                               });
    return c;
}

YpNode* YpNavigationInfo::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpNavigationInfo>(block, type, scene);
}

YpNode* createYpNavigationInfo(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpNavigationInfo::create(block, type, scene);
}

YpNavigationInfo::YpNavigationInfo(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpBindableNode(block, type, scene) {
    registerBindType(YpBindStacks::kNavigationInfo, "NavigationInfo");
}

const YpGuid& YpNavigationInfo::getTypeGuid() const { return nodeClass().getGuid(); }

void YpNavigationInfo::checkVisibilityLimit() {
    const float limit = static_cast<YpSFFloat*>(currentClassField(kVisibilityLimit))->value;
    // Written as a negated comparison so that NaN is reported too, which limit < 0 would miss.
    // Zero, the default, passes. The value is only logged, not corrected.
    if (!(limit >= 0))
        nodeInfo(kMsgBadVisibilityLimit, "NavigationInfo has invalid visibilityLimit value (%f)",
                 double(limit));
}

// Catches a limit that is bad from the start, which need not arrive as an event.
void YpNavigationInfo::initialize(YpExecutionContext* scene) {
    YpBindableNode::initialize(scene);
    checkVisibilityLimit();
}

// The check comes in addition to the base class handling, which still receives every field.
int YpNavigationInfo::eventInChanged(int fieldIndex) {
    if (fieldIndex == classFieldIndex(kVisibilityLimit)) checkVisibilityLimit();
    return YpBindableNode::eventInChanged(fieldIndex);
}

// Does nothing when there is no scene or no listener.
void YpNavigationInfo::tellNavigation() {
    if (YpNavigationListener* l = getScene() ? getScene()->getNavigationListener() : nullptr)
        l->navigationInfoBound(this);
}

int YpNavigationInfo::onBound(int reason) {
    YpBindableNode::onBound(reason);
    // A set_bind of this cascade tells the navigation from the post-cascade
    // work.
    if (!isNotificationScheduled() && !setBindArrived()) tellNavigation();
    return 1;
}

// Tells the listener only if the base step succeeded and left the node bound. Nothing remembers an
// earlier notice, so the listener may hear of the same node again.
YpResult YpNavigationInfo::runPostCascade() {
    const YpResult r = YpBindableNode::runPostCascade();
    if (!ypFailed(r) && getIsBound()) tellNavigation();
    return r;
}
