/*
 * Describes the normal node, whose vectors are handled by YpDataArrayNode.
 */
#include <playercore/YpNormal.h>

#include <playercore/YpGeometryNode.h>
#include <playercore/YpNodeClass.h>

#include <renderutil/TeskObject.h>

const YpNodeClass& YpNormal::nodeClass() {
    // The null default makes setDefault() stop after reset().
    static const YpNodeClass c("YpNormal", ypNodeClassGuid(0x6E), nullptr,
                               {{"vector", kYpMFVec3f, kYpKindExposedField, nullptr}});
    return c;
}

YpNode* YpNormal::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpNormal>(block, type, scene);
}

YpNode* createYpNormal(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpNormal::create(block, type, scene);
}

// These two constants are all that sets this node apart in the base: the kind of array, and the
// flag for changed normals.
YpNormal::YpNormal(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpDataArrayNode(block, type, scene, TESK_NORMAL_ARRAY, YpGeometryNode::kNormalChanged) {}

const YpGuid& YpNormal::getTypeGuid() const { return nodeClass().getGuid(); }
