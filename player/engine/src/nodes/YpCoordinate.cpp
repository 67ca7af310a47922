/*
 * Node type with a single exposed list, "point". Everything beyond class data and creation comes
 * from YpDataArrayNode: the constructor picks the coordinate array type and kCoordChanged as the
 * change to announce. That base reads class field 0, so "point" has to stay the first field.
 */
#include <playercore/YpCoordinate.h>

#include <playercore/YpGeometryNode.h>
#include <playercore/YpNodeClass.h>

#include <renderutil/TeskObject.h>

const YpNodeClass& YpCoordinate::nodeClass() {
    static const YpNodeClass c("YpCoordinate", ypNodeClassGuid(0x4F), nullptr,
                               {{"point", kYpMFVec3f, kYpKindExposedField, nullptr}});
    return c;
}

YpNode* YpCoordinate::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpCoordinate>(block, type, scene);
}

YpNode* createYpCoordinate(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpCoordinate::create(block, type, scene);
}

YpCoordinate::YpCoordinate(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpDataArrayNode(block, type, scene, TESK_COORD_ARRAY, YpGeometryNode::kCoordChanged) {}

const YpGuid& YpCoordinate::getTypeGuid() const { return nodeClass().getGuid(); }
