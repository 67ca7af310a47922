/*
 * Turns pointer actions over a group's children into a hover description and a click that loads a
 * URL. processPointer works out the hover and press state from the action, passes the action on to
 * the group, and then publishes what changed. A press followed by a release over the anchor ends
 * in activate, which hands the url and parameter lists to the scene.
 */
#include <playercore/YpAnchor.h>

#include "NodeFieldValues.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPointerAction.h>

namespace {
enum { kRelease = 0, kPress = 1, kMove = 2 };
}  // namespace

const YpNodeClass& YpAnchor::nodeClass() {
    static const YpNodeClass c("YpAnchor", ypNodeClassGuid(0x43), &YpGroup::nodeClass(),
                               {
                                   {"description", kYpSFString, kYpKindExposedField, nullptr},
                                   {"parameter", kYpMFString, kYpKindExposedField, nullptr},
                                   {"url", kYpMFString, kYpKindExposedField, nullptr},
                               });
    return c;
}

YpNode* YpAnchor::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpAnchor>(block, type, scene);
}

YpNode* createYpAnchor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpAnchor::create(block, type, scene);
}

YpAnchor::YpAnchor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGroup(block, type, scene), baseUrlIndex_(scene ? scene->getBaseURLIndex() : -1) {}

const YpGuid& YpAnchor::getTypeGuid() const { return nodeClass().getGuid(); }

// A held press makes the anchor itself the active sensor; otherwise the group's answer about its
// children counts.
int YpAnchor::hasActiveSensorBelow() { return active_ ? 1 : YpGroup::hasActiveSensorBelow(); }

void YpAnchor::processPointer(YpPointerAction* action) {
    const int wasOver = over_, wasActive = active_;
    if (action->isConsumed()) return;
    const int kind = action->getKind();
    // isOverSensor is asked while this node is on the action's path, so the push must come first.
    // The pop comes before the group's own handling.
    action->pushPath(this, 0);
    const bool under = action->isOverSensor(1) != 0;
    int consume = 0, newActive = active_;
    if (active_ && kind == kRelease) {
        // The release that ends a click.
        over_ = action->isInWindow() && under ? 1 : 0;
        consume = 1;
        newActive = 0;
    } else if (under) {
        over_ = action->isInWindow() ? 1 : 0;
        consume = kind == kPress || kind == kMove ? 1 : 0;
        if (kind == kPress) newActive = 1;
    } else {
        over_ = 0;
        // Away from the anchor, a held press still claims the action. A release out there takes
        // the first branch with over_ at 0, so the press ends without a load.
        consume = active_;
    }
    action->popPath();
    YpGroup::processPointer(action);
    if (consume) {
        action->setConsumed(1);
        action->setOverSensor(true);
    }
    if (over_ != wasOver && getScene()) {
        const char* text =
            over_ ? static_cast<YpSFString*>(currentClassField(kDescription))->value.getString()
                  : "";
        getScene()->setDescription(text);
    }
    if (newActive != wasActive) {
        active_ = newActive;
        // Released over the anchor: the click is complete.
        if (!active_ && over_) activate();
    }
    if (over_ || newActive) action->setGrabFlag(1);
}

void YpAnchor::activate() {
    YpExecutionContext* scene = getScene();
    if (!scene) return;
    YpMFString* urls = listField<YpMFString>(this, kUrl);
    YpMFString* parameters = listField<YpMFString>(this, kParameter);
    // The base URL index is the one taken at construction, not the scene's index at the time of
    // the click.
    scene->loadURL(urls->getValues(), urls->getCount(), parameters->getValues(),
                   parameters->getCount(), baseUrlIndex_);
}
