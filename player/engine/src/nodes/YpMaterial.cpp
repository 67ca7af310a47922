/*
 * Describes the material node, gives each instance a positive serial number, and turns every
 * change into a single kind of notice. A field event goes through childChanged(), which reports
 * kMaterialChanged upwards, and then asks the scene for a redraw.
 */
#include <playercore/YpMaterial.h>

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>

#include <atomic>

namespace {
int32_t nextSerial() {
    // One atomic counter serves all materials, so nodes made on different threads get different
    // numbers until it wraps.
    static std::atomic<int32_t> counter{0};
    // Wraps past the largest value back to 1: 0 stays "no Material".
    int32_t serial = ++counter;
    while (serial <= 0) {
        int32_t expected = serial;
        // After 2147483647 the increment gives -2147483648; the exchange then sets the counter to
        // 0 and the next increment yields 1. If another thread has moved the counter meanwhile,
        // the exchange fails and the loop just takes the next number.
        counter.compare_exchange_strong(expected, 0);
        serial = ++counter;
    }
    return serial;
}
}  // namespace

const YpNodeClass& YpMaterial::nodeClass() {
    static const YpNodeClass c("YpMaterial", ypNodeClassGuid(0x71), nullptr,
                               {
                                   {"ambientIntensity", kYpSFFloat, kYpKindExposedField, "0.2"},
                                   {"diffuseColor", kYpSFColor, kYpKindExposedField, "0.8 0.8 0.8"},
                                   {"emissiveColor", kYpSFColor, kYpKindExposedField, "0 0 0"},
                                   {"shininess", kYpSFFloat, kYpKindExposedField, "0.2"},
                                   {"specularColor", kYpSFColor, kYpKindExposedField, "0 0 0"},
                                   {"transparency", kYpSFFloat, kYpKindExposedField, "0"},
                               });
    return c;
}

YpNode* YpMaterial::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpMaterial>(block, type, scene);
}

YpNode* createYpMaterial(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpMaterial::create(block, type, scene);
}

YpMaterial::YpMaterial(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene), serial_(nextSerial()) {}

const YpGuid& YpMaterial::getTypeGuid() const { return nodeClass().getGuid(); }

int YpMaterial::eventInChanged(int) {
    childChanged(kMaterialChanged, this);
    if (getScene()) getScene()->requestRedraw(0);
    return 1;
}

// Replaces whatever flags and child arrive, so holders always see the material itself as the
// source.
void YpMaterial::childChanged(uint32_t, YpNode*) { YpNode::childChanged(kMaterialChanged, this); }
