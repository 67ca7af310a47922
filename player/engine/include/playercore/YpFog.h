#pragma once
// The VRML97 Fog: bindable; the render action applies the bound one at the
// start of every frame. A fogType other than "LINEAR" or "EXPONENTIAL" is
// reported and draws no fog.

#include <playercore/YpBindableNode.h>

class YpFog : public YpBindableNode {
public:
    enum { kColor = kNumBindableFields, kFogType, kVisibilityRange };
    enum Mode { kNoFog, kLinear, kExponential };
    // Content flag of the bound Fog.
    static constexpr uint32_t kBoundFlag = 16;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpFog(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    uint32_t getContentFlags() override { return contentFlags_; }
    void traverseFlagged(YpRenderAction*, uint32_t) override {}
    int onBound(int reason) override;
    void onUnbound(int reason) override;

    // Sets the action's fog from the fields, or clears it.
    void applyToRender(YpRenderAction* action);
    Mode getMode() const { return mode_; }

private:
    void parseFogType();

    uint32_t contentFlags_ = 0;
    Mode mode_ = kNoFog;
};

extern "C" YpNode* createYpFog(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
