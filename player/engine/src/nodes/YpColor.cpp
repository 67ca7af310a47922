/*
 * Holds a list of RGB colours and hands it to the render array with every component between 0 and
 * 1 where possible. A list already in range is passed on directly, and a clamped copy is made only
 * when some component needs it.
 */
#include <playercore/YpColor.h>

#include "NodeLog.h"

#include <playercore/YpGeometryNode.h>
#include <playercore/YpNodeClass.h>

#include <renderutil/TeskDataArray.h>

#include <algorithm>
#include <new>

namespace {
constexpr uint32_t kMsgColorOutOfRange = 0x40000628;
constexpr uint32_t kMsgClampAllocation = 0x80000629;

bool inRange(float v) { return v >= 0 && v <= 1; }
}  // namespace

const YpNodeClass& YpColor::nodeClass() {
    static const YpNodeClass c("YpColor", ypNodeClassGuid(0x4C), nullptr,
                               {{"color", kYpMFColor, kYpKindExposedField, nullptr}});
    return c;
}

YpNode* YpColor::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpColor>(block, type, scene);
}

YpNode* createYpColor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpColor::create(block, type, scene);
}

YpColor::YpColor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpDataArrayNode(block, type, scene, TESK_COLOR_ARRAY, YpGeometryNode::kColorChanged) {}

const YpGuid& YpColor::getTypeGuid() const { return nodeClass().getGuid(); }

// Whatever changed, the parents are told of a colour change coming from this node.
void YpColor::childChanged(uint32_t, YpNode*) {
    YpNode::childChanged(YpGeometryNode::kColorChanged, this);
}

void YpColor::fillArray(TeskDataArray* array, const float* values, int count) {
    const size_t n = values && count > 0 ? size_t(count) * 3 : 0;
    if (n == 0) {
        // Swapping with an empty vector gives the memory back, which clear() would not do.
        std::vector<float>().swap(clamped_);
        array->setData(values, 0);
        return;
    }
    // NaN fails both comparisons in inRange, so it counts as out of range and leads to the clamped
    // copy.
    const float* bad = std::find_if_not(values, values + n, inRange);
    if (bad == values + n) {
        std::vector<float>().swap(clamped_);
        array->setData(values, count);
        return;
    }
    // Reports just the first bad colour: a bad float at offset 7 is element 2.
    nodeInfo(kMsgColorOutOfRange, "Color node has a RGB value (element %d) outside range [0-1]",
             int((bad - values) / 3));
    try {
        clamped_.resize(n);
    } catch (const std::bad_alloc&) {
        // The list itself, unclamped: the array must not keep a pointer into
        // a list that has since changed.
        nodeWarning(kMsgClampAllocation,
                    "Color node: error allocating array for clamped color values");
        std::vector<float>().swap(clamped_);
        array->setData(values, count);
        return;
    }
    // NaN is not >= 0 and becomes 0.
    std::transform(values, values + n, clamped_.begin(),
                   [](float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; });
    // The copy is a member, not a local, so its memory outlives this call. A component of 1.5
    // arrives here as 1, and -0.2 as 0.
    array->setData(clamped_.data(), count);
}
