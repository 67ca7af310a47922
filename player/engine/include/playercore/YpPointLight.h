#pragma once
// The VRML97 PointLight: a global light that lights the whole scene while
// it is on.

#include <playercore/YpLight.h>

class YpPointLight : public YpLocalLight {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpPointLight(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    YpRenderLight* addToRenderAction(YpRenderAction* action) override;
};

extern "C" YpNode* createYpPointLight(YpNodeFields* block, YpNodeType* type,
                                      YpExecutionContext* scene);
