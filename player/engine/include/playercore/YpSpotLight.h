/*
 * Extends the local light with a cone's two angles and a direction, and overrides how the light
 * joins a render action.
 */
#pragma once
// The VRML97 SpotLight: a global light with a cone.

#include <playercore/YpLight.h>

class YpSpotLight : public YpLocalLight {
public:
    // Numbering continues from the base light's field count, so the three indices shift with it.
    enum { kBeamWidth = kNumLocalLightFields, kCutOffAngle, kDirection };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpSpotLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    YpRenderLight* addToRenderAction(YpRenderAction* action) override;

    float getBeamWidth() const;
    float getCutOffAngle() const;
    const float* getDirection() const;
};

// C linkage leaves the name unmangled, so this function cannot be overloaded.
extern "C" YpNode* createYpSpotLight(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene);
