/*
 * Combines a material, a texture and a texture transform into one cached state for the renderer.
 * Field and child changes collect as bits in changeMask_, and getAppearanceState reloads the
 * marked parts and clears the mask. Replacing the texture of a live appearance takes two steps:
 * eventInPending holds on to the old node, and swapTexture moves the liveness to the new one after
 * the cascade.
 */
#include <playercore/YpAppearance.h>

#include "NodeFieldValues.h"
#include "PostCascade.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpMaterial.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpTextureNode.h>
#include <playercore/YpTextureTransform.h>

const YpNodeClass& YpAppearance::nodeClass() {
    static const YpNodeClass c("YpAppearance", ypNodeClassGuid(0x44), nullptr,
                               {
                                   {"material", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"texture", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"textureTransform", kYpSFNode, kYpKindExposedField, nullptr},
                               });
    return c;
}

YpNode* YpAppearance::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpAppearance>(block, type, scene);
}

YpNode* createYpAppearance(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpAppearance::create(block, type, scene);
}

YpAppearance::YpAppearance(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene), postCascade_(this, &YpAppearance::swapTexture) {}

YpAppearance::~YpAppearance() = default;

const YpGuid& YpAppearance::getTypeGuid() const { return nodeClass().getGuid(); }

// Until swapTexture runs, the replaced texture is the one that holds the liveness, so setLive must
// reach it and not the new value of the field.
YpNode* YpAppearance::liveTexture() const {
    if (previousTexture_ && previousTexture_->getValue()) return previousTexture_->getValue();
    return nodeField(this, kTexture);
}

int YpAppearance::eventInChanged(int fieldIndex) {
    uint32_t mask = 0;
    if (fieldIndex == classFieldIndex(kMaterial)) {
        mask = kMaterialChanged;
    } else if (fieldIndex == classFieldIndex(kTexture)) {
        mask = kTextureChanged;
        if (isLive()) {
            texturePending_ = true;
            // When the call cannot be scheduled the swap happens at once; otherwise the new
            // texture would not be made live.
            if (!schedulePostCascade(postCascade_, getScene())) swapTexture();
        }
    } else if (fieldIndex == classFieldIndex(kTextureTransform)) {
        mask = kTransformChanged;
    }
    if (mask) childChanged(mask, this);
    if (getScene()) getScene()->requestRedraw(0);
    return 1;
}

void YpAppearance::eventInPending(int fieldIndex) {
    // Only a live appearance swaps liveness after the cascade, so only it
    // keeps the texture being replaced.
    if (fieldIndex != classFieldIndex(kTexture) || !isLive()) return;
    if (!previousTexture_) previousTexture_ = std::make_unique<AuditedSFNode>();
    // The first replaced texture is the one kept. If one cascade sets A to B and then to C, A
    // stays here, because B was never made live.
    if (!previousTexture_->getValue()) previousTexture_->set(nodeField(this, kTexture));
}

// Calls are counted, and the texture hears of the steps from 0 to 1 and from 1 to 0. A call with 0
// at count 0 is ignored, so the count cannot go negative.
void YpAppearance::setLive(int flag) {
    YpNode* texture = liveTexture();
    if (flag) {
        if (liveCount_++ == 0 && texture) texture->setLive(1);
        return;
    }
    if (liveCount_ < 1) return;
    if (--liveCount_ != 0) return;
    if (texture) texture->setLive(0);
    YpNode::childChanged(kNoLongerLive, this);
}

void YpAppearance::invalidateCache() {
    state_.reset();
    // The base method is called directly, so changeMask_ is not touched. With state_ gone,
    // getAppearanceState sets all three bits itself.
    YpNode::childChanged(kMaterialChanged | kTextureChanged | kTransformChanged, this);
    if (YpNode* texture = nodeField(this, kTexture)) texture->invalidateCache();
}

void YpAppearance::childChanged(uint32_t mask, YpNode*) {
    changeMask_ |= mask;
    YpNode::childChanged(mask, this);
}

YpAppearanceState* YpAppearance::getAppearanceState(YpRenderAction* action) {
    if (changeMask_ == 0 && state_) return state_.get();
    // A new state loads all three inputs.
    if (!state_) {
        state_ = std::make_unique<YpAppearanceState>(action);
        changeMask_ |= kMaterialChanged | kTextureChanged | kTransformChanged;
    }
    if (changeMask_ & kMaterialChanged)
        state_->setMaterial(ypNodeAs<YpMaterial>(nodeField(this, kMaterial)));
    if (changeMask_ & kTextureChanged) {
        state_->clearTexture();
        YpTextureNode* texture = ypNodeAs<YpTextureNode>(nodeField(this, kTexture));
        // A texture node without a texture object leaves the state untextured, as clearTexture has
        // just made it.
        if (texture && texture->getTextureObject()) {
            texture->updateReady();
            state_->attach(texture);
        }
    }
    if (changeMask_ & kTransformChanged)
        state_->setTextureTransform(
            ypNodeAs<YpTextureTransform>(nodeField(this, kTextureTransform)));
    changeMask_ = 0;
    return state_.get();
}

YpResult YpAppearance::swapTexture() {
    // The replaced texture is let go in any case: an appearance that stopped
    // being live has already taken the liveness from it.
    YpNode* old = previousTexture_ ? previousTexture_->getValue() : nullptr;
    if (old) {
        // This reference keeps the old texture alive through setLive(0) once previousTexture_ has
        // let go of it.
        old->ref();
        previousTexture_->set(nullptr);
    }
    if (isLive() && texturePending_) {
        if (old) old->setLive(0);
        if (YpNode* texture = nodeField(this, kTexture)) texture->setLive(1);
    }
    if (old) old->unref();
    texturePending_ = false;
    return kYpSuccess;
}
