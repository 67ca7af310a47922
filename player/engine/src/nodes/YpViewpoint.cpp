/*
 * Tracks whether a viewpoint is bound and reports it to the scene's navigation listener. onBound
 * and onUnbound set the flags and call scheduleNotification; runPostCascade then sends a bindTime
 * that is still owed and tells the listener. While the node is bound and live, contentFlags_ holds
 * kBoundFlag, which lets traverseFlagged report the node's matrix. Without a scene there is no
 * listener, so every use of it is checked for null.
 */
#include <playercore/YpViewpoint.h>

#include <playercore/YpBindStacks.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNavigationListener.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpRenderAction.h>

#include <algorithm>

const YpNodeClass& YpViewpoint::nodeClass() {
    static const YpNodeClass c("YpViewpoint", ypNodeClassGuid(0x57), &YpBindableNode::nodeClass(),
                               {
                                   {"fieldOfView", kYpSFFloat, kYpKindExposedField, "0.785398"},
                                   {"jump", kYpSFBool, kYpKindExposedField, "TRUE"},
                                   {"orientation", kYpSFRotation, kYpKindExposedField, "0 0 1 0"},
                                   {"position", kYpSFVec3f, kYpKindExposedField, "0 0 10"},
                                   {"description", kYpSFString, kYpKindField, nullptr},
                                   {"bindTime", kYpSFTime, kYpKindEventOut, "0"},
                               });
    return c;
}

YpNode* YpViewpoint::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpViewpoint>(block, type, scene);
}

YpNode* createYpViewpoint(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpViewpoint::create(block, type, scene);
}

YpViewpoint::YpViewpoint(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpBindableNode(block, type, scene) {
    registerBindType(YpBindStacks::kViewpoint, "Viewpoint");
}

const YpGuid& YpViewpoint::getTypeGuid() const { return nodeClass().getGuid(); }

YpNavigationListener* YpViewpoint::listener() const {
    return getScene() ? getScene()->getNavigationListener() : nullptr;
}

// Reads three floats for the position and four for the orientation, so the arrays must be at least
// that long. The offsets are only stored; nothing is sent to the listener.
void YpViewpoint::setUserOffset(const float position[3], const float orientation[4]) {
    std::copy(position, position + 3, positionOffset_);
    std::copy(orientation, orientation + 4, orientationOffset_);
}

// A viewpoint that is not live answers 1 without passing the change to the base class.
int YpViewpoint::eventInChanged(int fieldIndex) {
    if (!isLive()) return 1;
    return YpBindableNode::eventInChanged(fieldIndex);
}

void YpViewpoint::sendBindTime() {
    auto* field = static_cast<YpSFTime*>(classField(kBindTime));
    if (!field || !getScene()) return;
    // The value is stored before the event goes out, so that the event finds the new time in the
    // field.
    field->value = getScene()->getCurrentTime();
    YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(kBindTime));
}

int YpViewpoint::onBound(int reason) {
    YpBindableNode::onBound(reason);
    int result = 0;
    if (isLive()) {
        contentFlags_ = kBoundFlag;
        // With setBindArrived() true, bindTime goes out at once. Otherwise it is marked as owed
        // and left to runPostCascade, so one binding sends it once.
        if (setBindArrived()) {
            sendBindTime();
            // Makes the next traverseFlagged report the matrix even if no transform has moved,
            // since the listener needs a first one for a newly bound viewpoint.
            reportTransform_ = true;
            bindTimePending_ = false;
        } else {
            bindTimePending_ = true;
        }
        scheduleNotification();
        result = 1;
    } else {
        contentFlags_ = 0;
    }
    // Comes after contentFlags_ has its new value, whether the node is live or not, because a
    // parent's flags depend on it.
    childChanged(0, this);
    return result;
}

void YpViewpoint::onUnbound(int reason) {
    contentFlags_ = 0;
    reportTransform_ = false;
    YpBindableNode::onUnbound(reason);
    if (isLive()) scheduleNotification();
    childChanged(0, this);
}

YpResult YpViewpoint::runPostCascade() {
    // Read before the base class runs and reset only at the end, so that the listener calls below
    // get the reason for this change.
    const int reason = getBindReason();
    YpBindableNode::runPostCascade();
    if (isLive()) {
        if (getIsBound()) {
            if (bindTimePending_) {
                sendBindTime();
                reportTransform_ = true;
                bindTimePending_ = false;
            }
            if (YpNavigationListener* l = listener()) l->updateCurrentViewpoint(this, reason);
        } else if (YpNavigationListener* l = listener()) {
            l->updateViewpointBinding(this, reason);
        }
    }
    resetReason();
    return kYpSuccess;
}

void YpViewpoint::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    // Reports once after binding, through reportTransform_, and after that only when a transform
    // above has moved, which YpTransform::traverseFlagged marks on the action.
    if (!(contentFlags_ & mask) || !(reportTransform_ || action->getTransformChanged())) return;
    reportTransform_ = false;
    if (YpNavigationListener* l = listener())
        l->updateCurrentViewpointTransform(this, action->getMatrix());
}

void YpViewpoint::setLive(int flag) {
    // The call may leave isLive() as it was, so the states before and after are compared and the
    // listener hears of real changes only.
    const int wasLive = isLive();
    YpBindableNode::setLive(flag);
    if (isLive() != wasLive)
        if (YpNavigationListener* l = listener()) l->updateViewpointActiveStatus(this);
}
