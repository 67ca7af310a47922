/*
 * Holds a world's title and info strings as plain fields and adds no behaviour of its own beyond
 * creating the node and naming its type.
 */
#include <playercore/YpNodeClass.h>
#include <playercore/YpWorldInfo.h>

const YpNodeClass& YpWorldInfo::nodeClass() {
    // The null parent matches the constructor below, which builds straight on YpNode. Both fields
    // are of the plain kind, so they are neither events in nor events out.
    static const YpNodeClass c("YpWorldInfo", ypNodeClassGuid(0x55), nullptr,
                               {
                                   {"info", kYpMFString, kYpKindField, nullptr},
                                   {"title", kYpSFString, kYpKindField, nullptr},
                               });
    return c;
}

YpNode* YpWorldInfo::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpWorldInfo>(block, type, scene);
}

YpNode* createYpWorldInfo(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpWorldInfo::create(block, type, scene);
}

YpWorldInfo::YpWorldInfo(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

const YpGuid& YpWorldInfo::getTypeGuid() const { return nodeClass().getGuid(); }
