/*
 * Common base of texture nodes: it holds the two repeat settings, counts live holds and owns one
 * reference to a texture object. Changes are reported through childChanged.
 */
#include <playercore/YpTextureNode.h>

#include "NodeFieldValues.h"

#include <playercore/YpNodeClass.h>

#include <renderutil/TeskTexture.h>

const std::vector<YpClassField>& YpTextureNode::textureFields() {
    static const std::vector<YpClassField> fields = {
        {"repeatS", kYpSFBool, kYpKindField, "TRUE"},
        {"repeatT", kYpSFBool, kYpKindField, "TRUE"},
    };
    return fields;
}

const YpNodeClass& YpTextureNode::nodeClass() {
    static const YpNodeClass c("YpTextureNode", ypNodeClassGuid(0x38), nullptr, textureFields());
    return c;
}

YpTextureNode::YpTextureNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

YpTextureNode::~YpTextureNode() { releaseTexture(); }

const YpGuid& YpTextureNode::getTypeGuid() const { return nodeClass().getGuid(); }

void YpTextureNode::setLive(int flag) {
    if (flag) {
        ++liveCount_;
        return;
    }
    if (liveCount_ < 1) return;
    // The notice goes out when the last hold ends; surplus releases have already returned above.
    if (--liveCount_ == 0) YpNode::childChanged(kNoLongerLive, this);
}

void YpTextureNode::invalidateCache() { YpNode::childChanged(kTextureChanged, this); }

int YpTextureNode::updateReady() {
    // Reading the flag clears it, so one update is reported to one caller.
    const int ready = updateFlag_;
    updateFlag_ = 0;
    return ready;
}

bool YpTextureNode::getRepeatS() const { return boolField(this, kRepeatS); }

bool YpTextureNode::getRepeatT() const { return boolField(this, kRepeatT); }

void YpTextureNode::releaseTexture() {
    // Clearing the pointer makes a repeated call, such as the destructor's, do nothing more to the
    // object.
    if (textureObject_) textureObject_->release();
    textureObject_ = nullptr;
    textureFormat_ = 0;
}
