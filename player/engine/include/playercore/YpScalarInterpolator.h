/*
 * Adapts the base interpolator to one value type by overriding its interpolate step, with creation
 * functions taking the constructor's three arguments.
 */
#pragma once
// The VRML97 ScalarInterpolator: linear interpolation between the key
// values.

#include <playercore/YpInterpolator.h>

class YpScalarInterpolator : public YpInterpolator {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    YpScalarInterpolator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
        : YpInterpolator(block, type, scene) {}
    const YpGuid& getTypeGuid() const override;
    void interpolate() override;
};

// C linkage leaves the parameter types out of the symbol name, so a caller declaring a different
// signature would still link.
extern "C" YpNode* createYpScalarInterpolator(YpNodeFields* block, YpNodeType* type,
                                              YpExecutionContext* scene);
