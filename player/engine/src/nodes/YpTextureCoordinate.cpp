/*
 * Holds a list of 2D texture coordinates as a node that geometry can use. The class adds one
 * field, point, and leaves the handling of the data to its base, YpDataArrayNode.
 */
#include <playercore/YpTextureCoordinate.h>

#include <playercore/YpGeometryNode.h>
#include <playercore/YpNodeClass.h>

#include <renderutil/TeskObject.h>

const YpNodeClass& YpTextureCoordinate::nodeClass() {
    static const YpNodeClass c("YpTextureCoordinate", ypNodeClassGuid(0x5C), nullptr,
                               {{"point", kYpMFVec2f, kYpKindExposedField, nullptr}});
    return c;
}

YpNode* YpTextureCoordinate::create(YpNodeFields* block, YpNodeType* type,
                                    YpExecutionContext* scene) {
    return ypCreateNativeNode<YpTextureCoordinate>(block, type, scene);
}

YpNode* createYpTextureCoordinate(YpNodeFields* block, YpNodeType* type,
                                  YpExecutionContext* scene) {
    return YpTextureCoordinate::create(block, type, scene);
}

YpTextureCoordinate::YpTextureCoordinate(YpNodeFields* block, YpNodeType* type,
                                         YpExecutionContext* scene)
    : YpDataArrayNode(block, type, scene, TESK_TEXCOORD_ARRAY, YpGeometryNode::kTexCoordChanged) {}

const YpGuid& YpTextureCoordinate::getTypeGuid() const { return nodeClass().getGuid(); }
