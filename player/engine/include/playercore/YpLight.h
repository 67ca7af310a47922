#pragma once
// Bases of the three light nodes. YpLight holds the fields of every light
// and is scoped: a DirectionalLight lights only its siblings and is switched
// on and off by its parent group's render. YpLocalLight (PointLight,
// SpotLight) adds a place and is global: the render action collects it in
// the flagged pre-pass of every frame, whatever group holds it.

#include <playercore/YpNode.h>

#include <vector>

class YpNodeClass;
struct YpClassField;
struct YpRenderLight;

class YpLight : public YpNode {
public:
    enum { kAmbientIntensity, kColor, kIntensity, kOn, kNumLightFields };
    // Content flag of a subtree that holds a global light.
    static constexpr uint32_t kGlobalLightFlag = 1;

    static const YpNodeClass& nodeClass();

    YpLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void render(YpRenderAction* action) override = 0;
    // 1: lights only its siblings, switched by the parent's render.
    virtual int isScoped() { return 1; }
    // The parent group has rendered the light's siblings.
    virtual void endScope(YpRenderAction* action) = 0;

    // The render action's light while this light is on in the current
    // render, else null.
    YpRenderLight* getLightHandle() const { return lightHandle_; }
    // The field values the render action builds its light from.
    float getAmbientIntensity() const;
    const float* getColor() const;
    float getIntensity() const;
    bool isOn() const;

protected:
    static const std::vector<YpClassField>& lightFields();

    YpRenderLight* lightHandle_ = nullptr;
};

class YpLocalLight : public YpLight {
public:
    enum { kRadius = kNumLightFields, kAttenuation, kLocation, kNumLocalLightFields };

    static const YpNodeClass& nodeClass();

    YpLocalLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    // Draws nothing: the light is added by the flagged pre-pass.
    void render(YpRenderAction*) override {}
    int isScoped() override { return 0; }
    void endScope(YpRenderAction*) override {}
    uint32_t getContentFlags() override { return kGlobalLightFlag; }
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    // Hands the light to the render action when it is on; its handle, or
    // null when off (the last handle is kept then).
    virtual YpRenderLight* addToRenderAction(YpRenderAction* action) = 0;

    float getRadius() const;
    const float* getAttenuation() const;
    const float* getLocation() const;
};
