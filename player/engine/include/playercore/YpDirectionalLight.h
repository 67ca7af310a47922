#pragma once
// The VRML97 DirectionalLight: a scoped light that its parent group switches
// on before its siblings are drawn and off after them.

#include <playercore/YpLight.h>

class YpDirectionalLight : public YpLight {
public:
    enum { kDirection = kNumLightFields };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpDirectionalLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    // Adds the light to the action when on (its handle), else forgets it.
    void render(YpRenderAction* action) override;
    void endScope(YpRenderAction* action) override;

    const float* getDirection() const;
};

extern "C" YpNode* createYpDirectionalLight(YpNodeFields* block, YpNodeType* type,
                                            YpExecutionContext* scene);
