/*
 * Keeps a bindable fog setting and applies it to a render action when asked. The fog type text is
 * turned into mode_ at initialisation and again on each fogType event, while colour and range are
 * read from the fields at render time. Binding callbacks set contentFlags_ and tell the parents
 * through childChanged().
 */
#include <playercore/YpFog.h>

#include "NodeLog.h"

#include <playercore/YpBindStacks.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpRenderAction.h>

#include <cstring>

namespace {
constexpr uint32_t kMsgBadFogType = 0x400006A5;
}  // namespace

const YpNodeClass& YpFog::nodeClass() {
    static const YpNodeClass c("YpFog", ypNodeClassGuid(0x7B), &YpBindableNode::nodeClass(),
                               {
                                   {"color", kYpSFColor, kYpKindExposedField, "1 1 1"},
                                   {"fogType", kYpSFString, kYpKindExposedField, "LINEAR"},
                                   {"visibilityRange", kYpSFFloat, kYpKindExposedField, "0"},
                               });
    return c;
}

YpNode* YpFog::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpFog>(block, type, scene);
}

YpNode* createYpFog(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpFog::create(block, type, scene);
}

YpFog::YpFog(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpBindableNode(block, type, scene) {
    registerBindType(YpBindStacks::kFog, "Fog");
}

const YpGuid& YpFog::getTypeGuid() const { return nodeClass().getGuid(); }

void YpFog::parseFogType() {
    // The comparison is exact, case included, so "linear" is reported and switches the fog off.
    // The text comes from the field, which must already hold the new value when an event leads
    // here.
    const char* text = static_cast<YpSFString*>(currentClassField(kFogType))->value.getString();
    if (std::strcmp(text, "LINEAR") == 0) {
        mode_ = kLinear;
    } else if (std::strcmp(text, "EXPONENTIAL") == 0) {
        mode_ = kExponential;
    } else {
        nodeInfo(kMsgBadFogType, "%s is not a valid fog type", text);
        mode_ = kNoFog;
    }
}

void YpFog::initialize(YpExecutionContext* scene) {
    YpBindableNode::initialize(scene);
    parseFogType();
}

int YpFog::eventInChanged(int fieldIndex) {
    if (fieldIndex == classFieldIndex(kFogType)) {
        const Mode before = mode_;
        parseFogType();
        // A redraw is requested only when the parsed mode differs; replacing one invalid text with
        // another changes nothing on screen.
        if (mode_ != before && getScene()) getScene()->requestRedraw(0);
        return 1;
    }
    if (fieldIndex == classFieldIndex(kVisibilityRange)) {
        // The range has no effect while the mode is kNoFog, so that case needs no redraw.
        if (mode_ != kNoFog && getScene()) getScene()->requestRedraw(0);
        return 1;
    }
    return YpBindableNode::eventInChanged(fieldIndex);
}

int YpFog::onBound(int reason) {
    // A node that isn't live refuses the binding: it clears its flags, skips the base class and
    // returns 0.
    if (!isLive()) {
        contentFlags_ = 0;
        childChanged(0, this);
        return 0;
    }
    // The flag is set before the base class runs, and parents are told last, when both are up to
    // date.
    contentFlags_ = kBoundFlag;
    YpBindableNode::onBound(reason);
    childChanged(0, this);
    return 1;
}

void YpFog::onUnbound(int reason) {
    contentFlags_ = 0;
    YpBindableNode::onUnbound(reason);
    childChanged(0, this);
}

void YpFog::applyToRender(YpRenderAction* action) {
    if (mode_ != kNoFog) {
        const float range = static_cast<YpSFFloat*>(currentClassField(kVisibilityRange))->value;
        // The default range of 0, a negative one and NaN all fail this test and fall through to
        // disableFog(), so fog set earlier on the action doesn't remain.
        if (range > 0) {
            action->setFog(mode_, static_cast<YpSFColor*>(currentClassField(kColor))->value, range);
            return;
        }
    }
    action->disableFog();
}
