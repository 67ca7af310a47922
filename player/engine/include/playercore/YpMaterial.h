#pragma once
// The VRML97 Material: plain data that the appearance state loads into the
// back-end material. Any change reaches its Appearance as a material change.
// Each Material has a serial number of the process, its token in the
// back-end.

#include <playercore/YpNode.h>

class YpNodeClass;

class YpMaterial : public YpNode {
public:
    enum {
        kAmbientIntensity,
        kDiffuseColor,
        kEmissiveColor,
        kShininess,
        kSpecularColor,
        kTransparency,
    };
    // Holders hear a material change.
    static constexpr uint32_t kMaterialChanged = 1;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpMaterial(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;
    // Whatever changed, holders hear a material change.
    void childChanged(uint32_t mask, YpNode* child) override;

    // From 1 up in order of creation; never 0 (no Material).
    int32_t getSerial() const { return serial_; }

private:
    int32_t serial_;
};

extern "C" YpNode* createYpMaterial(YpNodeFields* block, YpNodeType* type,
                                    YpExecutionContext* scene);
