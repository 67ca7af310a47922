/*
 * Adds no state to YpInterpolator: the constructor passes its arguments straight to that base, and
 * the overrides supply just the type identity and the interpolation step.
 */
#pragma once
// The VRML97 PositionInterpolator: linear interpolation between the key
// vectors.

#include <playercore/YpInterpolator.h>

class YpPositionInterpolator : public YpInterpolator {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    YpPositionInterpolator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
        : YpInterpolator(block, type, scene) {}
    const YpGuid& getTypeGuid() const override;
    void interpolate() override;
};

// C linkage keeps the symbol name unmangled, so this name cannot be overloaded.
extern "C" YpNode* createYpPositionInterpolator(YpNodeFields* block, YpNodeType* type,
                                                YpExecutionContext* scene);
