/*
 * Shows at most one of its children, the one whichChoice selects, and passes drawing, bounds,
 * picking, pointer and collision work to that child alone. current_ is the index in use, and a
 * negative value means no child. A change of whichChoice applies at once, while a change of the
 * choice list waits for the end of the event cascade. Until then heldChoices_ keeps the old list,
 * so that current_ still finds the child that was made live and finishChoiceChange can release it.
 */
#include <playercore/YpSwitch.h>

#include <playercore/YpNodeClass.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpPointerAction.h>

const YpNodeClass& YpSwitch::nodeClass() {
    static const YpNodeClass c("YpSwitch", ypNodeClassGuid(0x5E), &YpGroupingNode::nodeClass(),
                               {
                                   {"choice", kYpMFNode, kYpKindExposedField, nullptr},
                                   {"whichChoice", kYpSFInt32, kYpKindExposedField, "-1"},
                               });
    return c;
}

YpNode* YpSwitch::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpSwitch>(block, type, scene);
}

YpNode* createYpSwitch(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpSwitch::create(block, type, scene);
}

YpSwitch::YpSwitch(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGroupingNode(block, type, scene) {}

YpSwitch::~YpSwitch() = default;

const YpGuid& YpSwitch::getTypeGuid() const { return nodeClass().getGuid(); }

YpNode* const* YpSwitch::getChildren(int& count) {
    // While a list change is pending, callers get the old children, to which current_ still
    // refers.
    const YpMFNode* list =
        held_ ? heldChoices_.get() : static_cast<YpMFNode*>(currentClassField(kChoice));
    count = list ? list->getCount() : 0;
    return count ? static_cast<YpNode* const*>(list->getData()) : nullptr;
}

YpNode* YpSwitch::chosen() { return current_ >= 0 ? childAt(current_) : nullptr; }

void YpSwitch::initialize(YpExecutionContext*) {
    currentClassField(kChoice);
    updateChoice();
}

void YpSwitch::updateChoice() {
    const int old = current_;
    current_ = static_cast<YpSFInt32*>(currentClassField(kWhichChoice))->value;
    // An index past the end selects nothing: with three children, 3 becomes -1. Negative values
    // are kept as they are, since chosen treats them alike.
    if (current_ >= getNumChildren()) current_ = -1;
    // A switch that is not live just records the index; setLive passes the flag to the chosen
    // child later.
    if (!isLive() || current_ == old) return;
    if (YpNode* before = old >= 0 ? childAt(old) : nullptr) before->setLive(0);
    if (YpNode* now = chosen()) now->setLive(1);
}

void YpSwitch::eventInPending(int fieldIndex) {
    // The first change of a cascade takes the copy. A second one must not overwrite it with a list
    // whose children were not yet made live.
    if (fieldIndex != classFieldIndex(kChoice) || held_) return;
    if (!heldChoices_) heldChoices_ = std::make_unique<YpMFNode>();
    heldChoices_->copyValue(*static_cast<YpMFNode*>(currentClassField(kChoice)), nullptr);
    held_ = true;
}

int YpSwitch::eventInChanged(int fieldIndex) {
    if (fieldIndex == classFieldIndex(kWhichChoice)) {
        updateChoice();
        requestRedraw();
        notifyChanged(0);
    } else if (fieldIndex == classFieldIndex(kChoice)) {
        // Compares with the held list as the base, before the new children come into use;
        // finishChoiceChange repeats the check at the end.
        refuseCycle(static_cast<YpMFNode*>(currentClassField(kChoice)),
                    held_ ? heldChoices_.get() : nullptr);
        scheduleAfterCascade(postCascade_);
    }
    return 1;
}

YpResult YpSwitch::finishChoiceChange() {
    auto* list = static_cast<YpMFNode*>(currentClassField(kChoice));
    // Other groups of this cascade changed first.
    refuseCycle(list, held_ ? heldChoices_.get() : nullptr);
    const int n = list->getCount();
    if (current_ >= 0) {
        if (isLive()) {
            // The new child is made live before the old one is released. If the same node sits at
            // this index in both lists, its count goes 1, 2, 1 and doesn't touch zero, which would
            // look like a shutdown.
            if (YpNode* now = current_ < n ? list->get1Value(current_) : nullptr) now->setLive(1);
            YpNode* before = held_ && current_ < heldChoices_->getCount()
                                 ? heldChoices_->get1Value(current_)
                                 : nullptr;
            if (before) before->setLive(0);
        }
        // Reset after the live flags have moved, because the old child is looked up by this same
        // index.
        if (current_ >= n) current_ = -1;
    }
    // Empties the copy but keeps its object for the next cascade. held_ must be cleared too, or
    // getChildren would go on returning the old list.
    if (heldChoices_) heldChoices_->setNumValues(0, nullptr);
    held_ = false;
    requestRedraw();
    notifyChanged(0);
    return kYpSuccess;
}

void YpSwitch::render(YpRenderAction* action) {
    if (current_ >= 0) renderChildren(action, current_, current_);
}

void YpSwitch::computeBoundingBox(YpBox3f& box) {
    if (YpNode* child = chosen()) child->computeBoundingBox(box);
}

const YpBox3f& YpSwitch::getBoundingBox() {
    YpNode* child = chosen();
    return child ? child->getBoundingBox() : YpNode::getBoundingBox();
}

void YpSwitch::computeBoundingBox2(YpBox3f& box) {
    if (YpNode* child = chosen()) child->computeBoundingBox2(box);
}

const YpBox3f& YpSwitch::getBoundingBox2() {
    YpNode* child = chosen();
    return child ? child->getBoundingBox2() : YpNode::getBoundingBox();
}

uint32_t YpSwitch::getContentFlags() {
    // The answer is cached until contentFlags_ is set back to kFlagsUnknown. With no chosen child
    // it is 0, so traverseFlagged stops at once.
    if (contentFlags_ == kFlagsUnknown) {
        YpNode* child = chosen();
        contentFlags_ = child ? child->getContentFlags() : 0;
    }
    return contentFlags_;
}

void YpSwitch::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    if (!(getContentFlags() & mask)) return;
    if (YpNode* child = chosen()) child->traverseFlagged(action, mask);
}

void YpSwitch::pick(YpPickAction* action) {
    YpNode* child = chosen();
    if (!child) return;
    // The path entry must be in place while the child is picked, and is removed afterwards so that
    // the path is unchanged for the caller.
    action->pushPath(this, current_);
    child->pick(action);
    action->popPath();
}

int YpSwitch::hasActiveSensorBelow() {
    YpNode* child = chosen();
    return child ? child->isSensorActive() : 0;
}

int YpSwitch::hasEnabledSensorBelow() {
    YpNode* child = chosen();
    return child ? child->isSensorEnabled() : 0;
}

void YpSwitch::processPointer(YpPointerAction* action) {
    if (current_ < 0 || action->isConsumed()) return;
    action->pushPath(this, current_);
    pointerChildren(action, current_, current_);
    action->popPath();
}

void YpSwitch::collide(YpCollisionAction* action) {
    if (current_ >= 0) collideChildren(action, current_, current_);
}

void YpSwitch::setLive(int flag) {
    if (flag) {
        // Holds are counted, and the child hears of the first and the last one. Two holds and two
        // releases give it one call of each kind; a release at zero is ignored, so the count can't
        // go negative.
        if (liveCount_++ != 0) return;
    } else {
        if (liveCount_ < 1 || --liveCount_ != 0) return;
    }
    if (YpNode* child = chosen()) child->setLive(flag);
}
