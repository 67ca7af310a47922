#include <playercore/YpBindableNode.h>

#include <playercore/YpBindStacks.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>

namespace {
// Levels of the isBound notice: after a release or the initial binding it
// waits for the next tick.
int notificationLevel(int reason) {
    return reason == YpBindStacks::kReasonReleased  ? 7
           : reason == YpBindStacks::kReasonInitial ? 11
                                                    : 3;
}
}  // namespace

const YpNodeClass& YpBindableNode::nodeClass() {
    static const YpNodeClass c("YpBindableNode", ypNodeClassGuid(0x40), nullptr,
                               {
                                   {"set_bind", kYpSFBool, kYpKindEventIn, nullptr},
                                   {"isBound", kYpSFBool, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpBindableNode::YpBindableNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene), stacks_(scene ? scene->getBindStacks() : nullptr) {}

YpBindableNode::~YpBindableNode() {
    // A node that goes away leaves its stack; the one below takes over.
    if (stacks_) stacks_->remove(this);
}

const YpGuid& YpBindableNode::getTypeGuid() const { return nodeClass().getGuid(); }

void YpBindableNode::registerBindType(int bindType, const char* typeName) {
    bindType_ = bindType;
    if (stacks_) stacks_->registerType(bindType, typeName);
}

void YpBindableNode::initialize(YpExecutionContext* scene) {
    if (scene && scene->getBindStacks()) stacks_ = scene->getBindStacks();
}

bool YpBindableNode::getIsBound() const {
    return static_cast<YpSFBool*>(currentClassField(kIsBound))->value != 0;
}

void YpBindableNode::sendIsBound(bool value) {
    auto* field = static_cast<YpSFBool*>(classField(kIsBound));
    if (!field) return;
    field->value = value ? 1 : 0;
    YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(kIsBound));
}

YpResult YpBindableNode::schedulePostCascade(int level) {
    YpExecutionContext* scene = getScene();
    return postCascade_.scheduleAt(scene ? scene->getTransactionManager() : nullptr, level);
}

void YpBindableNode::scheduleNotification() {
    if (scheduled_) return;
    // A failed submission is not reported and leaves the flag set.
    scheduled_ = true;
    schedulePostCascade(notificationLevel(reason_));
}

int YpBindableNode::eventInChanged(int fieldIndex) {
    // The binding changes first, so that the node that loses it is told
    // before the new one tells the navigation.
    if (fieldIndex == classFieldIndex(kSetBind)) {
        eventFlags_ |= 1;
        if (isLive() && stacks_) {
            const bool value = static_cast<YpSFBool*>(currentClassField(kSetBind))->value != 0;
            bound_ = value;
            if (value)
                stacks_->bind(this, 0);
            else
                stacks_->unbind(this);
        }
    }
    scheduleNotification();
    return YpNode::eventInChanged(fieldIndex);
}

void YpBindableNode::collectBindables(YpBindStacks* stacks) {
    if (isLive() && stacks) stacks->offerInitial(this);
}

void YpBindableNode::setLive(int flag) {
    if (flag) {
        ++liveCount_;
        return;
    }
    if (liveCount_ < 1) return;
    // A node that stops being live leaves its stack, also when it is not on
    // top, so that it cannot come back on top while not live.
    if (--liveCount_ == 0 && !isLive() && stacks_) stacks_->unbind(this);
}

int YpBindableNode::onBound(int reason) {
    reason_ = reason;
    bound_ = true;
    if (!isLive()) return 0;
    if (setBindArrived())
        sendIsBound(true);
    else
        scheduleNotification();
    return 1;
}

void YpBindableNode::onUnbound(int reason) {
    reason_ = reason;
    bound_ = false;
    if (!isLive()) return;
    if (setBindArrived())
        sendIsBound(false);
    else
        scheduleNotification();
}

YpResult YpBindableNode::runPostCascade() {
    if (!setBindArrived()) sendIsBound(bound_);
    scheduled_ = false;
    eventFlags_ = 0;
    return kYpSuccess;
}
