/*
 * Adds rotation interpolation to YpInterpolator by overriding interpolate, and keeps no data
 * members of its own.
 */
#pragma once
// The VRML97 OrientationInterpolator: spherical interpolation between the
// key rotations.

#include <playercore/YpInterpolator.h>

class YpOrientationInterpolator : public YpInterpolator {
public:
    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    // The template ypCreateNativeNode calls a constructor with these arguments and sets and fills
    // the class fields only afterwards, so code here must not read them.
    YpOrientationInterpolator(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
        : YpInterpolator(block, type, scene) {}
    const YpGuid& getTypeGuid() const override;
    void interpolate() override;
};

extern "C" YpNode* createYpOrientationInterpolator(YpNodeFields* block, YpNodeType* type,
                                                   YpExecutionContext* scene);
